// What the number field's events mean, as tables of event sequences: each
// row plays its events on a field set to "000" by the program, with an empty
// clipboard, then checks the text shown, the selection (anchor, caret), the
// alert sounds and the clipboard.
//
// Events, separated by blanks:
//   f:key f:prog f:mouse f:touch f:win   the focus comes, by keyboard, by the
//                                program, by a mouse press, by a tap, with the
//                                window's activation
//   t:42                         characters typed ('_' types a blank)
//   <Left> <S-Left> <C-V> <A-Backspace> <S-Insert> ...   a key, with Shift (S-),
//                                Ctrl (C-), Alt (A-) or Command (M-)
//   press:N S-press:N rpress:N   a left press (with Shift) or a right press at position N
//   tap:N                        a finger's tap at position N
//   move:N hover:N release dbl   a move with the left button held, without it,
//                                the release, a double click
//   drop:N:TEXT                  text dropped at position N
//   menu:NAME                    an edit-menu command (Undo, Cut, Copy, Paste, Delete, SelectAll)
//   clip:TEXT set:TEXT           the clipboard's text ('_' for a blank); text set by the program
#include "FakeServices.h"
#include "MaskEditController.h"

#include <QTest>

#include <map>

namespace {
struct Field {
    FakeSound sound;
    FakeClipboard clipboard;
    MaskEditController controller{sound, clipboard};
    Field() { controller.setText("000"); }
};

const std::map<QString, Key> Keys{
    {"Left", Key::Left},   {"Right", Key::Right},         {"Up", Key::Up},
    {"Down", Key::Down},   {"Home", Key::Home},           {"End", Key::End},
    {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Insert", Key::Insert},
    {"Esc", Key::Escape},  {"A", Key::A},                 {"C", Key::C},
    {"V", Key::V},         {"X", Key::X},                 {"Z", Key::Z},
    {"F1", Key::Other},    {"Enter", Key::Other},
};

const std::map<QString, EditCommand> Commands{
    {"Undo", EditCommand::Undo},   {"Cut", EditCommand::Cut},       {"Copy", EditCommand::Copy},
    {"Paste", EditCommand::Paste}, {"Delete", EditCommand::Delete}, {"SelectAll", EditCommand::SelectAll},
};

// A key written as <S-C-A-M-Name>; returns whether the field took it.
bool pressKey(MaskEditController &controller, QString name)
{
    KeyModifiers modifiers;
    while (name.size() > 2 && name[1] == u'-') {
        const QChar flag = name[0];
        modifiers.shift |= flag == u'S';
        modifiers.ctrl |= flag == u'C';
        modifiers.alt |= flag == u'A';
        modifiers.meta |= flag == u'M';
        name = name.mid(2);
    }
    const auto key = Keys.find(name);
    if (key == Keys.end())
        qFatal("unknown key %s", qPrintable(name));
    return controller.keyPress(key->second, modifiers);
}

void play(Field &field, const QString &events)
{
    MaskEditController &c = field.controller;
    for (const QString &event : events.split(u' ', Qt::SkipEmptyParts)) {
        const QString arg = event.section(u':', 1);
        if (event.startsWith(u'<')) {
            pressKey(c, event.mid(1, event.size() - 2));
        } else if (event == u"f:key") {
            c.focusIn(FocusCause::Keyboard);
        } else if (event == u"f:prog") {
            c.focusIn(FocusCause::Program);
        } else if (event == u"f:mouse") {
            c.focusIn(FocusCause::Mouse);
        } else if (event == u"f:touch") {
            c.focusIn(FocusCause::Touch);
        } else if (event.startsWith(u"tap:")) {
            c.pointerPress(PointerButton::Left, arg.toInt(), {}, Pointer::Touch);
        } else if (event == u"f:win") {
            c.focusIn(FocusCause::WindowActivated);
        } else if (event.startsWith(u"t:")) {
            for (const char32_t ch : QString(arg).replace(u'_', u' ').toUcs4())
                c.typeCharacter(ch);
        } else if (event.startsWith(u"press:")) {
            c.pointerPress(PointerButton::Left, arg.toInt(), {});
        } else if (event.startsWith(u"S-press:")) {
            c.pointerPress(PointerButton::Left, arg.toInt(), {.shift = true});
        } else if (event.startsWith(u"rpress:")) {
            c.pointerPress(PointerButton::Right, arg.toInt(), {});
        } else if (event.startsWith(u"move:")) {
            c.pointerMove(arg.toInt(), true);
        } else if (event.startsWith(u"hover:")) {
            c.pointerMove(arg.toInt(), false);
        } else if (event == u"release") {
            c.pointerRelease(PointerButton::Left);
        } else if (event == u"dbl") {
            c.doubleClick(PointerButton::Left);
        } else if (event.startsWith(u"drop:")) {
            c.drop(event.section(u':', 1, 1).toInt(), event.section(u':', 2).toStdString());
        } else if (event.startsWith(u"menu:")) {
            c.run(Commands.at(arg));
        } else if (event.startsWith(u"clip:")) {
            field.clipboard.contents = QString(arg).replace(u'_', u' ').toStdString();
        } else if (event.startsWith(u"set:")) {
            c.setText(arg.toStdString());
        } else {
            qFatal("unknown event %s", qPrintable(event));
        }
    }
}
}  // namespace

class TestMaskEditController : public QObject {
    Q_OBJECT

private slots:
    void events_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("clipboard");

        // Typing and the editing keys.
        QTest::newRow("4 then 2 over the selection") << "f:key t:42" << "42 " << 2 << 2 << 0 << "";
        QTest::newRow("letter over the selection blanks it") << "f:key t:a" << "   " << 0 << 0 << 1 << "";
        QTest::newRow("blank on one position is refused") << "f:key t:4_" << "4  " << 1 << 1 << 1 << "";
        QTest::newRow("inner blank stays") << "f:key t:1 <Right> t:2" << "1 2" << 3 << 3 << 0 << "";
        QTest::newRow("no fourth digit") << "f:key t:1234" << "123" << 3 << 3 << 1 << "";
        QTest::newRow("backspace blanks the position before the caret")
            << "f:key t:12 <Backspace>" << "1  " << 1 << 1 << 0 << "";
        QTest::newRow("Ctrl+Backspace too") << "f:key t:12 <C-Backspace>" << "1  " << 1 << 1 << 0 << "";
        QTest::newRow("backspace at the first position") << "f:key <Home> <Backspace>" << "000" << 0 << 0 << 0 << "";
        QTest::newRow("delete at the first position") << "f:key <Home> <Delete>" << " 00" << 0 << 0 << 0 << "";
        QTest::newRow("Esc restores") << "f:key t:7 <Esc>" << "000" << 0 << 3 << 0 << "";
        QTest::newRow("Ctrl+Z undoes like Esc") << "f:key t:7 <C-Z>" << "000" << 0 << 3 << 0 << "";
        QTest::newRow("Alt+Backspace undoes like Esc") << "f:key t:7 <A-Backspace>" << "000" << 0 << 3 << 0 << "";
        QTest::newRow("Ctrl+A, then a digit") << "f:key t:12 <C-A> t:9" << "9  " << 1 << 1 << 0 << "";
        QTest::newRow("Up and Down move nothing") << "f:key t:123 <Home> <Right> <Down> <S-Up> t:9"
                                                  << "193" << 2 << 2 << 0 << "";
        QTest::newRow("Shift+End extends from the caret's position")
            << "f:key t:5 <Home> <S-End>" << "5  " << 0 << 3 << 0 << "";

        // The clipboard keys: Ctrl+C/X/V and the Insert family.
        QTest::newRow("Ctrl+C copies") << "f:key <C-C>" << "000" << 0 << 3 << 0 << "000";
        QTest::newRow("Ctrl+Insert copies, without the trailing blanks")
            << "f:key t:5 <Home> <S-End> <C-Insert>" << "5  " << 0 << 3 << 0 << "5";
        QTest::newRow("copy with nothing selected keeps the clipboard")
            << "clip:8 f:key <End> <C-C>" << "000" << 3 << 3 << 0 << "8";
        QTest::newRow("Ctrl+X cuts") << "f:key <C-X>" << "   " << 0 << 0 << 0 << "000";
        QTest::newRow("Shift+Delete cuts") << "f:key <S-Delete>" << "   " << 0 << 0 << 0 << "000";
        QTest::newRow("Ctrl+V pastes") << "clip:42 f:key <C-V>" << "42 " << 2 << 2 << 0 << "42";
        QTest::newRow("Shift+Insert pastes") << "clip:42 f:key <S-Insert>" << "42 " << 2 << 2 << 0 << "42";
        QTest::newRow("Shift+Insert of letters is refused")
            << "clip:ab f:key <S-Insert>" << "000" << 0 << 3 << 1 << "ab";
        QTest::newRow("Shift+Insert past the last position is refused")
            << "clip:999 f:key t:5 <S-Insert>" << "5  " << 1 << 1 << 1 << "999";
        // What the field puts on the clipboard it takes back.
        QTest::newRow("cut, then paste, keeps the number")
            << "f:key t:42 <C-A> <C-X> <C-V>" << "42 " << 2 << 2 << 0 << "42";
        QTest::newRow("a copy with a leading blank pastes back")
            << "f:key t:15 <Home> <Delete> <C-A> <C-C> t:9 <C-A> <C-V>" << " 5 " << 2 << 2 << 0 << " 5";
        QTest::newRow("a copy of blanks leaves the clipboard")
            << "clip:7 f:key <Delete> <C-A> <C-C>" << "   " << 0 << 3 << 0 << "7";
        // Command (Meta) is Ctrl for every command of the field, as on a Mac.
        QTest::newRow("Command+A selects all") << "f:key t:12 <M-A> t:9" << "9  " << 1 << 1 << 0 << "";
        QTest::newRow("Command+Z undoes") << "f:key t:7 <M-Z>" << "000" << 0 << 3 << 0 << "";
        QTest::newRow("Command+C copies") << "f:key <M-C>" << "000" << 0 << 3 << 0 << "000";
        QTest::newRow("Command+X cuts") << "f:key <M-X>" << "   " << 0 << 0 << 0 << "000";
        QTest::newRow("Command+V pastes") << "clip:42 f:key <M-V>" << "42 " << 2 << 2 << 0 << "42";

        // The focus: by keyboard and program all is selected, by mouse the
        // press places the caret, with the window's return nothing changes
        // (unless it is the first focus).
        QTest::newRow("focus by program selects all") << "f:prog" << "000" << 0 << 3 << 0 << "";
        QTest::newRow("first focus with the window selects all") << "f:win" << "000" << 0 << 3 << 0 << "";
        QTest::newRow("focus back with the window keeps the caret") << "f:key t:5 f:win t:7" << "57 " << 2 << 2 << 0 << "";
        QTest::newRow("focus by program after the window's return selects all")
            << "f:key t:5 f:win f:prog t:7" << "7  " << 1 << 1 << 0 << "";
        QTest::newRow("focus by mouse keeps the press's caret") << "f:mouse press:3 t:5" << "000" << 3 << 3 << 1 << "";
        QTest::newRow("Esc after a mouse focus restores the text it found")
            << "f:key t:5 f:mouse press:1 t:7 <Esc>" << "5  " << 0 << 3 << 0 << "";
        QTest::newRow("a right press keeps the caret") << "f:key t:5 f:mouse rpress:3" << "5  " << 1 << 1 << 0 << "";
        // A finger: its tap selects the whole field, wherever it falls, and
        // drags nothing.
        QTest::newRow("a tap's focus selects all") << "f:touch t:527" << "527" << 3 << 3 << 0 << "";
        QTest::newRow("a tap past the text, then digits")
            << "f:key t:12 tap:3 t:527" << "527" << 3 << 3 << 0 << "";
        QTest::newRow("a tap and a slide") << "f:key tap:0 move:1 t:9" << "9  " << 1 << 1 << 0 << "";

        // The pointer.
        QTest::newRow("drag left to right") << "f:key press:0 move:1 move:2 move:3 release" << "000" << 0 << 3 << 0 << "";
        QTest::newRow("drag right to left, then type") << "f:key press:3 move:1 move:0 release t:7"
                                                       << "7  " << 1 << 1 << 0 << "";
        QTest::newRow("Shift+press extends from the anchor") << "f:key <End> S-press:1" << "000" << 3 << 1 << 0 << "";
        QTest::newRow("hovering keeps the selection")
            << "f:key <End> <S-Left> <S-Left> hover:0 hover:3 <S-Left>" << "000" << 3 << 0 << 0 << "";
        QTest::newRow("moving after the release selects nothing") << "f:key press:0 release move:3" << "000" << 0 << 0 << 0 << "";
        QTest::newRow("double click selects all") << "f:key press:1 dbl" << "000" << 0 << 3 << 0 << "";

        // Drops and the edit menu go through the mask like the keys.
        QTest::newRow("drop of a digit") << "f:key drop:0:4" << "400" << 1 << 1 << 0 << "";
        QTest::newRow("refused drop keeps the selection") << "f:key drop:1:ab" << "000" << 0 << 3 << 1 << "";
        QTest::newRow("drop too long for its place") << "f:key drop:1:123" << "000" << 0 << 3 << 1 << "";
        QTest::newRow("menu Undo") << "f:key t:7 menu:Undo" << "000" << 0 << 3 << 0 << "";
        QTest::newRow("menu Cut") << "f:key menu:Cut" << "   " << 0 << 0 << 0 << "000";
        QTest::newRow("menu Copy") << "f:key menu:Copy" << "000" << 0 << 3 << 0 << "000";
        QTest::newRow("menu Paste refused") << "clip:x f:key menu:Paste" << "000" << 0 << 3 << 1 << "x";
        QTest::newRow("menu Delete") << "f:key menu:Delete" << "   " << 0 << 0 << 0 << "";
        QTest::newRow("menu Select All") << "f:key t:1 menu:SelectAll" << "1  " << 0 << 3 << 0 << "";
    }
    void events()
    {
        QFETCH(QString, events);
        QFETCH(QString, shown);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(int, beeps);
        QFETCH(QString, clipboard);
        Field field;
        play(field, events);
        const MaskEditModel &model = field.controller.model();
        QCOMPARE(QString::fromStdString(model.displayText()), shown);
        QCOMPARE(model.anchor(), anchor);
        QCOMPARE(model.caret(), caret);
        QCOMPARE(int(field.sound.beeps.size()), beeps);
        for (unsigned type : field.sound.beeps)
            QCOMPARE(type, 0u);
        QCOMPARE(QString::fromStdString(field.clipboard.contents), clipboard);
    }

    // Pasted text from anywhere: only ASCII digits and blanks that fit.
    void pasteFollowsTheMask_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digits") << "42" << "42 " << 0;
        QTest::newRow("three digits") << "987" << "987" << 0;
        QTest::newRow("letters") << "ab" << "000" << 1;
        QTest::newRow("digits and a newline") << "4\n2" << "000" << 1;
        QTest::newRow("digits and a blank") << "4 2" << "4 2" << 0;
        QTest::newRow("a trailing blank") << "42 " << "42 " << 0;
        QTest::newRow("Arabic-Indic digits") << "٤٢" << "000" << 1;
        QTest::newRow("fullwidth digits") << "４２" << "000" << 1;
        QTest::newRow("four digits") << "1234" << "000" << 1;
        QTest::newRow("empty") << "" << "000" << 0;
    }
    void pasteFollowsTheMask()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        Field field;
        field.controller.focusIn(FocusCause::Keyboard);
        field.clipboard.contents = clipboard.toStdString();
        field.controller.keyPress(Key::V, {.ctrl = true});
        QCOMPARE(QString::fromStdString(field.controller.model().displayText()), shown);
        QCOMPARE(int(field.sound.beeps.size()), beeps);
    }

    // Which keys and characters are the field's, and which go on to the window.
    void keysForTheWindow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Enter") << "Enter" << false;
        QTest::newRow("F1") << "F1" << false;
        QTest::newRow("Alt+Left") << "A-Left" << false;
        QTest::newRow("Alt+A") << "A-A" << false;
        QTest::newRow("A alone types") << "A" << false;
        QTest::newRow("Ctrl+A") << "C-A" << true;
        QTest::newRow("Command+A") << "M-A" << true;
        QTest::newRow("Esc") << "Esc" << true;
        QTest::newRow("Down") << "Down" << true;
        QTest::newRow("Insert") << "Insert" << true;
        QTest::newRow("Alt+Backspace") << "A-Backspace" << true;
    }
    void keysForTheWindow()
    {
        QFETCH(QString, key);
        QFETCH(bool, taken);
        Field field;
        QCOMPARE(pressKey(field.controller, key), taken);
    }

    void charactersForTheWindow_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<bool>("meta");
        QTest::addColumn<bool>("taken");
        QTest::newRow("digit") << uint('5') << false << false << false << true;
        QTest::newRow("letter") << uint('a') << false << false << false << true;
        QTest::newRow("Enter's carriage return") << uint('\r') << false << false << false << false;
        QTest::newRow("Tab") << uint('\t') << false << false << false << false;
        QTest::newRow("Esc") << 0x1Bu << false << false << false << false;
        QTest::newRow("Ctrl+Backspace's DEL") << 0x7Fu << true << false << false << false;
        QTest::newRow("with Ctrl") << uint('a') << true << false << false << false;
        QTest::newRow("with Alt") << uint('a') << false << true << false << false;
        QTest::newRow("with Command") << uint('5') << false << false << true << false;
        QTest::newRow("with AltGr") << uint('5') << true << true << false << true;
    }
    void charactersForTheWindow()
    {
        QFETCH(uint, character);
        QFETCH(bool, ctrl);
        QFETCH(bool, alt);
        QFETCH(bool, meta);
        QFETCH(bool, taken);
        Field field;
        QCOMPARE(field.controller.typeCharacter(character, {.ctrl = ctrl, .alt = alt, .meta = meta}), taken);
        QCOMPARE(field.controller.model().displayText() != "000", taken && character == '5');
    }

    // The edit menu's commands are enabled by the field's state.
    void editMenu_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("all selected, empty clipboard") << "f:key" << "Cut Copy Delete SelectAll";
        QTest::newRow("after typing") << "f:key t:5" << "Undo Cut Copy Delete SelectAll";
        QTest::newRow("caret after the end, text on the clipboard") << "clip:1 f:key t:123" << "Undo Paste SelectAll";
        QTest::newRow("after an undo") << "f:key t:5 <C-Z>" << "Cut Copy Delete SelectAll";
    }
    void editMenu()
    {
        QFETCH(QString, events);
        QFETCH(QString, enabled);
        Field field;
        play(field, events);
        QStringList names;
        for (const EditCommand command : EditMenu) {
            for (const auto &[name, value] : Commands)
                if (value == command && field.controller.enabled(command))
                    names << name;
        }
        QCOMPARE(names.join(u' '), enabled);
    }

    // Where a pointer is in the field: the nearest boundary, and outside the
    // text the first or the last one, at any height.
    void positionAt_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("position");
        QTest::newRow("far left") << -500 << 0;
        QTest::newRow("left edge") << 3 << 0;
        QTest::newRow("nearer the first boundary") << 6 << 0;
        QTest::newRow("nearer the second") << 7 << 1;
        QTest::newRow("left half of the third character") << 18 << 2;
        QTest::newRow("after the text") << 40 << 3;
        QTest::newRow("far right") << 65535 << 3;
    }
    void positionAt()
    {
        QFETCH(int, x);
        QFETCH(int, position);
        QCOMPARE(MaskEditController::positionAt(x, {3, 10, 17, 24}), position);
    }
};

QTEST_MAIN(TestMaskEditController)
#include "tst_MaskEditController.moc"
