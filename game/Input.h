// The program's input, whatever toolkit it comes from: keys with their
// modifiers, typed characters, the pointer, focus changes and edit commands.
// A front end turns its toolkit's events into these and hands every one of
// them to the Application (Application.h), which decides what they mean.
#pragma once

#include <array>

// The keys the program tells apart; every other key is `Other`. Letters are
// the keys of the Latin layout's letters, whatever the active layout types.
enum class Key {
    Other,
    Enter,
    Tab,
    Escape,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Backspace,
    Delete,
    Insert,
    F10,
    Menu,  // the context-menu key
    A,
    C,
    V,
    X,
    Z,
};

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;  // a Mac keyboard's Command, the Windows key elsewhere
    bool operator==(const KeyModifiers &) const = default;
};

// What became of a key the program was handed.
enum class KeyResult {
    Passed,          // not the program's: the toolkit and the window system may have it
    Taken,           // done; the toolkit must do nothing more with it
    ClipboardEvent,  // a clipboard command that the view runs through its toolkit's
                     // clipboard event (see View::clipboardComesWithEvents)
};

// Why a control got the focus.
enum class FocusCause {
    Keyboard,         // Tab, Shift+Tab
    Program,          // the program moved it (after a guess, a restart)
    Mouse,            // a press of any button on it
    Touch,            // a finger's tap on it
    WindowActivated,  // its window became active again, or a menu or box over it closed
};

enum class PointerButton { Left, Right, Middle };
// What pressed: a mouse (or a pen), or a finger on a touch screen.
enum class Pointer { Mouse, Touch };

// The field's edit commands: from its edit menu, its keys, or the toolkit's
// own editing (another program, an accessibility client, a browser's menu).
enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll, Separator };
// The field's edit menu, in its order; `Separator` draws a line.
inline constexpr std::array<EditCommand, 8> EditMenu{
    EditCommand::Undo,  EditCommand::Separator, EditCommand::Cut,       EditCommand::Copy,
    EditCommand::Paste, EditCommand::Delete,    EditCommand::Separator, EditCommand::SelectAll};

// The number field's positions: a digit or a blank each.
inline constexpr int FieldPositions = 3;
// The field's position (0 to FieldPositions) nearest to the pointer's x, given
// the x of the boundaries between its positions (its left edge, after the
// first, the second and the third). A pointer left of the text is at the first
// position and one right of it after the last, whatever its height: a drag
// that leaves the field keeps selecting along the text.
int fieldPositionAt(int x, const std::array<int, FieldPositions + 1> &boundaries);

// A point in a form's client area, in the view's own pixels: the program
// hands it back to the view (where a menu opens) and never measures with it.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};
