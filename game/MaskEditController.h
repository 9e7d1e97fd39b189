// What the number field's events mean, whatever toolkit draws the field. A
// front end turns its toolkit's events into these calls (a key with its
// modifiers, a typed character, the pointer with its position already turned
// into a position of the field, a focus gain with its cause, a drop, the edit
// menu's commands) and then draws the model: its text, its selection and its
// caret. Every decision about them is made here; refused input sounds the
// default alert.
#pragma once

#include "MaskEditModel.h"

#include <array>
#include <string>
#include <string_view>

class AlertSound;

// The system clipboard's text, UTF-8.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string &text) = 0;
};

// The keys the field may take; every other key is `Other`. Letters are the
// keys of the Latin layout's letters, whatever the active layout types.
enum class FieldKey { Other, Left, Right, Up, Down, Home, End, Backspace, Delete, Insert, Escape, A, C, V, X, Z };

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Why the field got the focus.
enum class FocusCause {
    Keyboard,         // Tab, Shift+Tab
    Program,          // the program moved it (after a guess, a restart)
    Mouse,            // a press of any button on the field
    WindowActivated,  // its window became active again, or a menu or box over it closed
};

enum class PointerButton { Left, Right, Middle };

// The field's edit menu, in its order; `Separator` draws a line.
enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll, Separator };
inline constexpr std::array<EditCommand, 8> EditMenu{
    EditCommand::Undo,  EditCommand::Separator, EditCommand::Cut,       EditCommand::Copy,
    EditCommand::Paste, EditCommand::Delete,    EditCommand::Separator, EditCommand::SelectAll};

class MaskEditController {
public:
    MaskEditController(AlertSound &sound, Clipboard &clipboard);

    const MaskEditModel &model() const { return model_; }

    // Text set by the program; it becomes the text Esc restores.
    void setText(std::string_view text);
    // A selection set from outside the field's own input (an accessibility
    // client, another program's message).
    void select(int anchor, int caret) { model_.select(anchor, caret); }

    // A key went down. True when it is the field's; false leaves it to the
    // window (Enter, Tab, function keys and the like).
    bool keyPress(FieldKey key, KeyModifiers modifiers);
    // A character the key typed (after the keyboard layout and any input
    // method). True when it is the field's: control characters and characters
    // typed with Ctrl or Alt (but not both: AltGr) are not text and belong to
    // the window.
    bool typeCharacter(char32_t c, KeyModifiers modifiers = {});

    void focusIn(FocusCause cause);

    // The pointer, at a position of the field (0..3, see positionAt).
    void pointerPress(PointerButton button, int position, KeyModifiers modifiers);
    void pointerMove(int position, bool leftButtonHeld);
    void pointerRelease(PointerButton button);
    void doubleClick(PointerButton button);
    // The field's position nearest to the pointer's x, given the x of the
    // four boundaries between the positions (left edge, after the first,
    // second and third). A pointer left of the text is at the first position
    // and one right of it after the last, whatever its height: a drag that
    // leaves the field keeps selecting along the text.
    static int positionAt(int x, const std::array<int, MaskEditModel::Size + 1> &boundaries);

    // Text dropped at a position; true when taken. A refused drop keeps the
    // selection as it was, so that the source keeps its text.
    bool drop(int position, std::string_view text);

    bool enabled(EditCommand command) const;
    void run(EditCommand command);

private:
    void refuse();
    bool paste(std::string_view text);
    void copy();
    void cut();

    MaskEditModel model_;
    AlertSound &sound_;
    Clipboard &clipboard_;
    bool focusedBefore_ = false;
    bool selecting_ = false;  // the left button went down in the field
};
