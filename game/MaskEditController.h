// What the number field's events mean, whatever toolkit draws the field. The
// main form (TForm1, Unit1.cpp) hands it the field's share of the input the
// Application receives from a front end (a key with its modifiers, a typed
// character, the pointer with its position already turned into a position of
// the field, a focus gain with its cause, a drop, the edit menu's commands),
// and the view then draws the model: its text, its selection and its caret.
// Every decision about them is made here; refused input sounds the default
// alert.
#pragma once

#include "Clipboard.h"
#include "Input.h"
#include "MaskEditModel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class AlertSound;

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
    // window (Enter, Tab, function keys and the like). Command (Meta) acts as
    // Ctrl for the field's commands, as on a Mac keyboard.
    bool keyPress(Key key, KeyModifiers modifiers);
    // The clipboard command a key gives in the field (Ctrl+C, Shift+Insert,
    // Shift+Delete ...), if any.
    static std::optional<EditCommand> clipboardCommand(Key key, KeyModifiers modifiers);
    // A character the key typed (after the keyboard layout and any input
    // method). True when it is the field's: control characters and characters
    // typed with Ctrl, Alt (but not both: AltGr) or Command are not text and
    // belong to the window.
    bool typeCharacter(char32_t c, KeyModifiers modifiers = {});

    void focusIn(FocusCause cause);

    // The pointer, at a position of the field (0..3, see positionAt). A
    // finger's tap selects the whole field, and drags no selection.
    void pointerPress(PointerButton button, int position, KeyModifiers modifiers, Pointer pointer = Pointer::Mouse);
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
