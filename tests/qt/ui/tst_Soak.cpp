// A seeded random soak on the real windows (offscreen): keys, clicks,
// right-clicks, the author menu and the About window in any order, error boxes
// answered at once. After every event the game must still be consistent.
// SOAK_SEED and SOAK_EVENTS override the seed and the number of events; a
// failure names the seed and the step so that the run can be repeated.
#include "Messages.h"
#include "QtProgram.h"
#include "View.h"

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
// Receives the handler that was active before the filter went in. The filter calls it without a
// null check, so it has to be set by the same statement that installs the filter.
QtMessageHandler forwardedMessages = nullptr;

// The offscreen platform says, thousands of times here, that it cannot raise
// windows or grab the keyboard; everything else is passed on.
void dropOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        forwardedMessages(type, context, message);
}

// An unset variable, or one that is not an integer, leaves ok false and gives the fallback:
// SOAK_EVENTS=abc still runs 10000 events.
int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

}  // namespace

// The whole run is one slot because its steps share one program, and each check compares the
// counter with the one seen a step earlier.
class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void randomEventsKeepTheGameConsistent()
    {
        const int seed = fromEnvironment("SOAK_SEED", 20261215);
        const int events = fromEnvironment("SOAK_EVENTS", 10000);
        qInfo("soak: seed %d, %d events", seed, events);
        // Installed before the program is built, so that notices raised while its windows first
        // appear are dropped as well.
        forwardedMessages = qInstallMessageHandler(dropOffscreenNotices);
        // QFAIL and QVERIFY return from the slot at once, so a guard puts the old handler back. It
        // is declared before the program and therefore runs after the program is destroyed.
        auto restoreMessages = qScopeGuard([] { qInstallMessageHandler(forwardedMessages); });
        // The C++ standard fixes the sequence of mt19937 for a given seed, whereas the standard
        // distributions may differ between libraries. The plain remainder in pick gives 0 to n -
        // 1, and n must be above zero.
        std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
        auto pick = [&random](int n) { return int(random() % unsigned(n)); };

        QtProgram program;
        int boxes = 0;
        // The replacement only counts and returns at once, so the event that raised the error
        // finishes and the loop goes on.
        setErrorPresenter([&boxes](const QString &, const QString &) { ++boxes; });
        FormWindow *main = program.main();
        FormWindow *about = program.about();
        FakeClock &clock = program.clock;
        FakeSound &sound = program.sound;
        const TForm1 &form1 = *program.app.form1();

        auto *field = program.field();
        auto *counter = program.label("Label4");
        auto *message = program.label("Label2");
        auto *number = program.label("Label1");
        auto *guess = program.button("BitBtn1");
        auto *restart = program.button("BitBtn2");
        auto *exitButton = program.button("BitBtn3");
        auto authorItem = [](QMenu *menu) { return menu->findChild<QAction *>(QStringLiteral("N1")); };

        // The windows must show what the program holds, and the program's
        // game must stay whole: the counter goes down only to 0 at a restart,
        // which shows the prompt again.
        int hits = 0;
        int lastCount = 0;
        // Returns an empty string when all is well, otherwise the first rule found broken. It also
        // updates lastCount and hits, so it must run once per step.
        auto check = [&]() -> QString {
            const GuessGame &game = form1.game();
            if (!main->isVisible())
                return QStringLiteral("the main window closed");
            if (counter->text() != QString::number(game.AttemptCount))
                return QStringLiteral("counter shows %1, the game has %2").arg(counter->text()).arg(game.AttemptCount);
            // From 5 to 0 with the prompt shown passes as a restart; from 5 to 4, or from 5 to 0
            // under another message, fails.
            if (game.AttemptCount < lastCount
                && (game.AttemptCount != 0 || message->text() != QString::fromUtf8(Messages::Prompt)))
                return QStringLiteral("the counter went down from %1 to %2").arg(lastCount).arg(game.AttemptCount);
            lastCount = game.AttemptCount;
            const bool solved = form1.isShown(form1.BitBtn2);
            // Adds one for each check made while the hit message stands, so a single right guess
            // can count over several steps.
            hits += solved && message->text() == QString::fromUtf8(Messages::Hit);
            // isHidden reads the widget's own flag and, unlike isVisible, does not depend on
            // whether its window is shown. Both widgets must be hidden exactly when the game is
            // unsolved.
            if (number->isHidden() == solved || restart->isHidden() == solved)
                return QStringLiteral("solved is %1, hidden number shown %2, restart shown %3")
                    .arg(solved).arg(!number->isHidden()).arg(!restart->isHidden());
            // The text form carries no leading zeros: 7 must be kept as "7", not "007".
            const int secret = game.SecretNumber;
            if (secret < 0 || secret > 999 || game.SecretText != std::to_string(secret))
                return QStringLiteral("hidden number %1 kept as %2").arg(secret).arg(QString::fromStdString(game.SecretText));
            if (number->text() != (solved ? QString::number(secret) : QString()))
                return QStringLiteral("hidden number %1 shown as '%2'").arg(secret).arg(number->text());
            // A blank counts as a character, so "1 2" passes, while "12" or a letter fails.
            const QString shown = field->text();
            if (shown.size() != 3 || shown.contains(QRegularExpression(QStringLiteral("[^0-9 ]"))))
                return QStringLiteral("field shows '%1'").arg(shown);
            if (shown != QString::fromStdString(form1.field().model().displayText()))
                return QStringLiteral("field shows '%1', the program has '%2'")
                    .arg(shown, QString::fromStdString(form1.field().model().displayText()));
            return {};
        };

        const QString letters = QStringLiteral("aZ.-+ж!\t");
        const QList<Qt::Key> keys{Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Return,
                                  Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Backtab,
                                  Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_F1};
        QMap<QString, int> done;
        for (int step = 0; step < events; ++step) {
            // A braced list is evaluated from left to right, so the four draws keep their places:
            // 0 to 23, 0 to 59, 0 to 59 and 0 to 999.
            clock.now = {pick(24), pick(60), pick(60), pick(1000)};
            // There may be no focused widget, or even no active window, after earlier events; the
            // main window is the last resort, so the target is not null.
            QWidget *keyTarget = QApplication::focusWidget() ? QApplication::focusWidget()
                                 : QApplication::activeWindow() ? QApplication::activeWindow()
                                                                 : main;
            QString action;
            bool performed = true;  // false when the event could not be made now
            // Fifteen equally likely numbers for thirteen kinds of event: digits and keys own two
            // each. Adding or reordering draws changes what a known seed does.
            switch (pick(15)) {
            case 0:
            case 1:
                action = QStringLiteral("digit");
                QTest::keyClick(keyTarget, char('0' + pick(10)));
                break;
            case 2:
                action = QStringLiteral("other character");
                // The text travels with the event itself, so a character without a key code of its
                // own, such as ж, can be sent too.
                QTest::sendKeyEvent(QTest::Click, keyTarget, Qt::Key_unknown,
                                    QString(letters[pick(letters.size())]), Qt::NoModifier);
                break;
            case 3:
            case 4: {
                action = QStringLiteral("key");
                const Qt::KeyboardModifiers modifiers =
                    pick(4) == 0 ? Qt::KeyboardModifiers(Qt::ShiftModifier) : Qt::KeyboardModifiers();
                const Qt::Key key = keys[pick(keys.size())];
                // These keys would press a focused exit button. Other keys still go to it, so the
                // focus can move on.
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
                // childAt gives null over bare ground, and the window itself then takes the click.
                // The point is in window coordinates and must be mapped into the target.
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
                // The exit button is not left out here. A menu that opens stays up until the popup
                // loop below deals with it.
                program.rightPress(target, target->mapFrom(main, at));
                break;
            }
            case 7: {
                action = QStringLiteral("author menu");
                QMenu *menu = program.rightPress(main, QPoint(20, 200));
                if (QAction *item = menu ? authorItem(menu) : nullptr)
                    item->trigger();
                break;
            }
            case 8: {
                action = QStringLiteral("press on the About window");
                if (!about->isVisible()) {
                    performed = false;
                    break;
                }
                const QPoint at(pick(about->width()), pick(about->height()));
                QWidget *target = about->childAt(at) ? about->childAt(at) : about;
                const Qt::MouseButton button =
                    QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}[pick(3)];
                QTest::mouseClick(target, button, {}, target->mapFrom(about, at));
                break;
            }
            case 9:
                action = QStringLiteral("back to the main window");
                main->activateWindow();
                break;
            case 10:
                action = QStringLiteral("restart");
                // The button is hidden until the game is solved, so early draws of this case are
                // often skipped and do not count as done.
                performed = !restart->isHidden();
                if (performed)
                    QTest::mouseClick(restart, Qt::LeftButton);
                break;
            case 11:
                action = QStringLiteral("paste");
                // The texts cover short, full, blank-holding, empty and overlong input, and also a
                // digit outside 0-9, which the field check would report if it got through.
                QApplication::clipboard()->setText(
                    QStringList{"7", "42", "123", "1 2", "x", "", "9999", "٣"}[pick(8)]);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                break;
            case 12:
                action = QStringLiteral("guess button");
                // click() acts on the button directly, so it evaluates even while the restart
                // button lies over it.
                guess->click();
                break;
            case 14:
                action = QStringLiteral("the right guess");
                if (about->isActiveWindow()) {
                    performed = false;  // the keys would go to the About window
                    break;
                }
                field->setFocus(Qt::TabFocusReason);
                // The number is typed without padding, and whether it hit is not checked here; the
                // hits counter shows at the end that some did.
                QTest::keyClicks(field, QString::number(form1.game().SecretNumber));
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
            // An open popup would take the input meant for the next step, so all are closed before
            // the check. Events are processed again after each, in case another popup follows.
            while (QWidget *popup = QApplication::activePopupWidget()) {
                // The draw is made only when the popup is a menu, so the order of these conditions
                // is part of what a seed replays. Menus without the author item are simply closed.
                if (auto *menu = qobject_cast<QMenu *>(popup); menu && pick(3) == 0 && authorItem(menu))
                    authorItem(menu)->trigger();
                popup->close();
                QCoreApplication::processEvents();
            }
            const QString broken = check();
            // Passing both strings to one arg call fills them in together, so a percent sign
            // inside the report is not taken for a placeholder.
            if (!broken.isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1, step %2 (%3): %4").arg(seed).arg(step).arg(action, broken)));
        }
        qInfo("soak: %d events, %d checks in the solved state, %d error boxes, %d beeps, counter at %d", events,
              hits, boxes, int(sound.beeps.size()), form1.game().AttemptCount);
        for (auto it = done.cbegin(); it != done.cend(); ++it)
            qInfo("  %s: %d", qPrintable(it.key()), it.value());
        // These guard against a run that passes because little happened. They need enough events:
        // with SOAK_EVENTS=12 thirteen kinds cannot occur. A new kind of event must raise the 13.
        QVERIFY(boxes > 0);  // the soak did reach the error box,
        QVERIFY(hits > 0);   // the solved state
        QCOMPARE(done.size(), 13);  // and every kind of event was made
    }
};

// The moc output is included after the class because it defines members of a Q_OBJECT class that
// lives in this source file.
QTEST_MAIN(TestSoak)
#include "tst_Soak.moc"
