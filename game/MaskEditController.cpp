#include "MaskEditController.h"

#include "AlertSound.h"

#include <cstdlib>

MaskEditController::MaskEditController(AlertSound &sound, Clipboard &clipboard)
    : sound_(sound), clipboard_(clipboard)
{
}

void MaskEditController::refuse()
{
    sound_.MessageBeep(AlertType::Default);
}

void MaskEditController::setText(std::string_view text)
{
    model_.setText(text);
}

std::optional<EditCommand> MaskEditController::clipboardCommand(Key key, KeyModifiers modifiers)
{
    const bool command = modifiers.ctrl || modifiers.meta;
    if (modifiers.alt)
        return std::nullopt;
    switch (key) {
    case Key::C: return command ? std::optional(EditCommand::Copy) : std::nullopt;
    case Key::X: return command ? std::optional(EditCommand::Cut) : std::nullopt;
    case Key::V: return command ? std::optional(EditCommand::Paste) : std::nullopt;
    case Key::Insert:
        if (modifiers.shift)
            return EditCommand::Paste;
        return command ? std::optional(EditCommand::Copy) : std::nullopt;
    case Key::Delete: return modifiers.shift ? std::optional(EditCommand::Cut) : std::nullopt;
    default: return std::nullopt;
    }
}

bool MaskEditController::keyPress(Key key, KeyModifiers modifiers)
{
    const bool shift = modifiers.shift;
    const bool command = modifiers.ctrl || modifiers.meta;
    if (modifiers.alt) {
        // Alt+Backspace is the older Undo key; every other Alt key is the window's.
        if (key == Key::Backspace && !command) {
            run(EditCommand::Undo);
            return true;
        }
        return false;
    }
    if (const std::optional<EditCommand> clipboardKey = clipboardCommand(key, modifiers)) {
        run(*clipboardKey);
        return true;
    }
    switch (key) {
    case Key::Left: model_.moveLeft(shift); return true;
    case Key::Right: model_.moveRight(shift); return true;
    case Key::Home: model_.moveHome(shift); return true;
    case Key::End: model_.moveEnd(shift); return true;
    case Key::Up:
    case Key::Down:
        return true;  // one line: nothing above or below
    case Key::Backspace: model_.backspace(); return true;
    case Key::Delete: model_.deleteSelection(); return true;
    case Key::Insert:
        return true;  // a bare Insert toggles nothing: every position is overwritten anyway
    case Key::Escape: model_.restore(); return true;
    case Key::A:
    case Key::Z:
        if (!command)
            return false;  // the letter types through typeCharacter
        if (key == Key::A)
            model_.selectAll();
        else
            run(EditCommand::Undo);
        return true;
    default:
        break;
    }
    return false;
}

bool MaskEditController::typeCharacter(char32_t c, KeyModifiers modifiers)
{
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    if (control || modifiers.ctrl != modifiers.alt || modifiers.meta)
        return false;
    if (!model_.typeChar(c))
        refuse();
    return true;
}

void MaskEditController::focusIn(FocusCause cause)
{
    const bool first = !focusedBefore_;
    focusedBefore_ = true;
    switch (cause) {
    case FocusCause::Mouse:
        model_.focusIn(false);  // the press places the caret
        break;
    case FocusCause::WindowActivated:
        // The focus only came back, unless the window is activated for the
        // first time and gives the field the focus as its first control.
        if (first)
            model_.focusIn(true);
        break;
    case FocusCause::Keyboard:
    case FocusCause::Program:
    case FocusCause::Touch:  // a tap readies the whole field for the digits to come
        model_.focusIn(true);
        break;
    }
}

void MaskEditController::pointerPress(PointerButton button, int position, KeyModifiers modifiers, Pointer pointer)
{
    // Only the left button selects; the right one opens the edit menu where
    // the caret is.
    if (button != PointerButton::Left)
        return;
    if (pointer == Pointer::Touch) {
        // A finger cannot aim at one of three small positions: its tap
        // readies the whole field, as the keyboard's focus does, and the
        // digits typed then replace the number wherever the tap fell.
        model_.selectAll();
        return;
    }
    if (modifiers.shift)
        model_.select(model_.anchor(), position);
    else
        model_.select(position, position);
    selecting_ = true;
}

void MaskEditController::pointerMove(int position, bool leftButtonHeld)
{
    // Only a drag with the button held changes the selection; hovering never does.
    if (!leftButtonHeld)
        selecting_ = false;
    if (selecting_)
        model_.select(model_.anchor(), position);
}

void MaskEditController::pointerRelease(PointerButton button)
{
    if (button == PointerButton::Left)
        selecting_ = false;
}

void MaskEditController::doubleClick(PointerButton button)
{
    if (button == PointerButton::Left)
        model_.selectAll();
}

int fieldPositionAt(int x, const std::array<int, FieldPositions + 1> &boundaries)
{
    return MaskEditController::positionAt(x, boundaries);
}

int MaskEditController::positionAt(int x, const std::array<int, MaskEditModel::Size + 1> &boundaries)
{
    int nearest = 0;
    for (int i = 1; i <= MaskEditModel::Size; ++i) {
        if (std::abs(x - boundaries[i]) < std::abs(x - boundaries[nearest]))
            nearest = i;
    }
    return nearest;
}

bool MaskEditController::paste(std::string_view text)
{
    // One rule for whatever comes from outside: only the ASCII digits and the
    // mask's blank fit it, so any other character (a byte of a longer UTF-8
    // sequence too) refuses the whole text.
    if (model_.paste(text))
        return true;
    refuse();
    return false;
}

bool MaskEditController::drop(int position, std::string_view text)
{
    const int anchor = model_.anchor(), caret = model_.caret();
    model_.select(position, position);
    if (paste(text))
        return true;
    model_.select(anchor, caret);
    return false;
}

void MaskEditController::copy()
{
    // The selected positions as the field reads its text back: without
    // trailing blanks, so that a copied number pastes anywhere it fits.
    std::string selected = model_.selectedText();
    selected.erase(selected.find_last_not_of(' ') + 1);
    if (!selected.empty())
        clipboard_.setText(selected);
}

void MaskEditController::cut()
{
    copy();
    model_.cut();
}

bool MaskEditController::enabled(EditCommand command) const
{
    switch (command) {
    case EditCommand::Undo: return model_.isModified();
    case EditCommand::Cut:
    case EditCommand::Copy:
    case EditCommand::Delete: return !model_.selectedText().empty();
    case EditCommand::Paste: return !clipboard_.text().empty();
    case EditCommand::SelectAll: return true;
    case EditCommand::Separator: return false;
    }
    return false;
}

void MaskEditController::run(EditCommand command)
{
    switch (command) {
    case EditCommand::Undo: model_.restore(); break;
    case EditCommand::Cut: cut(); break;
    case EditCommand::Copy: copy(); break;
    case EditCommand::Paste: paste(clipboard_.text()); break;
    case EditCommand::Delete: model_.deleteSelection(); break;
    case EditCommand::SelectAll: model_.selectAll(); break;
    case EditCommand::Separator: break;
    }
}
