#include "Application.h"

#include "AuthorAddress.h"
#include "Forms.h"
#include "NumberSource.h"
#include "Texts.h"
#include "Unit1.h"
#include "Unit2.h"
#include "View.h"

// The platform's services the rules and the field use, as the view gives them.
class Application::Services : public AlertSound, public Clock, public Clipboard {
public:
    explicit Services(View &view) : view_(view) {}
    void MessageBeep(AlertType type) override { view_.playAlert(type); }
    TimeOfDay utcTimeOfDay() const override { return view_.utcTimeOfDay(); }
    std::string text() const override { return view_.clipboardText(); }
    void setText(const std::string &text) override { view_.setClipboardText(text); }

private:
    View &view_;
};

Application::Application(View &view) : Application(view, NumberSource::process()) {}

Application::Application(View &view, NumberSource &numbers)
    : view_(view), numbers_(numbers), services_(std::make_unique<Services>(view))
{
}

Application::~Application() = default;

void Application::start()
{
    // The main form: created (its controls first, then its creation event),
    // shown and activated before the next form exists.
    form1_ = std::make_unique<TForm1>(*this, *services_, *services_, *services_, numbers_);
    view_.createForm(form1_->description());
    handle([this] { form1_->FormCreate(); });
    form1_->created();
    form1_->Show();
    if (active_ != form1_.get())
        activate(*form1_, true);  // active at once, whether or not the window system has shown it yet
    // The About form, created hidden.
    form2_ = std::make_unique<TForm2>(*this);
    view_.createForm(form2_->description());
    handle([this] { form2_->FormCreate(); });
    form2_->created();
}

Form *Application::form(const Forms::Form &description) const
{
    if (form1_ && &form1_->description() == &description)
        return form1_.get();
    if (form2_ && &form2_->description() == &description)
        return form2_.get();
    return nullptr;
}

Form *Application::mainForm() const
{
    return form1_.get();
}

bool Application::handle(Handler handler)
{
    return runEventHandler(handler, *this);
}

void Application::reportException(const std::string &message)
{
    // A screen reader hears that the attempt counted; the box says the rest.
    if (form1_)
        view_.announce(form1_->counterAnnouncement());
    const Forms::Form *over = active_ && active_->Visible() ? &active_->description() : nullptr;
    view_.showErrorBox(over, localized(Forms::ApplicationTitle), exceptionBoxText(message));
}

void Application::activate(Form &form, bool placeFocus)
{
    const bool changed = &form != active_;
    active_ = &form;
    if (placeFocus)
        form.windowFocused();
    if (changed)
        handle([&form] { form.FormActivate(); });
}

void Application::playerActed()
{
    if (!restoring_)
        return;
    restoring_ = false;
    if (windowFocus_ && windowFocus_->Visible())
        activate(*windowFocus_, false);
}

void Application::formFocused(const Forms::Form *description)
{
    Form *target = description ? form(*description) : nullptr;
    windowFocus_ = target;
    if (!target || ended_ || !target->Visible())
        return;
    if (restoring_ && target == mainForm()) {
        // The window system's, not the player's: the activation waits for a
        // key or a press, but the focus is back in the form's active control
        // already, so that the first key reaches it.
        target->windowFocused();
        return;
    }
    activate(*target, true);
}

void Application::moveFocus(const Forms::Form &form, const Forms::Control *control, FocusCause cause)
{
    // The focus that arrives in the form while the view moves it came for
    // this cause, whatever reason the toolkit gives (a toolkit has no word
    // for a finger, and a browser none for the program's own moves).
    const std::optional<FocusRequest> outer = focusMoving_;
    focusMoving_ = FocusRequest{&form, cause};
    view_.setFocus(form, control, cause);
    focusMoving_ = outer;
}

void Application::controlFocused(const Forms::Form &description, const Forms::Control *control, FocusCause cause)
{
    Form *target = form(description);
    if (!target || ended_)
        return;
    if (focusMoving_ && focusMoving_->form == &description)
        cause = focusMoving_->cause;
    windowFocus_ = target;
    if (target != active_ && target->Visible() && !(restoring_ && target == mainForm())) {
        // The form becomes active with the focus on this control. Where the
        // toolkit chose the control itself as the window became active, the
        // form's rule chooses instead (the control that had the focus last,
        // else the first): the view then tells of the focus it moved.
        const bool placeFocus = cause == FocusCause::WindowActivated;
        activate(*target, placeFocus);
        if (placeFocus && target->focused() != control)
            return;
    }
    target->focusArrived(control, cause);
}

KeyResult Application::key(Key key, KeyModifiers modifiers)
{
    playerActed();
    awaitedClipboard_.reset();
    if (!active_ || ended_)
        return KeyResult::Passed;
    const KeyResult result = active_->keyDown(key, modifiers);
    if (result == KeyResult::ClipboardEvent)
        awaitedClipboard_ = MaskEditController::clipboardCommand(key, modifiers);
    return result;
}

bool Application::character(char32_t character, KeyModifiers modifiers)
{
    if (!active_ || ended_)
        return false;
    return active_->characterTyped(character, modifiers);
}

void Application::pointerPress(const Forms::Form &description, const Forms::Control *on, PointerButton button,
                               Point at, KeyModifiers modifiers, int fieldPosition, Pointer pointer)
{
    playerActed();
    if (Form *target = form(description); target && !ended_)
        target->pointerPressed(on, button, at, modifiers, fieldPosition, pointer);
}

void Application::framePress(const Forms::Form &)
{
    playerActed();
}

void Application::pointerMove(const Forms::Control &control, int fieldPosition, bool leftButtonHeld)
{
    if (form1_ && &control == &form1_->MaskEdit1)
        form1_->fieldPointerMove(fieldPosition, leftButtonHeld);
}

void Application::pointerRelease(const Forms::Control &control, PointerButton button)
{
    if (form1_ && &control == &form1_->MaskEdit1)
        form1_->fieldPointerRelease(button);
}

void Application::doubleClick(const Forms::Control &control, PointerButton button)
{
    if (form1_ && &control == &form1_->MaskEdit1)
        form1_->fieldDoubleClick(button);
}

bool Application::contextMenu(const Forms::Form &description, const Forms::Control *on, Point at)
{
    Form *target = form(description);
    if (!target || ended_)
        return true;
    if (on && view_.hasPlatformMenus() && (on->kind == Forms::Kind::Field || on->link != Forms::Link::None))
        return false;
    target->contextMenuRequested(on, at);
    return true;
}

void Application::click(const Forms::Control &control)
{
    if (ended_)
        return;
    for (Form *each : {static_cast<Form *>(form1_.get()), static_cast<Form *>(form2_.get())}) {
        if (each && each->owns(control))
            each->clicked(control);
    }
}

bool Application::fieldCommandEnabled(EditCommand command) const
{
    return form1_ && form1_->field().enabled(command);
}

bool Application::drop(int fieldPosition, std::string_view text)
{
    return form1_ && !ended_ && form1_->fieldDrop(fieldPosition, text);
}

void Application::editCommand(EditCommand command)
{
    awaitedClipboard_.reset();
    if (form1_ && !ended_)
        form1_->fieldCommand(command);
}

void Application::clipboardKeyReleased()
{
    const std::optional<EditCommand> command = awaitedClipboard_;
    awaitedClipboard_.reset();
    if (command && form1_ && !ended_)
        form1_->clipboardCommand(*command);
}

void Application::selectInField(int anchor, int caret)
{
    if (form1_)
        form1_->fieldSelect(anchor, caret);
}

void Application::setFieldText(std::string_view text)
{
    if (form1_)
        form1_->fieldSetText(text);
}

void Application::menuChosen(MenuCommand command)
{
    if (form1_ && !ended_)
        form1_->menuChosen(command);
}

void Application::closeRequested(const Forms::Form &description)
{
    if (Form *target = form(description))
        handle([target] { target->Close(); });
}

void Application::formClosed(Form &closed)
{
    // Closing the main form ends the program, whatever else is open; closing
    // the active form hands the focus back to the main form, as any desktop does.
    if (&closed == mainForm()) {
        ended_ = true;
        view_.endProgram();
        return;
    }
    if (&closed == active_ && mainForm() && mainForm()->Visible())
        view_.activateForm(mainForm()->description());
}

void Application::restoring()
{
    restoring_ = true;
}

void Application::applicationActivated()
{
    // The program's taskbar entry activates the form that was active last.
    Form *target = active_ && active_->Visible() ? active_ : mainForm();
    if (target && target->Visible() && !ended_)
        view_.activateForm(target->description());
}

void Application::openAddress(const std::string &address)
{
    if (isOpenableAddress(address))
        view_.openAddress(address);
}
