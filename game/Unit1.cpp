#include "Unit1.h"

#include "Application.h"
#include "Texts.h"
#include "Unit2.h"
#include "View.h"

TForm1::TForm1(Application &application, AlertSound &sound, const Clock &clock, Clipboard &clipboard,
               NumberSource &numbers)
    : Form(application, Forms::Form1),
      Label4(control("Label4")),
      Label3(control("Label3")),
      Label2(control("Label2")),
      Label1(control("Label1")),
      Bevel1(control("Bevel1")),
      MaskEdit1(control("MaskEdit1")),
      BitBtn1(control("BitBtn1")),
      BitBtn2(control("BitBtn2")),
      BitBtn3(control("BitBtn3")),
      rules_(game_, *this, sound, clock, numbers),
      field_(sound, clipboard)
{
    field_.setText(MaskEdit1.caption);
}

void TForm1::FormCreate()
{
    rules_.resetCounter();
}

void TForm1::FormActivate()
{
    rules_.drawHiddenNumber();
}

void TForm1::BitBtn1Click()
{
    rules_.evaluate();
}

void TForm1::BitBtn2Click()
{
    rules_.restart();
    // The restart button that had the focus is gone: the field takes it (by
    // the program, so all is selected) for the next guess.
    Form::setFocus(&MaskEdit1, FocusCause::Program);
}

void TForm1::BitBtn3Click()
{
    Close();
}

void TForm1::N1Click()
{
    // A hidden About form is shown, a minimized one restored; either comes
    // to the front and becomes the active form.
    if (TForm2 *about = application().form2())
        about->Show();
}

std::string TForm1::counterAnnouncement() const
{
    return caption(Label3) + ' ' + caption(Label4);
}

std::string TForm1::announcement() const
{
    std::string text = caption(Label2);
    if (isShown(Label1))
        text += ' ' + caption(Label1);
    return text + ' ' + counterAnnouncement();
}

KeyResult TForm1::keyDown(Key key, KeyModifiers modifiers)
{
    const Forms::Control *focus = focused();
    const bool onButton = focus && focus->kind == Forms::Kind::Button;
    if (focus == &MaskEdit1) {
        if (view().clipboardComesWithEvents() && MaskEditController::clipboardCommand(key, modifiers))
            return KeyResult::ClipboardEvent;
        if (field_.keyPress(key, modifiers)) {
            showField();
            return KeyResult::Taken;
        }
    }
    const bool plain = !modifiers.shift && !modifiers.ctrl && !modifiers.alt && !modifiers.meta;
    const bool shiftOnly = modifiers.shift && !modifiers.ctrl && !modifiers.alt && !modifiers.meta;
    switch (key) {
    case Key::Menu:
    case Key::F10:
        // The menu key and Shift+F10 open the menu of the focused control.
        if (key == Key::Menu || shiftOnly) {
            openMenu(focus, focus, {});
            return KeyResult::Taken;
        }
        break;
    case Key::Enter:
        // The focused button, else the first default button, which is always
        // the guess button, also while the restart button covers it.
        if (plain) {
            if (const Forms::Control *button = onButton ? focus : firstDefaultButton())
                clicked(*button);
            return KeyResult::Taken;
        }
        break;
    case Key::Tab:
        if (!modifiers.ctrl && !modifiers.alt && !modifiers.meta) {
            Form::setFocus(nextInTabOrder(focus, !modifiers.shift), FocusCause::Keyboard);
            return KeyResult::Taken;
        }
        break;
    case Key::Space:
        if (onButton && !modifiers.ctrl && !modifiers.alt && !modifiers.meta) {
            clicked(*focus);
            return KeyResult::Taken;
        }
        break;
    default:
        // Esc does nothing: the form has no cancel button.
        break;
    }
    return KeyResult::Passed;
}

bool TForm1::characterTyped(char32_t character, KeyModifiers modifiers)
{
    if (focused() != &MaskEdit1)
        return false;
    const bool taken = field_.typeCharacter(character, modifiers);
    showField();
    return taken;
}

void TForm1::pointerPressed(const Forms::Control *on, PointerButton button, Point, KeyModifiers modifiers,
                            int fieldPosition, Pointer pointer)
{
    if (on == &MaskEdit1) {
        // Any button gives the field the focus, keeping the caret where the
        // press puts it (the right one leaves it where it was); a finger's tap
        // selects it all (MaskEditController::pointerPress).
        if (focused() != &MaskEdit1)
            Form::setFocus(&MaskEdit1, pointer == Pointer::Touch ? FocusCause::Touch : FocusCause::Mouse);
        field_.pointerPress(button, fieldPosition, modifiers, pointer);
        showField();
        return;
    }
    if (on && on->kind == Forms::Kind::Button && isShown(*on) && button == PointerButton::Left && focused() != on)
        Form::setFocus(on, FocusCause::Mouse);
}

void TForm1::contextMenuRequested(const Forms::Control *on, Point at)
{
    // The field's edit menu in the field, the author menu anywhere else on
    // the form, where the pointer is.
    openMenu(nullptr, on, at);
}

void TForm1::clicked(const Forms::Control &control)
{
    if (!isShown(control))
        return;
    if (&control == &BitBtn1) {
        if (application().handle([this] { BitBtn1Click(); }))
            view().announce(announcement());
    } else if (&control == &BitBtn2) {
        if (application().handle([this] { BitBtn2Click(); }))
            view().announce(announcement());
    } else if (&control == &BitBtn3) {
        application().handle([this] { BitBtn3Click(); });
    }
}

void TForm1::menuChosen(MenuCommand command)
{
    switch (command) {
    case MenuCommand::N1: application().handle([this] { N1Click(); }); return;
    case MenuCommand::Undo: fieldCommand(EditCommand::Undo); return;
    case MenuCommand::Cut: clipboardCommand(EditCommand::Cut); return;
    case MenuCommand::Copy: clipboardCommand(EditCommand::Copy); return;
    case MenuCommand::Paste: clipboardCommand(EditCommand::Paste); return;
    case MenuCommand::Delete: fieldCommand(EditCommand::Delete); return;
    case MenuCommand::SelectAll: fieldCommand(EditCommand::SelectAll); return;
    }
}

void TForm1::openMenu(const Forms::Control *below, const Forms::Control *on, Point at)
{
    Menu menu;
    menu.form = &description();
    menu.below = below;
    menu.at = at;
    if (on == &MaskEdit1) {
        // The field's edit menu, in the toolkit's own words.
        bool separator = false;
        for (const EditCommand command : EditMenu) {
            if (command == EditCommand::Separator) {
                separator = true;
                continue;
            }
            const MenuCommand item = command == EditCommand::Undo    ? MenuCommand::Undo
                                     : command == EditCommand::Cut   ? MenuCommand::Cut
                                     : command == EditCommand::Copy  ? MenuCommand::Copy
                                     : command == EditCommand::Paste ? MenuCommand::Paste
                                     : command == EditCommand::Delete ? MenuCommand::Delete
                                                                      : MenuCommand::SelectAll;
            // A clipboard reached only through the toolkit's events shows
            // its text only to a paste: Paste is offered whatever it holds.
            const bool enabled = command == EditCommand::Paste && view().clipboardComesWithEvents()
                                     ? true
                                     : field_.enabled(command);
            menu.items.push_back({item, std::string(), enabled, separator});
            separator = false;
        }
    } else {
        menu.items.push_back({MenuCommand::N1, localized(Forms::N1Caption)});
    }
    view().showMenu(menu);
}

void TForm1::focusArrived(const Forms::Control *control, FocusCause cause)
{
    Form::focusArrived(control, cause);
    if (control == &MaskEdit1) {
        field_.focusIn(cause);
        showField();
    }
}

void TForm1::showField()
{
    view().showField(field_.model());
}

void TForm1::fieldPointerMove(int position, bool leftButtonHeld)
{
    field_.pointerMove(position, leftButtonHeld);
    showField();
}

void TForm1::fieldPointerRelease(PointerButton button)
{
    field_.pointerRelease(button);
}

void TForm1::fieldDoubleClick(PointerButton button)
{
    field_.doubleClick(button);
    showField();
}

bool TForm1::fieldDrop(int position, std::string_view text)
{
    const bool taken = field_.drop(position, text);
    showField();
    return taken;
}

void TForm1::clipboardCommand(EditCommand command)
{
    // Where the clipboard is reached only through the toolkit's clipboard
    // events, the toolkit runs the command and hands it back (editCommand).
    if (view().clipboardComesWithEvents())
        view().runClipboardCommand(command);
    else
        fieldCommand(command);
}

void TForm1::fieldCommand(EditCommand command)
{
    field_.run(command);
    showField();
}

void TForm1::fieldSelect(int anchor, int caret)
{
    field_.select(anchor, caret);
    showField();
}

void TForm1::fieldSetText(std::string_view text)
{
    field_.setText(text);
    showField();
}

const Forms::Control &TForm1::designed(Control control) const
{
    switch (control) {
    case Control::Label1: return Label1;
    case Control::Label2: return Label2;
    case Control::Label4: return Label4;
    case Control::MaskEdit1: return MaskEdit1;
    case Control::BitBtn1: return BitBtn1;
    case Control::BitBtn2: return BitBtn2;
    case Control::BitBtn3: return BitBtn3;
    }
    return Label2;
}

void TForm1::setCaption(Control control, const std::string &caption)
{
    Form::setCaption(designed(control), caption);
}

void TForm1::setControlVisible(Control control, bool visible)
{
    setShown(designed(control), visible);
}

std::string TForm1::fieldText() const
{
    return field_.model().text();
}

void TForm1::setFieldText(const std::string &text)
{
    fieldSetText(text);
}

void TForm1::focusField()
{
    Form::setFocus(&MaskEdit1, FocusCause::Program);
}
