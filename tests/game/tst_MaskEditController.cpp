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
#include "Check.h"
#include "EventText.h"
#include "FakeServices.h"
#include "MaskEditController.h"

#include <map>
#include <string>

namespace {
using namespace EventText;

struct Field {
    FakeSound sound;
    FakeClipboard clipboard;
    MaskEditController controller{sound, clipboard};
    Field() { controller.setText("000"); }
};

const std::map<std::string, Key> Keys{
    {"Left", Key::Left},   {"Right", Key::Right},         {"Up", Key::Up},
    {"Down", Key::Down},   {"Home", Key::Home},           {"End", Key::End},
    {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Insert", Key::Insert},
    {"Esc", Key::Escape},  {"A", Key::A},                 {"C", Key::C},
    {"V", Key::V},         {"X", Key::X},                 {"Z", Key::Z},
    {"F1", Key::Other},    {"Enter", Key::Other},
};

const std::map<std::string, EditCommand> Commands{
    {"Undo", EditCommand::Undo},   {"Cut", EditCommand::Cut},       {"Copy", EditCommand::Copy},
    {"Paste", EditCommand::Paste}, {"Delete", EditCommand::Delete}, {"SelectAll", EditCommand::SelectAll},
};

// A key written as <S-C-A-M-Name>; returns whether the field took it.
bool pressKey(MaskEditController &controller, std::string name)
{
    KeyModifiers modifiers;
    while (name.size() > 2 && name[1] == '-') {
        const char flag = name[0];
        modifiers.shift |= flag == 'S';
        modifiers.ctrl |= flag == 'C';
        modifiers.alt |= flag == 'A';
        modifiers.meta |= flag == 'M';
        name = name.substr(2);
    }
    const auto key = Keys.find(name);
    if (key == Keys.end()) {
        FAIL_CHECK("unknown key ", name);
        return false;
    }
    return controller.keyPress(key->second, modifiers);
}

// A text of a row, its '_' standing for a blank.
std::string blanked(std::string text)
{
    for (char &c : text) {
        if (c == '_')
            c = ' ';
    }
    return text;
}

void play(Field &field, const std::string &events)
{
    MaskEditController &c = field.controller;
    for (const std::string &event : words(events)) {
        const std::string arg = from(event, 1);
        if (event.starts_with('<')) {
            pressKey(c, event.substr(1, event.size() - 2));
        } else if (event == "f:key") {
            c.focusIn(FocusCause::Keyboard);
        } else if (event == "f:prog") {
            c.focusIn(FocusCause::Program);
        } else if (event == "f:mouse") {
            c.focusIn(FocusCause::Mouse);
        } else if (event == "f:touch") {
            c.focusIn(FocusCause::Touch);
        } else if (event.starts_with("tap:")) {
            c.pointerPress(PointerButton::Left, number(arg), {}, Pointer::Touch);
        } else if (event == "f:win") {
            c.focusIn(FocusCause::WindowActivated);
        } else if (event.starts_with("t:")) {
            for (const char32_t ch : characters(blanked(arg)))
                c.typeCharacter(ch);
        } else if (event.starts_with("press:")) {
            c.pointerPress(PointerButton::Left, number(arg), {});
        } else if (event.starts_with("S-press:")) {
            c.pointerPress(PointerButton::Left, number(arg), {.shift = true});
        } else if (event.starts_with("rpress:")) {
            c.pointerPress(PointerButton::Right, number(arg), {});
        } else if (event.starts_with("move:")) {
            c.pointerMove(number(arg), true);
        } else if (event.starts_with("hover:")) {
            c.pointerMove(number(arg), false);
        } else if (event == "release") {
            c.pointerRelease(PointerButton::Left);
        } else if (event == "dbl") {
            c.doubleClick(PointerButton::Left);
        } else if (event.starts_with("drop:")) {
            c.drop(number(part(event, 1)), from(event, 2));
        } else if (event.starts_with("menu:")) {
            const auto command = Commands.find(arg);
            if (command != Commands.end())
                c.run(command->second);
            else
                FAIL_CHECK("unknown command ", arg);
        } else if (event.starts_with("clip:")) {
            field.clipboard.contents = blanked(arg);
        } else if (event.starts_with("set:")) {
            c.setText(arg);
        } else {
            FAIL_CHECK("unknown event ", event);
        }
    }
}
}  // namespace

TEST_CASE("events")
{
    struct Row {
        std::string name;
        std::string events, shown;
        int anchor, caret, beeps;
        std::string clipboard;
    };
    const Row rows[] = {
        // Typing and the editing keys.
        {"4 then 2 over the selection", "f:key t:42", "42 ", 2, 2, 0, ""},
        {"letter over the selection blanks it", "f:key t:a", "   ", 0, 0, 1, ""},
        {"blank on one position is refused", "f:key t:4_", "4  ", 1, 1, 1, ""},
        {"inner blank stays", "f:key t:1 <Right> t:2", "1 2", 3, 3, 0, ""},
        {"no fourth digit", "f:key t:1234", "123", 3, 3, 1, ""},
        {"backspace blanks the position before the caret", "f:key t:12 <Backspace>", "1  ", 1, 1, 0, ""},
        {"Ctrl+Backspace too", "f:key t:12 <C-Backspace>", "1  ", 1, 1, 0, ""},
        {"backspace at the first position", "f:key <Home> <Backspace>", "000", 0, 0, 0, ""},
        {"delete at the first position", "f:key <Home> <Delete>", " 00", 0, 0, 0, ""},
        {"Esc restores", "f:key t:7 <Esc>", "000", 0, 3, 0, ""},
        {"Ctrl+Z undoes like Esc", "f:key t:7 <C-Z>", "000", 0, 3, 0, ""},
        {"Alt+Backspace undoes like Esc", "f:key t:7 <A-Backspace>", "000", 0, 3, 0, ""},
        {"Ctrl+A, then a digit", "f:key t:12 <C-A> t:9", "9  ", 1, 1, 0, ""},
        {"Up and Down move nothing", "f:key t:123 <Home> <Right> <Down> <S-Up> t:9", "193", 2, 2, 0, ""},
        {"Shift+End extends from the caret's position", "f:key t:5 <Home> <S-End>", "5  ", 0, 3, 0, ""},
        // The clipboard keys: Ctrl+C/X/V and the Insert family.
        {"Ctrl+C copies", "f:key <C-C>", "000", 0, 3, 0, "000"},
        {"Ctrl+Insert copies, without the trailing blanks", "f:key t:5 <Home> <S-End> <C-Insert>", "5  ", 0, 3, 0, "5"},
        {"copy with nothing selected keeps the clipboard", "clip:8 f:key <End> <C-C>", "000", 3, 3, 0, "8"},
        {"Ctrl+X cuts", "f:key <C-X>", "   ", 0, 0, 0, "000"},
        {"Shift+Delete cuts", "f:key <S-Delete>", "   ", 0, 0, 0, "000"},
        {"Ctrl+V pastes", "clip:42 f:key <C-V>", "42 ", 2, 2, 0, "42"},
        {"Shift+Insert pastes", "clip:42 f:key <S-Insert>", "42 ", 2, 2, 0, "42"},
        {"Shift+Insert of letters is refused", "clip:ab f:key <S-Insert>", "000", 0, 3, 1, "ab"},
        {"Shift+Insert past the last position is refused", "clip:999 f:key t:5 <S-Insert>", "5  ", 1, 1, 1, "999"},
        // What the field puts on the clipboard it takes back.
        {"cut, then paste, keeps the number", "f:key t:42 <C-A> <C-X> <C-V>", "42 ", 2, 2, 0, "42"},
        {"a copy with a leading blank pastes back", "f:key t:15 <Home> <Delete> <C-A> <C-C> t:9 <C-A> <C-V>", " 5 ", 2, 2, 0, " 5"},
        {"a copy of blanks leaves the clipboard", "clip:7 f:key <Delete> <C-A> <C-C>", "   ", 0, 3, 0, "7"},
        // Command (Meta) is Ctrl for every command of the field, as on a Mac.
        {"Command+A selects all", "f:key t:12 <M-A> t:9", "9  ", 1, 1, 0, ""},
        {"Command+Z undoes", "f:key t:7 <M-Z>", "000", 0, 3, 0, ""},
        {"Command+C copies", "f:key <M-C>", "000", 0, 3, 0, "000"},
        {"Command+X cuts", "f:key <M-X>", "   ", 0, 0, 0, "000"},
        {"Command+V pastes", "clip:42 f:key <M-V>", "42 ", 2, 2, 0, "42"},
        // The focus: by keyboard and program all is selected, by mouse the
        // press places the caret, with the window's return nothing changes
        // (unless it is the first focus).
        {"focus by program selects all", "f:prog", "000", 0, 3, 0, ""},
        {"first focus with the window selects all", "f:win", "000", 0, 3, 0, ""},
        {"focus back with the window keeps the caret", "f:key t:5 f:win t:7", "57 ", 2, 2, 0, ""},
        {"focus by program after the window's return selects all", "f:key t:5 f:win f:prog t:7", "7  ", 1, 1, 0, ""},
        {"focus by mouse keeps the press's caret", "f:mouse press:3 t:5", "000", 3, 3, 1, ""},
        {"Esc after a mouse focus restores the text it found", "f:key t:5 f:mouse press:1 t:7 <Esc>", "5  ", 0, 3, 0, ""},
        {"a right press keeps the caret", "f:key t:5 f:mouse rpress:3", "5  ", 1, 1, 0, ""},
        // A finger: its tap selects the whole field, wherever it falls, and
        // drags nothing.
        {"a tap's focus selects all", "f:touch t:527", "527", 3, 3, 0, ""},
        {"a tap past the text, then digits", "f:key t:12 tap:3 t:527", "527", 3, 3, 0, ""},
        {"a tap and a slide", "f:key tap:0 move:1 t:9", "9  ", 1, 1, 0, ""},
        // The pointer.
        {"drag left to right", "f:key press:0 move:1 move:2 move:3 release", "000", 0, 3, 0, ""},
        {"drag right to left, then type", "f:key press:3 move:1 move:0 release t:7", "7  ", 1, 1, 0, ""},
        {"Shift+press extends from the anchor", "f:key <End> S-press:1", "000", 3, 1, 0, ""},
        {"hovering keeps the selection", "f:key <End> <S-Left> <S-Left> hover:0 hover:3 <S-Left>", "000", 3, 0, 0, ""},
        {"moving after the release selects nothing", "f:key press:0 release move:3", "000", 0, 0, 0, ""},
        {"double click selects all", "f:key press:1 dbl", "000", 0, 3, 0, ""},
        // Drops and the edit menu go through the mask like the keys.
        {"drop of a digit", "f:key drop:0:4", "400", 1, 1, 0, ""},
        {"refused drop keeps the selection", "f:key drop:1:ab", "000", 0, 3, 1, ""},
        {"drop too long for its place", "f:key drop:1:123", "000", 0, 3, 1, ""},
        {"menu Undo", "f:key t:7 menu:Undo", "000", 0, 3, 0, ""},
        {"menu Cut", "f:key menu:Cut", "   ", 0, 0, 0, "000"},
        {"menu Copy", "f:key menu:Copy", "000", 0, 3, 0, "000"},
        {"menu Paste refused", "clip:x f:key menu:Paste", "000", 0, 3, 1, "x"},
        {"menu Delete", "f:key menu:Delete", "   ", 0, 0, 0, ""},
        {"menu Select All", "f:key t:1 menu:SelectAll", "1  ", 0, 3, 0, ""},

    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Field field;
        play(field, row.events);
        const MaskEditModel &model = field.controller.model();
        CHECK(model.displayText() == row.shown);
        CHECK(model.anchor() == row.anchor);
        CHECK(model.caret() == row.caret);
        CHECK(int(field.sound.beeps.size()) == row.beeps);
        for (unsigned type : field.sound.beeps)
            CHECK(type == 0u);
        CHECK(field.clipboard.contents == row.clipboard);
    }
}

// Pasted text from anywhere: only ASCII digits and blanks that fit.
TEST_CASE("a paste follows the mask")
{
    struct Row {
        std::string name;
        std::string clipboard, shown;
        int beeps;
    };
    const Row rows[] = {
        {"digits", "42", "42 ", 0},
        {"three digits", "987", "987", 0},
        {"letters", "ab", "000", 1},
        {"digits and a newline", "4\n2", "000", 1},
        {"digits and a blank", "4 2", "4 2", 0},
        {"a trailing blank", "42 ", "42 ", 0},
        {"Arabic-Indic digits", "٤٢", "000", 1},
        {"fullwidth digits", "４２", "000", 1},
        {"four digits", "1234", "000", 1},
        {"empty", "", "000", 0},

    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Field field;
        field.controller.focusIn(FocusCause::Keyboard);
        field.clipboard.contents = row.clipboard;
        field.controller.keyPress(Key::V, {.ctrl = true});
        CHECK(field.controller.model().displayText() == row.shown);
        CHECK(int(field.sound.beeps.size()) == row.beeps);
    }
}

// Which keys and characters are the field's, and which go on to the window.
TEST_CASE("keys for the window")
{
    struct Row {
        std::string name;
        std::string key;
        bool taken;
    };
    const Row rows[] = {
        {"Enter", "Enter", false},
        {"F1", "F1", false},
        {"Alt+Left", "A-Left", false},
        {"Alt+A", "A-A", false},
        {"A alone types", "A", false},
        {"Ctrl+A", "C-A", true},
        {"Command+A", "M-A", true},
        {"Esc", "Esc", true},
        {"Down", "Down", true},
        {"Insert", "Insert", true},
        {"Alt+Backspace", "A-Backspace", true},

    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Field field;
        CHECK(pressKey(field.controller, row.key) == row.taken);
    }
}

TEST_CASE("characters for the window")
{
    struct Row {
        std::string name;
        char32_t character;
        bool ctrl, alt, meta, taken;
    };
    const Row rows[] = {
        {"digit", char32_t('5'), false, false, false, true},
        {"letter", char32_t('a'), false, false, false, true},
        {"Enter's carriage return", char32_t('\r'), false, false, false, false},
        {"Tab", char32_t('\t'), false, false, false, false},
        {"Esc", U'\x1B', false, false, false, false},
        {"Ctrl+Backspace's DEL", U'\x7F', true, false, false, false},
        {"with Ctrl", char32_t('a'), true, false, false, false},
        {"with Alt", char32_t('a'), false, true, false, false},
        {"with Command", char32_t('5'), false, false, true, false},
        {"with AltGr", char32_t('5'), true, true, false, true},
        // The edges of the control characters, which the field leaves to the window.
        {"the last C0 control", U'\x1F', false, false, false, false},
        {"a blank, refused with a sound", U' ', false, false, false, true},
        {"DEL", U'\x7F', false, false, false, false},
        {"the last C1 control", U'\x9F', false, false, false, false},
        {"a no-break space, refused with a sound", U'\xA0', false, false, false, true},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Field field;
        CHECK(field.controller.typeCharacter(row.character, {.ctrl = row.ctrl, .alt = row.alt, .meta = row.meta})
              == row.taken);
        CHECK((field.controller.model().displayText() != "000") == (row.taken && row.character == '5'));
    }
}

// The edit menu's commands are enabled by the field's state.
TEST_CASE("the edit menu")
{
    struct Row {
        std::string name;
        std::string events, enabled;
    };
    const Row rows[] = {
        {"all selected, empty clipboard", "f:key", "Cut Copy Delete SelectAll"},
        {"after typing", "f:key t:5", "Undo Cut Copy Delete SelectAll"},
        {"caret after the end, text on the clipboard", "clip:1 f:key t:123", "Undo Paste SelectAll"},
        {"after an undo", "f:key t:5 <C-Z>", "Cut Copy Delete SelectAll"},

    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Field field;
        play(field, row.events);
        std::string names;
        for (const EditCommand command : EditMenu) {
            for (const auto &[name, value] : Commands) {
                if (value == command && field.controller.enabled(command))
                    names += (names.empty() ? "" : " ") + name;
            }
        }
        CHECK(names == row.enabled);
    }
}

// Where a pointer is in the field: the nearest boundary, and outside the
// text the first or the last one, at any height.
TEST_CASE("the position at a point")
{
    struct Row {
        std::string name;
        int x, position;
    };
    const Row rows[] = {
        {"far left", -500, 0},
        {"left edge", 3, 0},
        {"nearer the first boundary", 6, 0},
        {"nearer the second", 7, 1},
        {"left half of the third character", 18, 2},
        {"after the text", 40, 3},
        {"far right", 65535, 3},

    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        CHECK(MaskEditController::positionAt(row.x, {3, 10, 17, 24}) == row.position);
    }
}
