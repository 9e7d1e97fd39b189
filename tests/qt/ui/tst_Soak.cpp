// A seeded random soak on the real windows (offscreen): keys, clicks,
// right-clicks, the author menu and the About window in any order, error boxes
// answered at once. After every event the game must still be consistent.
// SOAK_SEED and SOAK_EVENTS override the seed and the number of events; a
// failure names the seed and the step so that the run can be repeated.
#include "Application.h"
#include "ErrorBox.h"
#include "FakeServices.h"
#include "MaskEdit.h"
#include "NumberSource.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <QScopeGuard>

#include <random>

namespace {
QtMessageHandler forwardedMessages = nullptr;

// The offscreen platform says, thousands of times here, that it cannot raise
// windows or grab the keyboard; everything else is passed on.
void dropOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        forwardedMessages(type, context, message);
}

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The guess the field holds, read the way the rules must read it, or -1.
int readGuess(const QString &text)
{
    const QString digits = QString(text).remove(QRegularExpression(QStringLiteral("^ +")));
    if (digits.isEmpty() || !QRegularExpression(QStringLiteral("^[0-9]+$")).match(digits).hasMatch())
        return -1;
    return digits.toInt();
}
}  // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void randomEventsKeepTheGameConsistent()
    {
        const int seed = fromEnvironment("SOAK_SEED", 20261215);
        const int events = fromEnvironment("SOAK_EVENTS", 10000);
        qInfo("soak: seed %d, %d events", seed, events);
        forwardedMessages = qInstallMessageHandler(dropOffscreenNotices);
        auto restoreMessages = qScopeGuard([] { qInstallMessageHandler(forwardedMessages); });
        std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
        auto pick = [&random](int n) { return int(random() % unsigned(n)); };

        FakeSound sound;
        FakeClock clock;
        NumberSource numbers;
        int boxes = 0;
        setErrorPresenter([&boxes](const QString &, const QString &) { ++boxes; });
        Application app;
        TForm1 *main = app.CreateForm<TForm1>(sound, clock, numbers);
        Form2 = app.CreateForm<TForm2>();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));

        auto *field = main->findChild<MaskEdit *>();
        auto *counter = main->findChild<QLabel *>(QStringLiteral("Label4"));
        auto *number = main->findChild<QLabel *>(QStringLiteral("Label1"));
        auto *guess = main->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        auto *restart = main->findChild<QPushButton *>(QStringLiteral("BitBtn2"));
        auto *exitButton = main->findChild<QPushButton *>(QStringLiteral("BitBtn3"));
        QAction *authorItem = main->findChild<QAction *>(QStringLiteral("N1"));

        // What the game must show, kept from the buttons' clicks alone. These
        // connections run after the window's own handlers.
        int evaluations = 0;
        int hits = 0;
        bool solved = false;
        connect(guess, &QPushButton::clicked, this, [&] {
            ++evaluations;
            const int value = readGuess(field->maskedText());
            if (value >= 0 && value == main->game().SecretNumber) {
                solved = true;
                ++hits;
            }
        });
        connect(restart, &QPushButton::clicked, this, [&] {
            evaluations = 0;
            solved = false;
        });

        auto check = [&]() -> QString {
            if (!main->isVisible())
                return QStringLiteral("the main window closed");
            if (counter->text() != QString::number(evaluations) || main->game().AttemptCount != evaluations)
                return QStringLiteral("counter shows %1 (field %2), %3 evaluations")
                    .arg(counter->text()).arg(main->game().AttemptCount).arg(evaluations);
            if (number->isHidden() == solved || restart->isHidden() == solved)
                return QStringLiteral("solved is %1, hidden number shown %2, restart shown %3")
                    .arg(solved).arg(!number->isHidden()).arg(!restart->isHidden());
            const int secret = main->game().SecretNumber;
            if (secret < 0 || secret > 999 || number->text() != QString::number(secret)
                || main->game().SecretText != std::to_string(secret))
                return QStringLiteral("hidden number %1 shown as %2").arg(secret).arg(number->text());
            const QString shown = field->text();
            if (shown.size() != 3 || shown.contains(QRegularExpression(QStringLiteral("[^0-9 ]"))))
                return QStringLiteral("field shows '%1'").arg(shown);
            if (field->maskedText() != QString(shown).remove(QRegularExpression(QStringLiteral(" +$"))))
                return QStringLiteral("field reads '%1' from '%2'").arg(field->maskedText(), shown);
            return {};
        };

        const QString letters = QStringLiteral("aZ.-+ж!\t");
        const QList<Qt::Key> keys{Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Return,
                                  Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Backtab,
                                  Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_F1};
        QMap<QString, int> done;
        for (int step = 0; step < events; ++step) {
            clock.now = {pick(24), pick(60), pick(60), pick(1000)};
            QWidget *keyTarget = QApplication::focusWidget() ? QApplication::focusWidget()
                                 : QApplication::activeWindow() ? QApplication::activeWindow()
                                                                 : main;
            QString action;
            bool performed = true;  // false when the event could not be made now
            switch (pick(15)) {
            case 0:
            case 1:
                action = QStringLiteral("digit");
                QTest::keyClick(keyTarget, char('0' + pick(10)));
                break;
            case 2:
                action = QStringLiteral("other character");
                QTest::sendKeyEvent(QTest::Click, keyTarget, Qt::Key_unknown,
                                    QString(letters[pick(letters.size())]), Qt::NoModifier);
                break;
            case 3:
            case 4: {
                action = QStringLiteral("key");
                const Qt::KeyboardModifiers modifiers =
                    pick(4) == 0 ? Qt::KeyboardModifiers(Qt::ShiftModifier) : Qt::KeyboardModifiers();
                const Qt::Key key = keys[pick(keys.size())];
                const bool presses = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
                if (keyTarget == exitButton && presses) {
                    performed = false;  // ending the program ends the soak
                    break;
                }
                QTest::keyClick(keyTarget, key, modifiers);
                break;
            }
            case 5: {
                action = QStringLiteral("click on the main window");
                QPoint at(pick(main->width()), pick(main->height()));
                QWidget *target = main->childAt(at);
                if (target == exitButton) {
                    performed = false;  // ending the program ends the soak
                    break;
                }
                if (!target)
                    target = main;
                QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(main, at));
                break;
            }
            case 6: {
                action = QStringLiteral("right-click on the main window");
                const QPoint at(pick(main->width()), pick(main->height()));
                QWidget *target = main->childAt(at) ? main->childAt(at) : main;
                QContextMenuEvent event(QContextMenuEvent::Mouse, target->mapFrom(main, at),
                                        main->mapToGlobal(at));
                QApplication::sendEvent(target, &event);
                break;
            }
            case 7:
                action = QStringLiteral("author menu");
                authorItem->trigger();
                break;
            case 8: {
                action = QStringLiteral("press on the About window");
                if (!Form2->isVisible()) {
                    performed = false;
                    break;
                }
                const QPoint at(pick(Form2->width()), pick(Form2->height()));
                QWidget *target = Form2->childAt(at) ? Form2->childAt(at) : Form2;
                const Qt::MouseButton button =
                    QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}[pick(3)];
                QTest::mouseClick(target, button, {}, target->mapFrom(Form2, at));
                break;
            }
            case 9:
                action = QStringLiteral("back to the main window");
                main->activateWindow();
                break;
            case 10:
                action = QStringLiteral("restart");
                performed = !restart->isHidden();
                if (performed)
                    QTest::mouseClick(restart, Qt::LeftButton);
                break;
            case 11:
                action = QStringLiteral("paste");
                QApplication::clipboard()->setText(
                    QStringList{"7", "42", "123", "1 2", "x", "", "9999", "٣"}[pick(8)]);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                break;
            case 12:
                action = QStringLiteral("guess button");
                guess->click();
                break;
            case 14:
                action = QStringLiteral("the right guess");
                if (Form2->isActiveWindow()) {
                    performed = false;  // the keys would go to the About window
                    break;
                }
                field->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(field, QString::number(main->game().SecretNumber));
                QTest::keyClick(field, Qt::Key_Return);
                break;
            case 13:
                action = QStringLiteral("field focus");
                field->setFocus(pick(2) ? Qt::TabFocusReason : Qt::MouseFocusReason);
                break;
            }
            if (performed)
                ++done[action];
            QCoreApplication::processEvents();
            while (QWidget *popup = QApplication::activePopupWidget()) {
                if (auto *menu = qobject_cast<QMenu *>(popup); menu && pick(3) == 0 && menu->actions().contains(authorItem))
                    authorItem->trigger();
                popup->close();
                QCoreApplication::processEvents();
            }
            const QString broken = check();
            if (!broken.isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1, step %2 (%3): %4").arg(seed).arg(step).arg(action, broken)));
        }
        setErrorPresenter({});
        Form2 = nullptr;
        qInfo("soak: %d events, %d hits, %d error boxes, %d beeps, counter at %d", events, hits,
              boxes, int(sound.beeps.size()), evaluations);
        for (auto it = done.cbegin(); it != done.cend(); ++it)
            qInfo("  %s: %d", qPrintable(it.key()), it.value());
        QVERIFY(boxes > 0);  // the soak did reach the error box,
        QVERIFY(hits > 0);   // the solved state
        QCOMPARE(done.size(), 13);  // and every kind of event was made
    }
};

QTEST_MAIN(TestSoak)
#include "tst_Soak.moc"
