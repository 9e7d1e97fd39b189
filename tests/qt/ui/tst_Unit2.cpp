// The About window and the main window's author menu.
#include "Application.h"
#include "ErrorBox.h"
#include "FakeServices.h"
#include "Messages.h"
#include "MaskEdit.h"
#include "NumberSource.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {
// Collects the addresses handed to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened.append(url.toString()); }
};

// Both windows as at start-up: the main window active, the About window hidden.
struct Windows {
    FakeSound sound;
    FakeClock clock;
    NumberSource numbers;
    Application app;
    TForm1 *main = nullptr;

    Windows()
    {
        clock.now = {10, 20, 30, 123};  // the first draw hides 999
        setErrorPresenter([](const QString &, const QString &text) { QFAIL(qPrintable(text)); });
        main = app.CreateForm<TForm1>(sound, clock, numbers);
        Form2 = app.CreateForm<TForm2>();
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main))
            qWarning("the main window did not become active");
    }
    ~Windows()
    {
        Form2 = nullptr;
        setErrorPresenter({});
    }

    QAction *authorItem() const { return main->findChild<QAction *>(QStringLiteral("N1")); }
    bool openAbout() const
    {
        authorItem()->trigger();
        return QTest::qWaitForWindowActive(Form2);
    }
    bool closeAboutWithEscape() const
    {
        QTest::keyClick(Form2, Qt::Key_Escape);
        return QTest::qWaitForWindowActive(main);
    }
    QLabel *aboutLabel(const QString &name) const { return Form2->findChild<QLabel *>(name); }
};

// The configured addresses, and how the captions and links must show them.
const QString Mail = QStringLiteral(AUTHOR_EMAIL);
const QString HomePage = QStringLiteral(AUTHOR_HOME_PAGE);

QString homePageCaption()
{
    const QString rest = HomePage.mid(HomePage.indexOf(QLatin1String("://")));
    return HomePage.startsWith(QLatin1String("https"), Qt::CaseInsensitive) ? "Https" + rest : "Http" + rest;
}

int aboutWindowsShown()
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        count += qobject_cast<TForm2 *>(window) && window->isVisible();
    return count;
}
}  // namespace

class TestUnit2 : public QObject {
    Q_OBJECT

private slots:
    void hiddenAtStart()
    {
        Windows w;
        QVERIFY(!Form2->isVisible());
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Автор программы "));
        QCOMPARE(Form2->size(), QSize(396, 206));
        QCOMPARE(Form2->pos(), QPoint(534, 122));
        QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
        QCOMPARE(Form2->palette().color(QPalette::Window), QColor(205, 206, 254));
        // A close box only: the window manager is asked for no other button.
        const Qt::WindowFlags flags = Form2->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("link");
        QTest::newRow("Label1") << "Label1" << QPoint(128, 32) << "Автор  : Бортомир" << 10 << false << false;
        QTest::newRow("Label2") << "Label2" << QPoint(184, 64) << " " + Mail << 10 << false << true;
        QTest::newRow("Label3") << "Label3" << QPoint(208, 96) << " " + homePageCaption() + " " << 10 << false << true;
        QTest::newRow("Label4") << "Label4" << QPoint(160, 144) << "г.Нордельск" << 10 << true << false;
        QTest::newRow("Label5") << "Label5" << QPoint(176, 168) << "2003 г." << 12 << false << false;
        QTest::newRow("Label6") << "Label6" << QPoint(128, 64) << "E-mail :" << 10 << false << false;
        QTest::newRow("Label7") << "Label7" << QPoint(128, 96) << "Home Page :" << 10 << false << false;
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, caption);
        QFETCH(int, points);
        QFETCH(bool, bold);
        QFETCH(bool, link);
        Windows w;
        QLabel *label = w.aboutLabel(name);
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->font().pointSize(), points);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->palette().color(QPalette::WindowText) == QColor(0, 0, 255), link);
        QCOMPARE(label->cursor().shape() == Qt::PointingHandCursor, link);
        QVERIFY2(label->geometry().right() < Form2->width(), "the caption is clipped");
    }

    void portraitAtItsNaturalSize()
    {
        Windows w;
        QVERIFY(w.openAbout());
        QLabel *image = w.aboutLabel(QStringLiteral("Image1"));
        QCOMPARE(image->geometry(), QRect(8, 32, 100, 129));
        QCOMPARE(image->pixmap().size(), QSize(100, 129));
    }

    void authorMenuOpensTheAboutWindow()
    {
        Windows w;
        QCOMPARE(w.authorItem()->text(), QStringLiteral("Автор программы"));
        QVERIFY(w.openAbout());
        QCOMPARE(Application::instance()->activeForm(), Form2);
        QVERIFY(w.main->isVisible());

        w.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main));
        QVERIFY(w.openAbout());  // already open: brought forward, no second copy
        QCOMPARE(aboutWindowsShown(), 1);
    }

    // Some window managers minimize any window; the menu item brings a
    // minimized About window back and to the front.
    void authorMenuRestoresAMinimizedAboutWindow()
    {
        Windows w;
        QVERIFY(w.openAbout());
        Form2->showMinimized();
        QTRY_VERIFY(Form2->isMinimized());
        w.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main));
        QVERIFY(w.openAbout());
        QVERIFY(!Form2->isMinimized());
        QCOMPARE(aboutWindowsShown(), 1);
    }

    void rightClickOnTheWindowOffersTheMenu_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("authorMenu");
        QTest::newRow("background") << "" << true;
        QTest::newRow("exit button") << "BitBtn3" << true;
        QTest::newRow("number field") << "MaskEdit1" << false;
    }
    void rightClickOnTheWindowOffersTheMenu()
    {
        QFETCH(QString, where);
        QFETCH(bool, authorMenu);
        Windows w;
        QWidget *target = where.isEmpty() ? static_cast<QWidget *>(w.main) : w.main->findChild<QWidget *>(where);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), target->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(target, &event);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QCOMPARE(menu->actions().contains(w.authorItem()), authorMenu);
        // The author menu readies the About window while it is read.
        QCOMPARE(!w.aboutLabel(QStringLiteral("Image1"))->pixmap().isNull(), authorMenu);
        menu->close();
    }

    void closesOnBackgroundPress_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
        QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers();
        QTest::newRow("ctrl+shift left") << Qt::LeftButton << (Qt::ControlModifier | Qt::ShiftModifier);
    }
    void closesOnBackgroundPress()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Windows w;
        QVERIFY(w.openAbout());
        QTest::mousePress(Form2, button, modifiers, QPoint(380, 190));
        QVERIFY(!Form2->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(w.main));
    }

    void staysOpenOnControls_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *name : {"Label1", "Label4", "Label5", "Label6", "Label7", "Image1", "Bevel1"})
            QTest::newRow(name) << name;
    }
    void staysOpenOnControls()
    {
        QFETCH(QString, control);
        Windows w;
        QVERIFY(w.openAbout());
        auto *target = Form2->findChild<QWidget *>(control);
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseClick(target, button, {}, QPoint(1, 1));
        QVERIFY(Form2->isVisible());
    }

    void keysOtherThanEscapeDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("letter") << int(Qt::Key_A);
        QTest::newRow("F1") << int(Qt::Key_F1);
    }
    void keysOtherThanEscapeDoNothing()
    {
        QFETCH(int, key);
        Windows w;
        QVERIFY(w.openAbout());
        QTest::keyClick(Form2, Qt::Key(key));
        QVERIFY(Form2->isVisible());
        QVERIFY(w.closeAboutWithEscape());
        QVERIFY(!Form2->isVisible());
    }

    void linksHandTheAddressesToTheDesktop()
    {
        Windows w;
        UrlRecorder recorder;
        for (const char *scheme : {"mailto", "http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");
        QVERIFY(w.openAbout());
        QTest::mouseClick(w.aboutLabel(QStringLiteral("Label2")), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(w.aboutLabel(QStringLiteral("Label3")), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(w.aboutLabel(QStringLiteral("Label3")), Qt::RightButton, {}, QPoint(5, 5));
        for (const char *scheme : {"mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        QCOMPARE(recorder.opened, (QStringList{"mailto:" + Mail.toLower(), HomePage.toLower()}));
        QVERIFY(Form2->isVisible());
    }

    void returningToTheMainWindowDrawsANewNumber()
    {
        Windows w;
        QTest::keyClicks(w.main->findChild<MaskEdit *>(), QStringLiteral("999"));
        QTest::keyClick(w.main->findChild<MaskEdit *>(), Qt::Key_Return);
        auto *number = w.main->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(number->isVisible());

        w.clock.now = {0, 0, 0, 0};  // the next draw hides 0
        QVERIFY(w.openAbout());
        QCOMPARE(number->text(), QStringLiteral("999"));  // opening draws nothing
        QVERIFY(w.closeAboutWithEscape());
        QCOMPARE(number->text(), QStringLiteral("0"));
        QVERIFY(number->isVisible());
        QCOMPARE(w.main->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QString::fromUtf8(Messages::Hit));
        QCOMPARE(w.main->findChild<QLabel *>(QStringLiteral("Label4"))->text(), QStringLiteral("1"));
        QVERIFY(w.main->findChild<QPushButton *>(QStringLiteral("BitBtn2"))->isVisible());

        // Clicking the main window while the About window shows draws too.
        w.clock.now = {10, 20, 30, 123};
        QVERIFY(w.openAbout());
        w.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main));
        QCOMPARE(number->text(), QStringLiteral("999"));
        QVERIFY(Form2->isVisible());
    }

    // The green number is resized to every new caption, also to a wider one
    // drawn while it shows.
    void hiddenNumberGrowsWithItsCaption()
    {
        Windows w;
        auto *field = w.main->findChild<MaskEdit *>();
        auto *number = w.main->findChild<QLabel *>(QStringLiteral("Label1"));
        w.clock.now = {0, 0, 0, 0};  // the next draw hides 0
        QVERIFY(w.openAbout());
        QVERIFY(w.closeAboutWithEscape());
        QTest::keyClicks(field, QStringLiteral("0"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(number->isVisible());
        QCOMPARE(number->text(), QStringLiteral("0"));

        w.clock.now = {10, 20, 30, 123};  // the next draw hides 999
        QVERIFY(w.openAbout());
        QVERIFY(w.closeAboutWithEscape());
        QCOMPARE(number->text(), QStringLiteral("999"));
        QVERIFY2(number->width() >= number->fontMetrics().horizontalAdvance(QStringLiteral("999")),
                 qPrintable(QStringLiteral("%1 px wide").arg(number->width())));
    }

    void closingTheMainWindowWithAboutOpenEnds()
    {
        Windows w;
        QVERIFY(w.openAbout());
        QTimer::singleShot(0, w.main, [&] { w.main->close(); });
        QTimer::singleShot(10'000, [] { QCoreApplication::exit(99); });
        QCOMPARE(w.app.Run(), 0);
    }
};

QTEST_MAIN(TestUnit2)
#include "tst_Unit2.moc"
