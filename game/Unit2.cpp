#include "Unit2.h"

#include "Application.h"

TForm2::TForm2(Application &application)
    : Form(application, Forms::Form2), Label2(control("Label2")), Label3(control("Label3"))
{
}

void TForm2::Label2Click()
{
    application().openAddress(Forms::linkAddress(Label2));
}

void TForm2::Label3Click()
{
    application().openAddress(Forms::linkAddress(Label3));
}

void TForm2::FormMouseDown()
{
    Close();
}

void TForm2::FormKeyDown(Key key)
{
    if (key == Key::Escape)
        Close();
}

KeyResult TForm2::keyDown(Key key, KeyModifiers modifiers)
{
    const bool command = modifiers.ctrl || modifiers.alt || modifiers.meta;
    if (key == Key::Tab && !command) {
        Form::setFocus(nextInTabOrder(focused(), !modifiers.shift), FocusCause::Keyboard);
        return KeyResult::Taken;
    }
    if (key == Key::Enter && !command && !modifiers.shift && focused()) {
        clicked(*focused());
        return KeyResult::Taken;
    }
    application().handle([this, key] { FormKeyDown(key); });
    return key == Key::Escape ? KeyResult::Taken : KeyResult::Passed;
}

void TForm2::pointerPressed(const Forms::Control *on, PointerButton, Point, KeyModifiers, int, Pointer)
{
    // Any button pressed on the bare ground closes the form; a press on one
    // of its controls (a label, the portrait, the inside of its frame) stays
    // with that control.
    if (!on)
        application().handle([this] { FormMouseDown(); });
}

void TForm2::clicked(const Forms::Control &control)
{
    if (&control == &Label2)
        application().handle([this] { Label2Click(); });
    else if (&control == &Label3)
        application().handle([this] { Label3Click(); });
}
