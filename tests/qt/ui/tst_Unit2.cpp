// The About window and the main window's author menu as the Qt view draws
// them, and that their presses, keys and links reach the program.
#include "Messages.h"
#include "QtProgram.h"
#include "Unit2.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {
// Collects the addresses handed to the desktop while it lives.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Keeps the order of arrival, so a test can compare the whole list and notice a missing, extra
    // or swapped address.
    QStringList opened;

    // While these handlers are set, QDesktopServices::openUrl calls the slot below instead of
    // starting a mail program or browser. The slot is looked up by its name in a string, so
    // renaming it compiles but breaks the recording.
    UrlRecorder()
    {
        for (const char *scheme : Schemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // The handlers point at this object, so they have to go before it does; otherwise a later
    // openUrl would call into a destroyed recorder.
    ~UrlRecorder() override
    {
        for (const char *scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

private:
    // Both web schemes are listed because the configured home page may begin with either. An
    // address of a scheme not listed here would go to the real desktop and not be recorded.
    static constexpr const char *Schemes[] = {"mailto", "http", "https"};

public slots:
    void open(const QUrl &url) { opened.append(url.toString()); }
};

// The configured addresses, and how the captions and links must show them.
const QString Mail = QStringLiteral(AUTHOR_EMAIL);
const QString HomePage = QStringLiteral(AUTHOR_HOME_PAGE);

// Builds the caption from the configured address by replacing its scheme with a capitalised one
// and leaving the rest as configured. A scheme written "HTTPS" or "https" becomes "Https", and one
// written "HTTP" becomes "Http".
QString homePageCaption()
{
    // The remainder starts with the "://" itself, so just the scheme word has to be put in front
    // of it.
    const QString rest = HomePage.mid(HomePage.indexOf(QLatin1String("://")));
    return HomePage.startsWith(QLatin1String("https"), Qt::CaseInsensitive) ? "Https" + rest : "Http" + rest;
}

// Counts by object name among all top-level widgets, so a second copy made by mistake would be
// found even if the program kept no pointer to it. Qt reports a minimized window as visible, so
// such a window is counted too.
int aboutWindowsShown()
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        count += window->objectName() == QLatin1String("TForm2") && window->isVisible();
    return count;
}
}  // namespace

// Qt Test runs each private slot as a test, and one whose name has a matching _data slot once per
// row of that table. Every test builds its own QtProgram, so the clock, the focus and the open
// windows don't carry over from one test or row to the next.
class TestUnit2 : public QObject {
    Q_OBJECT

private slots:
    void hiddenAtStart()
    {
        // The About window exists from the start and is merely hidden, which is why its title,
        // size, place and colour can be read without opening it.
        QtProgram w;
        QVERIFY(!w.about()->isVisible());
        QCOMPARE(w.about()->windowTitle(), QStringLiteral("Автор программы "));
        QCOMPARE(w.about()->size(), QSize(396, 206));
        QCOMPARE(w.about()->pos(), QPoint(534, 122));
        // Equal minimum and maximum sizes are how a Qt window is kept from being resized.
        QCOMPARE(w.about()->minimumSize(), w.about()->maximumSize());
        QCOMPARE(w.about()->palette().color(QPalette::Window), QColor(205, 206, 254));
        // A close box only: the window manager is asked for no other button.
        const Qt::WindowFlags flags = w.about()->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    void labels_data()
    {
        // The values of a row are streamed in the order the columns are added, and QFETCH in the
        // test finds them by column name and type. A new column therefore needs a value in every
        // row.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("link");
        QTest::newRow("Label1") << "Label1" << QPoint(128, 32) << "Автор  : Бортомир" << 10 << false << false;
        // The caption shows the address in its configured case, after one space. The address
        // handed to the desktop is compared in lower case further down.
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
        QtProgram w;
        QLabel *label = w.aboutLabel(qPrintable(name));
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->font().pointSize(), points);
        QCOMPARE(label->font().bold(), bold);
        // Comparing the outcome with the link column checks both directions: a link must be pure
        // blue with a hand cursor, and a plain label must have neither.
        QCOMPARE(label->palette().color(QPalette::WindowText) == QColor(0, 0, 255), link);
        QCOMPARE(label->cursor().shape() == Qt::PointingHandCursor, link);
        // QRect::right() is the last column inside the rectangle, so in the window of 396 pixels a
        // label may reach column 395 but not 396.
        QVERIFY2(label->geometry().right() < w.about()->width(), "the caption is clipped");
    }

    void portraitAtItsNaturalSize()
    {
        QtProgram w;
        QVERIFY(w.openAbout());
        QLabel *image = w.aboutLabel("Image1");
        // The label and its pixmap have the same 100 by 129 size, so the picture is neither scaled
        // nor cropped.
        QCOMPARE(image->geometry(), QRect(8, 32, 100, 129));
        QCOMPARE(image->pixmap().size(), QSize(100, 129));
    }

    void authorMenuOpensTheAboutWindow()
    {
        QtProgram w;
        QVERIFY(w.openAbout());
        // Compares the form the program itself takes to be active, which is separate from Qt's
        // idea of the active window.
        QVERIFY(w.app.activeForm() == w.app.form2());
        QVERIFY(w.main()->isVisible());

        // Puts the main window in front while the About window stays open, so that the second
        // openAbout has something to bring forward.
        w.main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main()));
        QVERIFY(w.openAbout());  // already open: brought forward, no second copy
        QCOMPARE(aboutWindowsShown(), 1);
    }

    // Some window managers minimize any window; the menu item brings a
    // minimized About window back and to the front.
    void authorMenuRestoresAMinimizedAboutWindow()
    {
        QtProgram w;
        QVERIFY(w.openAbout());
        w.about()->showMinimized();
        // Minimizing goes through the window manager and may take effect later, so the state is
        // polled. Going on too early could test a window that was never minimized.
        QTRY_VERIFY(w.about()->isMinimized());
        w.main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main()));
        QVERIFY(w.openAbout());
        QVERIFY(!w.about()->isMinimized());
        QCOMPARE(aboutWindowsShown(), 1);
    }

    // A right press anywhere on the main window but in the field offers the
    // author menu there; the field offers its edit menu.
    void rightPressOnTheWindowOffersTheMenu_data()
    {
        // An empty name stands for the main window itself; the other rows name one of its child
        // widgets.
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("authorMenu");
        QTest::newRow("background") << "" << true;
        QTest::newRow("a label") << "Label3" << true;
        QTest::newRow("exit button") << "BitBtn3" << true;
        QTest::newRow("number field") << "MaskEdit1" << false;
    }
    void rightPressOnTheWindowOffersTheMenu()
    {
        QFETCH(QString, where);
        QFETCH(bool, authorMenu);
        QtProgram w;
        QWidget *target = where.isEmpty() ? static_cast<QWidget *>(w.main()) : w.main()->findChild<QWidget *>(where);
        QMenu *menu = w.rightPress(target);
        QVERIFY(menu);
        // The two item names tell the menus apart: N1 belongs to the author menu and edit-paste to
        // the field's. Checking both also catches a menu that mixes them.
        QAction *item = menu->findChild<QAction *>(QStringLiteral("N1"));
        QCOMPARE(item != nullptr, authorMenu);
        QCOMPARE(menu->findChild<QAction *>(QStringLiteral("edit-paste")) != nullptr, !authorMenu);
        if (item)
            QCOMPARE(item->text(), QStringLiteral("Автор программы"));
        // The expected place is the point (3, 3) of the pressed widget. The Manhattan length adds
        // both offsets, so a menu 2 right and 1 down passes with 3, while 2 right and 2 down fails
        // with 4.
        const QPoint pressed = target->mapToGlobal(QPoint(3, 3));
        QVERIFY2((menu->pos() - pressed).manhattanLength() < 4, "the menu opens where the button went down");
        menu->close();
    }

    // The menu key and Shift+F10 open the menu of the focused control under it.
    void menuKeys_data()
    {
        // The number of Tab presses selects the control: 0 leaves the focus in the field, 1
        // reaches the guess button and 2 the exit button.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("item");
        QTest::newRow("the menu key on the guess button") << 1 << int(Qt::Key_Menu) << 0 << "N1";
        QTest::newRow("Shift+F10 on the exit button") << 2 << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "N1";
        QTest::newRow("the menu key in the field") << 0 << int(Qt::Key_Menu) << 0 << "edit-paste";
    }
    void menuKeys()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, item);
        QtProgram w;
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(w.main(), Qt::Key_Tab);
        // Remembered before the key is sent, since the place of the menu is later measured from
        // the control that had the focus at that moment.
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QMenu *menu = nullptr;
        // The assignment is repeated at every poll until a popup appears. The cast yields null for
        // a popup that is no QMenu, so the wait goes on in that case too. The extra parentheses
        // mark the assignment as intended.
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QVERIFY(menu->findChild<QAction *>(item));
        // The point (0, height) is the first row below the control at its left edge, so the menu
        // hangs under the control and does not cover it.
        QCOMPARE(menu->pos(), focused->mapToGlobal(QPoint(0, focused->height())));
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
        QtProgram w;
        QVERIFY(w.openAbout());
        // A press without a release, because the window must close as soon as the button goes
        // down. The point lies 16 pixels in from the right and bottom edges of the 396 by 206
        // window; it has to hit bare ground, as a press on a control leaves the window open.
        QTest::mousePress(w.about(), button, modifiers, QPoint(380, 190));
        QVERIFY(!w.about()->isVisible());
        // Hiding is checked at once, but the activation of the main window comes from the window
        // system and has to be waited for.
        QVERIFY(QTest::qWaitForWindowActive(w.main()));
    }

    void staysOpenOnControls_data()
    {
        QTest::addColumn<QString>("control");
        // Label2 and Label3 are left out because they are links, and a click on them would open an
        // address; other tests cover them with a recorder in place.
        for (const char *name : {"Label1", "Label4", "Label5", "Label6", "Label7", "Image1", "Bevel1"})
            QTest::newRow(name) << name;
    }
    void staysOpenOnControls()
    {
        QFETCH(QString, control);
        QtProgram w;
        QVERIFY(w.openAbout());
        auto *target = w.about()->findChild<QWidget *>(control);
        // All three buttons are tried on the same open window. The single check at the end is
        // enough, because nothing in between would reopen a window that one of the clicks had
        // closed.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseClick(target, button, {}, QPoint(1, 1));
        QVERIFY(w.about()->isVisible());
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
        QtProgram w;
        QVERIFY(w.openAbout());
        QTest::keyClick(w.about(), Qt::Key(key));
        QVERIFY(w.about()->isVisible());
        // Closing with Escape afterwards shows that the window does receive keys, so the earlier
        // key was ignored and not lost.
        QVERIFY(w.closeAboutWithEscape());
        QVERIFY(!w.about()->isVisible());
    }

    void linksHandTheAddressesToTheDesktop()
    {
        QtProgram w;
        // Has to exist before the first click, or the address would go to the real desktop. Being
        // declared after the program, it is also destroyed before it.
        UrlRecorder recorder;
        QVERIFY(w.openAbout());
        QTest::mouseClick(w.aboutLabel("Label2"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(w.aboutLabel("Label3"), Qt::LeftButton, {}, QPoint(5, 5));
        // The right click must add nothing: the list expected below has two entries after three
        // clicks.
        QTest::mouseClick(w.aboutLabel("Label3"), Qt::RightButton, {}, QPoint(5, 5));
        // The parentheses around the list are needed because the preprocessor would otherwise take
        // the comma inside the braces as the start of another macro argument.
        QCOMPARE(recorder.opened, (QStringList{"mailto:" + Mail.toLower(), HomePage.toLower()}));
        QVERIFY(w.about()->isVisible());
    }

    // Keyboard and screen-reader players reach the links with Tab and open
    // them with Enter.
    void linksTakeTheKeyboard()
    {
        QtProgram w;
        UrlRecorder recorder;
        QVERIFY(w.openAbout());
        // Tab goes round in the order mail link, home page link, window, and then starts again.
        // Enter is pressed on the mail link and on the window but not on the home page link, so
        // exactly one address may be recorded.
        QTest::keyClick(w.about(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.aboutLabel("Label2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.aboutLabel("Label3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.about());  // round to the window itself
        QTest::keyClick(w.about(), Qt::Key_Return);  // no link focused: nothing
        QCOMPARE(recorder.opened, QStringList{"mailto:" + Mail.toLower()});
        QVERIFY(w.about()->isVisible());
    }

    // A link with the keyboard's focus shows it with a frame, and only then.
    void theFocusedLinkShowsAFrame()
    {
        QtProgram w;
        QVERIFY(w.openAbout());
        QWidget *mail = w.aboutLabel("Label2");
        // The pixels drawn in another colour than the label's commonest (its ground).
        const auto ink = [](const QImage &image) {
            // Counts the pixels of each colour and takes the largest count as the ground. In a
            // picture of 10 by 4 pixels with 30 of one colour, the ink is 40 - 30 = 10.
            QHash<QRgb, int> counts;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ++counts[image.pixel(x, y)];
            int ground = 0;
            for (const int count : std::as_const(counts))
                ground = std::max(ground, count);
            return image.width() * image.height() - ground;
        };
        // Has to be taken before Tab moves the focus here. It serves twice: as the picture the
        // focused one must differ from, and as the one the label must return to.
        const QImage unfocused = mail->grab().toImage();
        QTest::keyClick(w.about(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), mail);
        const QImage focused = mail->grab().toImage();
        QVERIFY2(ink(focused) > ink(unfocused),
                 qPrintable(QStringLiteral("%1 pixels of ink focused, %2 not").arg(ink(focused)).arg(ink(unfocused))));
        // The frame goes round the link: along its edges, where its text does
        // not reach, most pixels differ from the unfocused picture.
        int edge = 0, changed = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                // The test on all four sides is a single condition, so a corner pixel is counted
                // once. A label of 100 by 16 pixels has 2 * 100 + 2 * 16 - 4 = 228 edge pixels.
                if (x == 0 || y == 0 || x == focused.width() - 1 || y == focused.height() - 1) {
                    ++edge;
                    changed += focused.pixel(x, y) != unfocused.pixel(x, y);
                }
            }
        }
        // Passes when at least a third of the edge changed. Multiplying instead of dividing avoids
        // rounding: of 228 edge pixels 76 are enough (228 >= 228), but 75 are not (225 < 228).
        QVERIFY2(changed * 3 >= edge, qPrintable(QStringLiteral("%1 of the %2 edge pixels changed").arg(changed).arg(edge)));
        QTest::keyClick(mail, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.aboutLabel("Label3"));
        // Compares the whole picture pixel by pixel, so any trace of the frame left after the
        // focus moved on fails the test.
        QCOMPARE(mail->grab().toImage(), unfocused);
    }

    // The field keeps the keyboard through the player's mouse on the main
    // window: a press on its ground, its author menu closed with Esc, the
    // About window opened from it and closed. The digits typed next reach it.
    void theFieldKeepsTheKeyboard_data()
    {
        // The value picks the branch in the test. A name the branches don't know would run as
        // "about-press", so a new way needs its own branch.
        QTest::addColumn<QString>("way");
        QTest::newRow("a press on the ground") << "press";
        QTest::newRow("the author menu closed with Esc") << "menu";
        QTest::newRow("the About window closed with Esc") << "about-escape";
        QTest::newRow("the About window closed by a press") << "about-press";
    }
    void theFieldKeepsTheKeyboard()
    {
        QFETCH(QString, way);
        QtProgram w;
        if (way == u"press") {
            QTest::mouseClick(w.main(), Qt::LeftButton, {}, QPoint(20, 200));
        } else if (way == u"menu") {
            QMenu *menu = w.rightPress(w.main(), QPoint(20, 200));
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_Escape);
            // The popup has to be gone before the typing starts, because an open popup takes the
            // keys meant for the field.
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            QVERIFY(w.openAbout());
            if (way == u"about-escape") {
                QVERIFY(w.closeAboutWithEscape());
            } else {
                QTest::mousePress(w.about(), Qt::LeftButton, {}, QPoint(380, 190));
                QVERIFY(QTest::qWaitForWindowActive(w.main()));
            }
        }
        // The focus may return some time after the window is activated, hence the polling. The
        // cast gives both sides the same pointer type, which the comparison macro requires.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.field()));
        // The keys go to whatever has the focus and not straight to the field, since sending them
        // to the field would hide a lost focus. The display must then read exactly 999, and Enter
        // must count as one attempt.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("999"));
        QCOMPARE(QString::fromStdString(w.app.form1()->field().model().displayText()), QStringLiteral("999"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.counter(), QStringLiteral("1"));
    }

    // A link opens when pressed and released on it, not when the press
    // or the release is elsewhere.
    void linksOpenOnlyWhenReleasedOnThem()
    {
        QtProgram w;
        UrlRecorder recorder;
        QVERIFY(w.openAbout());
        QLabel *mail = w.aboutLabel("Label2");
        QTest::mousePress(mail, Qt::LeftButton, {}, QPoint(5, 5));
        // The y coordinate is 20 pixels below the label's height, while the label still receives
        // the event as the widget that was pressed.
        QTest::mouseRelease(mail, Qt::LeftButton, {}, QPoint(5, mail->height() + 20));  // released off it
        QTest::mousePress(mail, Qt::LeftButton, {}, QPoint(5, 5));
        // The release is near the right edge, far from the press at (5, 5): both need to be on the
        // link, but not at the same spot. Of the two presses only this one may record an address.
        QTest::mouseRelease(mail, Qt::LeftButton, {}, QPoint(mail->width() - 2, 3));  // released on it
        QCOMPARE(recorder.opened, QStringList{"mailto:" + Mail.toLower()});
    }

    // Another program's window, or a box, coming and going draws nothing.
    void focusFromOtherWindowsDrawsNothing()
    {
        QtProgram w;
        w.guess(QStringLiteral("999"));
        auto *number = w.main()->findChild<QLabel *>(QStringLiteral("Label1"));
        // With this clock a new draw would hide 0, so an unwanted draw shows up as a changed
        // caption. With the clock left as it was, 999 could be drawn again unnoticed.
        w.clock.now = {0, 0, 0, 0};
        // A top-level window that is none of the program's forms; it takes the activation away
        // from the main window and gives it back on closing.
        QWidget box;
        box.resize(100, 50);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.close();
        w.main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main()));
        QCOMPARE(number->text(), QStringLiteral("999"));
    }

    void returningToTheMainWindowDrawsANewNumber()
    {
        QtProgram w;
        // Guessing the number first makes it visible, so the draws that follow can be read from
        // its caption.
        QTest::keyClicks(w.main()->findChild<MaskEdit *>(), QStringLiteral("999"));
        QTest::keyClick(w.main()->findChild<MaskEdit *>(), Qt::Key_Return);
        auto *number = w.main()->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(number->isVisible());

        w.clock.now = {0, 0, 0, 0};  // the next draw hides 0
        QVERIFY(w.openAbout());
        QCOMPARE(number->text(), QStringLiteral("999"));  // opening draws nothing
        QVERIFY(w.closeAboutWithEscape());
        QCOMPARE(number->text(), QStringLiteral("0"));
        // The new draw replaces the caption of the number and nothing else: the number stays
        // visible, and the hit message, the count of 1 and BitBtn2 remain from the finished round.
        QVERIFY(number->isVisible());
        QCOMPARE(w.main()->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QString::fromUtf8(Messages::Hit));
        QCOMPARE(w.main()->findChild<QLabel *>(QStringLiteral("Label4"))->text(), QStringLiteral("1"));
        QVERIFY(w.main()->findChild<QPushButton *>(QStringLiteral("BitBtn2"))->isVisible());

        // Clicking the main window while the About window shows draws too.
        w.clock.now = {10, 20, 30, 123};
        QVERIFY(w.openAbout());
        w.main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main()));
        QCOMPARE(number->text(), QStringLiteral("999"));
        // The About window is still open here, so the draw came from activating the main window
        // and not from closing the other one.
        QVERIFY(w.about()->isVisible());
    }

    // The green number is resized to every new caption, also to a wider one
    // drawn while it shows.
    void hiddenNumberGrowsWithItsCaption()
    {
        QtProgram w;
        auto *field = w.main()->findChild<MaskEdit *>();
        auto *number = w.main()->findChild<QLabel *>(QStringLiteral("Label1"));
        w.clock.now = {0, 0, 0, 0};  // the next draw hides 0
        // Opening and closing the About window is what triggers the draw; setting the clock by
        // itself changes nothing on the screen.
        QVERIFY(w.openAbout());
        QVERIFY(w.closeAboutWithEscape());
        // Guessing 0 brings the number up while its caption is one digit wide. The next draw then
        // widens the caption of a label that is already showing, which is the case under test.
        QTest::keyClicks(field, QStringLiteral("0"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(number->isVisible());
        QCOMPARE(number->text(), QStringLiteral("0"));

        w.clock.now = {10, 20, 30, 123};  // the next draw hides 999
        QVERIFY(w.openAbout());
        QVERIFY(w.closeAboutWithEscape());
        QCOMPARE(number->text(), QStringLiteral("999"));
        // Measures the text in the label's own font, so the check holds whatever font the system
        // supplies. A label still sized for the single digit would cut 999 off.
        QVERIFY2(number->width() >= number->fontMetrics().horizontalAdvance(QStringLiteral("999")),
                 qPrintable(QStringLiteral("%1 px wide").arg(number->width())));
    }

    void closingTheMainWindowWithAboutOpenEnds()
    {
        QtProgram w;
        QVERIFY(w.openAbout());
        // The delay of zero makes the close happen inside the event loop started by run() below,
        // which can then end because of it.
        QTimer::singleShot(0, w.main(), [&] { w.main()->close(); });
        // If closing the main window does not end the loop, this ends it after ten seconds with
        // code 99, so the comparison below fails instead of the test hanging.
        QTimer::singleShot(10'000, [] { QCoreApplication::exit(99); });
        QCOMPARE(w.view.run(), 0);
    }
};

// Creates the QApplication that the widgets need and runs the test slots. The moc file included
// after it is required because classes with Q_OBJECT are defined in this source file itself.
QTEST_MAIN(TestUnit2)
#include "tst_Unit2.moc"
