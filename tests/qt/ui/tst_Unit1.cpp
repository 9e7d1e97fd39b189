// The main window as the Qt view draws it: its settings, and that its keys,
// clicks and error box reach the program and show what it says.
#include "Messages.h"
#include "Pictures.h"
#include "QtProgram.h"

#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QAccessible>
#include <QTest>
#include <QTimer>
#include <QCloseEvent>


namespace {
// Messages keeps its texts as UTF-8 bytes; this decodes them so that they compare with what a
// QLabel returns. In readableInAnyPalette a fetched colour of the same name hides this function.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
}  // namespace

// Nearly every test builds a QtProgram of its own, so counter, field, beeps and boxes start afresh
// and no test depends on another's order. Keys and clicks go in through the real widgets, and the
// result is read back from the labels, the recorded sounds and boxes, or the game itself. The
// draws are fixed: the first hidden number is 999, the one after a restart 366. A slot with a twin
// ending in _data runs once for each row of that twin.
class TestUnit1 : public QObject {
    Q_OBJECT

private slots:
    void windowSettings()
    {
        QtProgram g;
        QCOMPARE(g.main()->windowTitle(), QStringLiteral("Угадай число от 0 до 1000"));
        QCOMPARE(g.main()->size(), QSize(352, 228));
        QCOMPARE(g.main()->pos(), QPoint(104, 122));
        // Equal smallest and largest sizes are what keep the user from resizing the window.
        QCOMPARE(g.main()->minimumSize(), g.main()->maximumSize());
        const Qt::WindowFlags flags = g.main()->windowFlags();
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(g.main()->palette().color(QPalette::Window), QColor(205, 206, 254));
        QCOMPARE(g.main()->font().family(), QStringLiteral("Liberation Sans"));
        // font() gives back the family that was asked for, even where the system lacks it;
        // QFontInfo names the one really matched. Without this check a substitute font would go
        // unnoticed, and the widths measured in messagesFitTheWindow would be those of another
        // font.
        QCOMPARE(QFontInfo(g.main()->font()).family(), QStringLiteral("Liberation Sans"));  // installed
    }

    // What accessibility is told can take the focus: the Tab order's
    // controls, and no label. OK has the older, plainer button look, «Выход»
    // the platform's.
    void focusableControlsAndButtonLooks()
    {
        QtProgram g;
        // A control that is not found, or has no accessible interface, counts as not focusable, so
        // the first loop below also proves that its four controls exist.
        const auto focusable = [&](const char *name) {
            QWidget *control = g.main()->findChild<QWidget *>(QLatin1String(name));
            QAccessibleInterface *accessible = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
            return accessible && accessible->state().focusable;
        };
        for (const char *name : {"MaskEdit1", "BitBtn1", "BitBtn2", "BitBtn3"})
            QVERIFY2(focusable(name), name);
        for (const char *name : {"Label1", "Label2", "Label3", "Label4"})
            QVERIFY2(!focusable(name), name);
        // style() gives the widget's own style if it has one, else the application's; that is how
        // two buttons of one window can answer differently.
        const auto styleOf = [&](const char *name) {
            return g.main()->findChild<QWidget *>(QLatin1String(name))->style()->name();
        };
        QCOMPARE(styleOf("BitBtn1"), QStringLiteral("windows"));
        // The platform picks this style, so the test can only say which one it is not.
        QVERIFY(styleOf("BitBtn3") != QStringLiteral("windows"));
    }

    void controlPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("MaskEdit1") << "MaskEdit1" << QRect(104, 96, 94, 21);
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(112, 136, 75, 25);
        // The same rectangle as BitBtn1's, on purpose: after a hit the restart button covers the
        // guess button, as hitRevealsAndRestartCoversOk checks.
        QTest::newRow("BitBtn2") << "BitBtn2" << QRect(112, 136, 75, 25);
        QTest::newRow("BitBtn3") << "BitBtn3" << QRect(112, 176, 75, 25);
        QTest::newRow("Bevel1") << "Bevel1" << QRect(232, 96, 89, 81);
    }
    void controlPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QtProgram g;
        // geometry() is relative to the parent, so these are places inside the window, whatever
        // its place on the screen.
        QCOMPARE(g.main()->findChild<QWidget *>(name)->geometry(), bounds);
    }

    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Label4") << "Label4" << QPoint(264, 128) << "0" << false;
        QTest::newRow("Label3") << "Label3" << QPoint(248, 104) << "Попытка :" << false;
        QTest::newRow("Label2") << "Label2" << QPoint(16, 16) << text(Messages::Prompt) << true;
        // The hidden number's label holds no text while it is hidden.
        QTest::newRow("Label1") << "Label1" << QPoint(136, 48) << "" << true;
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, caption);
        QFETCH(bool, bold);
        QtProgram g;
        auto *label = g.main()->findChild<QLabel *>(name);
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->font().bold(), bold);
        // Plain text keeps the label from guessing the format and reading a text with tags in it
        // as markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // The compiled-in pixels must be exactly the committed drawings.
    void picturesAreTheDrawings_data()
    {
        QTest::addColumn<QString>("button");  // empty: the program's icon
        QTest::addColumn<QString>("drawing");
        QTest::newRow("program icon") << "" << "icon-32.png";
        QTest::newRow("BitBtn1") << "BitBtn1" << "glyphs/ok.png";
        QTest::newRow("BitBtn2") << "BitBtn2" << "glyphs/ok.png";
        QTest::newRow("BitBtn3") << "BitBtn3" << "glyphs/exit.png";
    }
    void picturesAreTheDrawings()
    {
        QFETCH(QString, button);
        QFETCH(QString, drawing);
        // Images are equal only if their formats are too, so both sides are brought to one format.
        // In the premultiplied one a fully transparent pixel becomes all zero, whatever colour was
        // stored under it.
        const QImage expected = QImage(QStringLiteral(PICTURES_DIR "/") + drawing)
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A drawing that cannot be loaded gives a null image; stopping here tells a wrong path
        // from wrong pixels.
        QVERIFY(!expected.isNull());
        QImage shown;
        if (button.isEmpty()) {
            shown = programIcon();
        } else {
            QtProgram g;
            const QIcon icon = g.button(qPrintable(button))->icon();
            // The icon must be shown at the drawing's own size, or the button would scale it and
            // the pixels on the screen would no longer be the drawing's.
            QCOMPARE(g.button(qPrintable(button))->iconSize(), expected.size());
            shown = icon.pixmap(expected.size()).toImage();
        }
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    }

    void hiddenNumberIsGreenAndHidden()
    {
        QtProgram g;
        QLabel *number = g.label("Label1");
        QVERIFY(!number->isVisible());
        QCOMPARE(number->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        QVERIFY(!g.button("BitBtn2")->isVisible());
        QCOMPARE(g.button("BitBtn1")->text(), QStringLiteral("OK"));
        QCOMPARE(g.button("BitBtn2")->text(), QStringLiteral("Заново"));
        QCOMPARE(g.button("BitBtn3")->text(), QStringLiteral("Выход"));
    }

    void messagesFitTheWindow_data()
    {
        QTest::addColumn<QString>("message");
        for (const char *message : {Messages::Prompt, Messages::Hit, Messages::Lower, Messages::Higher})
            QTest::newRow(message) << text(message);
    }
    void messagesFitTheWindow()
    {
        QFETCH(QString, message);
        QtProgram g;
        QLabel *line = g.label("Label2");
        // The width is measured in the label's own font, which is bold for Label2; the window's
        // plain font would give a different figure.
        const int needed = line->fontMetrics().horizontalAdvance(message);
        // Label2 starts at x = 16 and the window is 352 wide, so a message may take at most 336
        // pixels.
        QVERIFY2(line->x() + needed <= g.main()->width(),
                 qPrintable(QStringLiteral("%1 px needed").arg(needed)));
    }

    // The forms' palette as the program's colours say: the designed colours
    // under a light or a dark desktop palette, the desktop's own under high
    // contrast (which Qt 6.4 does not report: the palette is built for it all
    // the same, as a later Qt or another platform may say so).
    void paletteForEachScheme()
    {
        // A dark desktop whose every colour is its own, so that none of the
        // forms' colours can match it by chance (as one the toolkit derives would).
        QPalette desktop;
        desktop.setColor(QPalette::Window, QColor(0, 0, 40));
        desktop.setColor(QPalette::WindowText, QColor(255, 255, 0));
        desktop.setColor(QPalette::Base, QColor(10, 10, 10));
        desktop.setColor(QPalette::Text, QColor(250, 250, 250));
        desktop.setColor(QPalette::Button, QColor(0, 0, 128));
        desktop.setColor(QPalette::ButtonText, QColor(255, 255, 160));
        desktop.setColor(QPalette::Highlight, QColor(0, 255, 0));
        desktop.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
        desktop.setColor(QPalette::Link, QColor(0, 255, 255));
        desktop.setColor(QPalette::Light, QColor(200, 0, 200));
        desktop.setColor(QPalette::Dark, QColor(90, 0, 90));
        // This must come after the WindowText line above: a setColor without a group writes all
        // three groups and would overwrite this one. It is the only colour here that differs for
        // disabled controls.
        desktop.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 0));
        // High contrast cannot come out of this call here, so the schemes below are handed to
        // formPalette by name.
        QCOMPARE(desktopScheme(desktop), Forms::Scheme::Dark);

        // Every group and role the forms draw with: the edges, greyed text
        // (a greyed menu item), the selection, the links.
        const auto everyGroup = [](const QPalette &palette, QPalette::ColorRole role, const QColor &expected) {
            // color() with a role alone looks only at the palette's current group, so a wrong
            // inactive or disabled colour would slip by; hence the walk through all three.
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                if (palette.color(group, role) != expected)
                    return false;
            }
            return true;
        };
        // The ordinary scheme is asked for although the desktop is dark, so any colour leaking
        // from the desktop shows up: its highlight is (0, 255, 0), while (48, 140, 198) is
        // expected below.
        const QPalette designed = FormWindow::formPalette(Forms::Form1, Forms::Scheme::Ordinary, desktop);
        QVERIFY(everyGroup(designed, QPalette::Base, QColor(255, 255, 255)));
        QVERIFY(everyGroup(designed, QPalette::Light, QColor(255, 255, 255)));
        QVERIFY(everyGroup(designed, QPalette::Dark, QColor(160, 160, 160)));
        QCOMPARE(designed.color(QPalette::Active, QPalette::Highlight), QColor(48, 140, 198));
        QCOMPARE(designed.color(QPalette::Inactive, QPalette::Highlight), QColor(48, 140, 198));
        QCOMPARE(designed.color(QPalette::Disabled, QPalette::Highlight), QColor(145, 145, 145));
        QVERIFY(everyGroup(designed, QPalette::HighlightedText, QColor(255, 255, 255)));
        QCOMPARE(designed.color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 0));
        QCOMPARE(designed.color(QPalette::Disabled, QPalette::ButtonText), QColor(109, 109, 109));
        QCOMPARE(designed.color(QPalette::Disabled, QPalette::WindowText), QColor(109, 109, 109));
        QCOMPARE(designed.color(QPalette::Disabled, QPalette::Text), QColor(109, 109, 109));
        QCOMPARE(designed.color(QPalette::Link), QColor(0, 0, 255));
        // No role of any group falls through to the desktop's palette, even
        // one the forms never set a colour for (the toolkit's styles use them).
        const QPalette other(Qt::red);
        // resolve() keeps the roles that were set explicitly and takes the rest from its argument.
        // If the designed palette left a role unset, the brush of the red-based palette would
        // appear in its place and the comparison below would fail.
        const QPalette resolved = designed.resolve(other);
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                // Inside this loop g is a colour group, not the program it names in the other
                // tests.
                const auto g = QPalette::ColorGroup(group);
                const auto r = QPalette::ColorRole(role);
                // NoRole has a number among the roles but stands for no colour, so it is left out.
                if (r != QPalette::NoRole)
                    QVERIFY2(resolved.brush(g, r) == designed.brush(g, r), qPrintable(QStringLiteral("group %1, role %2").arg(group).arg(role)));
            }
        }

        // The dark scheme must give the same designed colours as the ordinary one: black on
        // lavender and white, with nothing of the dark desktop.
        const QPalette dark = FormWindow::formPalette(Forms::Form1, Forms::Scheme::Dark, desktop);
        QCOMPARE(dark.color(QPalette::Window), QColor(205, 206, 254));
        QCOMPARE(dark.color(QPalette::WindowText), QColor(0, 0, 0));
        QCOMPARE(dark.color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(dark.color(QPalette::Text), QColor(0, 0, 0));
        QCOMPARE(dark.color(QPalette::Button), QColor(240, 240, 240));
        QCOMPARE(dark.color(QPalette::ButtonText), QColor(0, 0, 0));

        const QPalette high = FormWindow::formPalette(Forms::Form1, Forms::Scheme::HighContrast, desktop);
        QCOMPARE(high.color(QPalette::Window), QColor(0, 0, 40));
        QCOMPARE(high.color(QPalette::WindowText), QColor(255, 255, 0));
        QCOMPARE(high.color(QPalette::Base), QColor(0, 0, 40));  // the field on the window's ground
        // The field's text goes with its ground: both come from the desktop's window pair. The
        // desktop's own Base (10, 10, 10) and Text (250, 250, 250) are not used.
        QCOMPARE(high.color(QPalette::Text), QColor(255, 255, 0));
        QCOMPARE(high.color(QPalette::Button), QColor(0, 0, 128));
        QCOMPARE(high.color(QPalette::ButtonText), QColor(255, 255, 160));
        QCOMPARE(high.color(QPalette::Highlight), QColor(0, 255, 0));
        QCOMPARE(high.color(QPalette::HighlightedText), QColor(0, 0, 0));
        QVERIFY(everyGroup(high, QPalette::Base, QColor(0, 0, 40)));
        QCOMPARE(high.color(QPalette::Inactive, QPalette::ButtonText), QColor(255, 255, 160));
        QVERIFY(everyGroup(high, QPalette::Light, QColor(200, 0, 200)));
        QVERIFY(everyGroup(high, QPalette::Dark, QColor(90, 0, 90)));
        // The desktop's ButtonText is (255, 255, 160) in every group, so this value can only come
        // from its disabled WindowText: a greyed button text has to look greyed.
        QCOMPARE(high.color(QPalette::Disabled, QPalette::ButtonText), QColor(128, 128, 0));
        QCOMPARE(high.color(QPalette::Link), QColor(0, 255, 255));
        // A link's colour is asked for by control, not by palette role, so it goes through
        // textColour and designColour rather than formPalette.
        QCOMPARE(designColour(Forms::textColour(Forms::Form2.control("Label2"), Forms::Scheme::HighContrast), desktop),
                 QColor(0, 255, 255));  // a link in the desktop's link colour
    }

    // With a dark or high-contrast desktop palette every text stays readable
    // on the lavender ground, and the field and buttons keep their colours.
    void readableInAnyPalette_data()
    {
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<QColor>("text");
        QTest::newRow("dark") << QColor(35, 35, 35) << QColor(238, 238, 238);
        QTest::newRow("high contrast") << QColor(0, 0, 0) << QColor(255, 255, 0);
    }
    void readableInAnyPalette()
    {
        QFETCH(QColor, ground);
        QFETCH(QColor, text);
        QPalette desktop;
        // The three-role loop below does the same for the texts, so this desktop has a single
        // ground and a single text colour, and either is easy to recognise if it reaches the
        // forms.
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
            desktop.setColor(role, ground);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            desktop.setColor(role, text);
        const QPalette before = QApplication::palette();
        // Set before the program is built, so that the forms are created under this palette.
        QApplication::setPalette(desktop);
        // A failed QVERIFY or QCOMPARE returns from the function at once, and the guard still runs
        // then. Without it the tests that follow would run under this palette, as they share one
        // application. Being declared before the program, it acts after the program is gone.
        auto restore = qScopeGuard([&] { QApplication::setPalette(before); });

        QtProgram g;
        g.guess(QStringLiteral("999"));  // the green number shows
        // The points below are taken from geometry(), in the window's coordinates, and used as
        // pixel positions in this picture; the two agree at a device pixel ratio of 1.
        const QImage shot = g.main()->grab().toImage();
        // The darkest pixel of a label, and the colour at a point.
        auto darkest = [&](const char *name) {
            const QRect area = g.label(name)->geometry();
            // The sum for pure white, 765. The lavender ground has 205 + 206 + 254 = 665, so a
            // label with no visible ink still yields a colour, the ground's, which then fails the
            // checks below.
            int least = 255 * 3;
            QColor found;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (c.red() + c.green() + c.blue() < least) {
                        least = c.red() + c.green() + c.blue();
                        found = c;
                    }
                }
            return found;
        };
        for (const char *name : {"Label2", "Label3", "Label4"}) {
            const QColor ink = darkest(name);
            // Smoothed letters have pale edges, so the darkest pixel stands for the ink. Black
            // passes; the desktop's light text would not, nor would the ground with its red of
            // 205.
            QVERIFY2(ink.red() < 80 && ink.green() < 80 && ink.blue() < 80,
                     qPrintable(QStringLiteral("%1 is drawn in %2").arg(name, ink.name())));
        }
        const QColor number = darkest("Label1");
        // The designed green is (0, 128, 0), well beyond the margin of 40. The ground, with green
        // 206 against red 205, cannot pass for it.
        QVERIFY2(number.green() > number.red() + 40 && number.green() > number.blue() + 40,
                 qPrintable(QStringLiteral("the number is drawn in %1").arg(number.name())));
        QCOMPARE(shot.pixelColor(6, 220), QColor(205, 206, 254));  // the window's ground
        // Six pixels in from the right edge, at mid height: the field spans x from 104 to 197, so
        // the point is (191, 106), away from the digits and the border.
        const QColor field = shot.pixelColor(g.field()->geometry().right() - 6, g.field()->geometry().center().y());
        QVERIFY2(field.lightness() > 200, qPrintable(QStringLiteral("field ground %1").arg(field.name())));
        const QRect exit = g.button("BitBtn3")->geometry();
        const QColor face = shot.pixelColor(exit.right() - 5, exit.center().y());
        // The designed face is (240, 240, 240), but the platform's style draws this button and may
        // shade it, so only lightness is asked for.
        QVERIFY2(face.lightness() > 180, qPrintable(QStringLiteral("button face %1").arg(face.name())));
    }

    void startsWithCounterZeroAndTheFieldSelected()
    {
        QtProgram g;
        QCOMPARE(g.counter(), QStringLiteral("0"));
        QCOMPARE(g.game().SecretNumber, 999);
        QVERIFY(g.field()->hasFocus());
        // The whole field is selected, so the first digit typed replaces all three zeros.
        QCOMPARE(g.field()->selectedText(), QStringLiteral("000"));
    }

    void keyboard_data()
    {
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("counter");

        QTestEventList enter;
        enter.addKeyClick(Qt::Key_Return);
        QTest::newRow("Enter in the field evaluates") << enter << "1";

        QTestEventList keypadEnter;
        // The keypad's Enter is a key code of its own, not Key_Return with a modifier, so it needs
        // its own row.
        keypadEnter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
        QTest::newRow("keypad Enter evaluates") << keypadEnter << "1";

        for (auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            QTestEventList modified;
            modified.addKeyClick(Qt::Key_Return, modifier);
            // The modifier's value is put into the name to keep the three rows apart: Shift gives
            // 2000000.
            QTest::addRow("Enter with modifier %x does nothing", unsigned(modifier)) << modified << "0";
        }

        QTestEventList escape;
        escape.addKeyClick(Qt::Key_Escape);
        QTest::newRow("Esc does nothing") << escape << "0";
    }
    void keyboard()
    {
        QFETCH(QTestEventList, keys);
        QFETCH(QString, counter);
        QtProgram g;
        keys.simulate(g.field());
        QCOMPARE(g.counter(), counter);
        // Rules out that a key, Esc above all, closed the window while leaving the counter right.
        QVERIFY(g.main()->isVisible());
    }

    void buttonKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void buttonKeys()
    {
        QFETCH(int, key);
        QtProgram g;
        // The program starts with the focus in the field, so one Tab leads to the guess button.
        QTest::keyClick(g.main(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.button("BitBtn1"));
        QTest::keyClick(g.button("BitBtn1"), Qt::Key(key));
        QCOMPARE(g.counter(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), g.field());  // the rules put the focus back
        QCOMPARE(g.field()->selectedText(), QStringLiteral("000"));
    }

    // Enter or Space on the focused restart button restarts; they must not
    // fall through to the guess button it covers.
    void restartByKey_data() { buttonKeys_data(); }
    void restartByKey()
    {
        QFETCH(int, key);
        QtProgram g;
        // The hit is needed first: until then the restart button is hidden and Tab passes it by.
        g.guess(QStringLiteral("999"));
        QTest::keyClick(g.main(), Qt::Key_Tab);
        QTest::keyClick(g.main(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.button("BitBtn2"));
        QTest::keyClick(g.button("BitBtn2"), Qt::Key(key));
        QCOMPARE(g.counter(), QStringLiteral("0"));
        QVERIFY(!g.button("BitBtn2")->isVisible());
        QVERIFY(!g.label("Label1")->isVisible());
        // The second draw proves that the restart ran; had the guess button received the key
        // instead, the number would still be 999 and the counter 2.
        QCOMPARE(g.game().SecretNumber, 366);
        QCOMPARE(g.label("Label2")->text(), text(Messages::Prompt));
    }

    void enterOnTheExitButtonPressesIt()
    {
        QtProgram g;
        QTest::keyClick(g.main(), Qt::Key_Tab);
        QTest::keyClick(g.main(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.button("BitBtn3"));  // hidden BitBtn2 skipped
        QTest::keyClick(g.button("BitBtn3"), Qt::Key_Return);
        QVERIFY(!g.main()->isVisible());
        // Enter in the field would have evaluated; the zero shows that the exit button took the
        // key for itself.
        QCOMPARE(g.counter(), QStringLiteral("0"));
    }

    // The default button's frame: on the focused button, else on the guess button.
    void defaultFrameFollowsTheFocusedButton()
    {
        QtProgram g;
        QVERIFY(g.button("BitBtn1")->isDefault());
        QTest::keyClick(g.main(), Qt::Key_Tab);
        QTest::keyClick(g.main(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.button("BitBtn3"));
        QVERIFY(g.button("BitBtn3")->isDefault());
        QVERIFY(!g.button("BitBtn1")->isDefault());
        // With BitBtn2 hidden the Tab order has three stops, so the third Tab comes round to the
        // field. No button has the focus then, and the frame returns to the guess button.
        QTest::keyClick(g.main(), Qt::Key_Tab);
        QVERIFY(g.button("BitBtn1")->isDefault());
        QVERIFY(!g.button("BitBtn3")->isDefault());
    }

    // After each guess, restart and error a screen reader is told the outcome.
    void announcements()
    {
        QtProgram g;
        auto *announcer = g.main()->findChild<QLabel *>(QStringLiteral("Announcer"));
        QVERIFY(announcer);
        g.guess(QStringLiteral("5"));
        // The announcement joins the message, the hidden number once it is revealed, and the
        // attempt count; the hit below shows all three parts.
        QCOMPARE(announcer->text(), text(Messages::Lower) + " Попытка : 1");
        // Selects the earlier digit so that 999 replaces it rather than being typed in beside it.
        QTest::keyClick(g.field(), Qt::Key_A, Qt::ControlModifier);
        g.guess(QStringLiteral("999"));
        QCOMPARE(announcer->text(), text(Messages::Hit) + " 999 Попытка : 2");
        QTest::mouseClick(g.button("BitBtn2"), Qt::LeftButton);
        QCOMPARE(announcer->text(), text(Messages::Prompt) + " Попытка : 0");
        QTest::keyClick(g.field(), Qt::Key_Delete);
        QTest::keyClick(g.field(), Qt::Key_Return);
        // After an unreadable field the announcement carries no message, only the count, which has
        // gone up all the same: 0 after the restart, now 1.
        QCOMPARE(announcer->text(), QStringLiteral("Попытка : 1"));
        QCOMPARE(g.label("Label4")->accessibleName(), QStringLiteral("Попытка : 1"));
    }

    void guesses_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("message");
        QTest::addColumn<uint>("beep");
        QTest::newRow("lower") << "5" << text(Messages::Lower) << 0x32u;
        QTest::newRow("hit") << "999" << text(Messages::Hit) << 0x01u;
    }
    void guesses()
    {
        QFETCH(QString, digits);
        QFETCH(QString, message);
        QFETCH(uint, beep);
        QtProgram g;
        g.guess(digits);
        QCOMPARE(g.label("Label2")->text(), message);
        // Compares the whole list, so a second beep for one guess would fail as well as a wrong
        // one.
        QCOMPARE(g.sound.beeps, std::vector<unsigned>{beep});
        QCOMPARE(g.counter(), QStringLiteral("1"));
    }

    void hitRevealsAndRestartCoversOk()
    {
        QtProgram g;
        // The centre of the rectangle both buttons share, (149, 148). childAt gives the topmost
        // visible child there, so the same point finds OK now and the restart button after the
        // hit.
        const QPoint common = g.button("BitBtn1")->geometry().center();
        QCOMPARE(g.main()->childAt(common), g.button("BitBtn1"));
        g.guess(QStringLiteral("999"));
        QVERIFY(g.label("Label1")->isVisible());
        QCOMPARE(g.label("Label1")->text(), QStringLiteral("999"));
        QVERIFY(g.label("Label1")->width() >= g.label("Label1")->sizeHint().width());  // not clipped
        QCOMPARE(g.button("BitBtn2")->geometry(), g.button("BitBtn1")->geometry());
        QVERIFY(g.button("BitBtn2")->isVisible());
        QCOMPARE(g.main()->childAt(common), g.button("BitBtn2"));

        // Still the default: Enter keeps evaluating, Tab still reaches OK.
        QTest::keyClick(g.field(), Qt::Key_Return);
        QCOMPARE(g.counter(), QStringLiteral("2"));
        QCOMPARE(g.sound.beeps, (std::vector<unsigned>{0x01, 0x01}));
        QTest::keyClick(g.main(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.button("BitBtn1"));
        // A covered button cannot be clicked with the mouse, but the keyboard still works it: this
        // is the third attempt at the same number.
        QTest::keyClick(g.button("BitBtn1"), Qt::Key_Space);
        QCOMPARE(g.counter(), QStringLiteral("3"));
        QTest::keyClick(g.main(), Qt::Key_Tab);
        QTest::keyClick(g.main(), Qt::Key_Tab);
        // Two Tabs reach the restart button only because the Space on OK put the focus back into
        // the field.
        QCOMPARE(QApplication::focusWidget(), g.button("BitBtn2"));
    }

    void restartStartsACleanGame()
    {
        QtProgram g;
        g.guess(QStringLiteral("999"));
        QTest::mouseClick(g.button("BitBtn2"), Qt::LeftButton);
        QCOMPARE(g.counter(), QStringLiteral("0"));
        QCOMPARE(g.field()->text(), QStringLiteral("000"));
        QVERIFY(!g.label("Label1")->isVisible());
        QCOMPARE(g.label("Label1")->text(), QString());  // the next number stays with the program
        QVERIFY(!g.button("BitBtn2")->isVisible());
        QCOMPARE(g.label("Label2")->text(), text(Messages::Prompt));
        QCOMPARE(g.game().SecretNumber, 366);
        QVERIFY(g.field()->hasFocus());
        QCOMPARE(g.field()->selectedText(), QStringLiteral("000"));
    }

    void unreadableFieldShowsTheErrorBox_data()
    {
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("fieldAlerts");  // the field's refusals before Enter

        QTestEventList blank;
        blank.addKeyClick(Qt::Key_Delete);
        QTest::newRow("all blank") << blank << "'' is not a valid integer value." << 0;

        // The 1 replaces the selected zeros and leaves two blanks, Right steps over the middle
        // one, and the 2 fills the last: the field reads "1 2", and the blank inside makes it
        // unreadable.
        QTestEventList innerBlank;
        innerBlank.addKeyClicks(QStringLiteral("1"));
        innerBlank.addKeyClick(Qt::Key_Right);
        innerBlank.addKeyClicks(QStringLiteral("2"));
        QTest::newRow("1 blank 2") << innerBlank << "'1 2' is not a valid integer value." << 0;

        QTestEventList letter;
        letter.addKeyClicks(QStringLiteral("x"));
        // The letter is refused with one alert, yet the selection it was typed over is cleared, so
        // the box quotes an empty field as in the first row.
        QTest::newRow("letter over the selection") << letter << "'' is not a valid integer value." << 1;
    }
    void unreadableFieldShowsTheErrorBox()
    {
        QFETCH(QTestEventList, keys);
        QFETCH(QString, box);
        // Each refusal is recorded as a beep of 0, so 1 expects a list with one zero and 0 expects
        // an empty list.
        QFETCH(int, fieldAlerts);
        QtProgram g;
        keys.simulate(g.field());
        // Taken after the keys and before Enter, to show that the error leaves the user's input in
        // place for correction.
        const QString fieldBefore = g.field()->text();
        QTest::keyClick(g.field(), Qt::Key_Return);
        QCOMPARE(g.boxes.size(), 1);
        QCOMPARE(g.boxes[0].title, QStringLiteral("Угадай число"));
        QCOMPARE(g.boxes[0].text, box);
        // An unreadable guess still counts as an attempt, though the prompt stays as it was.
        QCOMPARE(g.counter(), QStringLiteral("1"));
        QCOMPARE(g.label("Label2")->text(), text(Messages::Prompt));
        QCOMPARE(g.field()->text(), fieldBefore);
        QVERIFY(!g.button("BitBtn2")->isVisible());
        // Only the field's refusals beep: the error box makes no alert of the game's.
        QCOMPARE(g.sound.beeps, std::vector<unsigned>(static_cast<std::size_t>(fieldAlerts), 0u));
        QVERIFY(g.field()->hasFocus());
    }

    void closingTheWindowEndsTheLoop_data()
    {
        QTest::addColumn<bool>("byExitButton");
        QTest::newRow("exit button") << true;
        QTest::newRow("close box (a close request; a real Alt+F4: qt.app.AltF4)") << false;
    }
    void closingTheWindowEndsTheLoop()
    {
        QFETCH(bool, byExitButton);
        QtProgram g;
        // A zero timer fires only when events are processed, so the close happens inside run(),
        // not before it. Tying it to the main window drops the call if that window is destroyed
        // first.
        QTimer::singleShot(0, g.main(), [&] {
            if (byExitButton)
                g.button("BitBtn3")->click();
            else
                g.main()->close();
        });
        QTimer watchdog;
        // If the close does not end the loop, run() would never return and the test would hang;
        // after ten seconds this ends it with 99, which cannot be taken for the normal 0.
        watchdog.callOnTimeout([] { QCoreApplication::exit(99); });
        watchdog.start(10'000);
        QCOMPARE(g.view.run(), 0);
        QVERIFY(!g.main()->isVisible());
    }

    // The end cannot be refused by another window, and comes at once when the
    // main window closed before the loop runs.
    void theEndIsFinal()
    {
        // Declared outside the inner block so that it is still open, and still refusing to close,
        // when the second program runs.
        class Stubborn : public QWidget {
        protected:
            void closeEvent(QCloseEvent *event) override { event->ignore(); }
        } stubborn;
        {
            // The block destroys the first program before the second is built, so the two never
            // exist together.
            QtProgram g;
            stubborn.show();
            QTimer::singleShot(0, g.main(), [&] { g.main()->close(); });
            QTimer::singleShot(10'000, [] { QCoreApplication::exit(99); });
            QCOMPARE(g.view.run(), 0);
        }
        QtProgram g;
        // The window is already closed when run() starts, so no further close will come to end the
        // loop; run() has to notice this itself and return 0.
        g.main()->close();
        QTimer::singleShot(10'000, [] { QCoreApplication::exit(99); });
        QCOMPARE(g.view.run(), 0);
    }
};

// Makes one QApplication for all the tests, so whatever a test changes in it, such as the palette,
// it must put back.
QTEST_MAIN(TestUnit1)
#include "tst_Unit1.moc"
