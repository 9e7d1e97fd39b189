/*
 * Keeps what each control shows in a vector parallel to the description's controls and passes
 * changes on to the view. Captions and screen-reader names are held back until created() sends
 * them in one go; visibility goes out at once. Focus travels in a loop: setFocus only asks the
 * application to move it, and focused_ changes when focusArrived reports the result, except in
 * windowFocused, which records its target itself. Hiding a control or moving the focus also
 * refreshes the default button.
 */
#include "Form.h"

#include "Application.h"
#include "Texts.h"
#include "View.h"

// The description is kept by reference, so it must outlive the form. controls_ gets its full size
// first because state() only indexes and never adds.
Form::Form(Application &application, const Forms::Form &description)
    : application_(application), description_(description), controls_(description.controls.size())
{
    for (const Forms::Control &control : description.controls)
        state(control) = {Forms::caption(control), control.visible};
}

View &Form::view() const
{
    return application_.view();
}

bool Form::owns(const Forms::Control &control) const
{
    const Forms::Control *first = description_.controls.data();
    return &control >= first && &control < first + description_.controls.size();
}

// The index comes from the control's address, so the argument must be an element of this form's
// own description; a copy of a control will not do.
Form::ControlState &Form::state(const Forms::Control &control)
{
    return controls_.at(static_cast<std::size_t>(description_.indexOf(control)));
}

const Form::ControlState &Form::state(const Forms::Control &control) const
{
    return controls_.at(static_cast<std::size_t>(description_.indexOf(control)));
}

const std::string &Form::caption(const Forms::Control &control) const
{
    return state(control).caption;
}

bool Form::isShown(const Forms::Control &control) const
{
    return state(control).shown;
}

std::string Form::accessibleName(const Forms::Control &control) const
{
    if (control.accessibleName)
        return localized(control.accessibleName);
    if (!control.labelledBy)
        return {};
    const Forms::Control &label = description_.control(control.labelledBy);
    // The conditional yields a temporary string in either case, and the reference keeps it alive
    // to the end of the function. With a label "Tries" and an own caption "5" the name is "Tries
    // 5"; with the label hidden it is "5".
    const std::string &before = isShown(label) ? caption(label) : std::string();
    const std::string &own = isShown(control) ? caption(control) : std::string();
    return before.empty() ? own : own.empty() ? before : before + ' ' + own;
}

void Form::created()
{
    described_ = true;
    for (const Forms::Control &control : description_.controls) {
        const bool captioned = control.kind == Forms::Kind::Label || control.kind == Forms::Kind::Button;
        // A hidden button gets its caption here, since setShown sends captions for labels only.
        if (captioned && (isShown(control) || control.kind != Forms::Kind::Label))
            view().setCaption(control, caption(control));
    }
    for (const Forms::Control &control : description_.controls) {
        if (const std::string name = accessibleName(control); !name.empty())
            view().setAccessibleName(control, name);
    }
}

void Form::renameReaders(const Forms::Control &changed)
{
    if (!described_)
        return;
    for (const Forms::Control &each : description_.controls) {
        // Unlike in created(), an empty name is sent too, so that it replaces one given earlier.
        if (each.labelledBy && (&each == &changed || &description_.control(each.labelledBy) == &changed))
            view().setAccessibleName(each, accessibleName(each));
    }
}

void Form::setCaption(const Forms::Control &control, const std::string &text)
{
    // The new caption is stored even when it is not sent; created() or setShown delivers it later.
    ControlState &each = state(control);
    each.caption = localized(text);
    if (described_ && (each.shown || control.kind != Forms::Kind::Label))
        view().setCaption(control, each.caption);
    renameReaders(control);
}

void Form::setShown(const Forms::Control &control, bool shown)
{
    ControlState &each = state(control);
    if (each.shown == shown)
        return;
    // Set before the focus moves below, so that the search for the next stop already counts this
    // control as hidden.
    each.shown = shown;
    const bool label = control.kind == Forms::Kind::Label;
    if (shown) {
        if (label && described_)
            view().setCaption(control, each.caption);
        view().setVisible(control, true);
    } else {
        // A hidden control cannot keep the focus: the next one in Tab order
        // takes it, as the program moved it.
        if (focused_ == &control)
            setFocus(nextInTabOrder(&control, true), FocusCause::Program);
        view().setVisible(control, false);
        if (label && described_)
            view().setCaption(control, std::string());
    }
    if (label)
        renameReaders(control);
    showDefaultButton();
}

const Forms::Control *Form::nextInTabOrder(const Forms::Control *from, bool forward) const
{
    // The stops in Tab order: the form itself where it keeps the focus at
    // first, then the focusable controls shown (and `from`) by their order.
    // stop(i) finds the i-th; false past the last.
    const int controls = static_cast<int>(description_.controls.size());
    auto stop = [&](int wanted, const Forms::Control *&found) {
        int index = 0;
        if (!description_.focusFirstControl && index++ == wanted) {
            found = nullptr;
            return true;
        }
        // Controls with order -1 never match; those sharing an order follow one another in
        // creation order.
        for (int order = 0; order < controls; ++order) {
            for (const Forms::Control &control : description_.controls) {
                if (control.tabOrder == order && (isShown(control) || &control == from) && index++ == wanted) {
                    found = &control;
                    return true;
                }
            }
        }
        return false;
    };
    int count = 0;
    int at = -1;
    for (const Forms::Control *each = nullptr; stop(count, each); ++count) {
        if (each == from)
            at = count;
    }
    if (count == 0)
        return nullptr;
    // With 3 stops and `from` at 0, a step back gives (0 + 3 - 1) % 3 = 2, the last stop. If
    // `from` is no stop, the search starts at the first or the last one. The final step comes back
    // to `from` itself, which is skipped if hidden.
    for (int step = 1; step <= count; ++step) {
        const int index = at < 0 ? (forward ? step - 1 : count - step)
                                 : (at + (forward ? step : count - step)) % count;
        const Forms::Control *next = nullptr;
        stop(index, next);
        if (!next || isShown(*next))
            return next;
    }
    return from;
}

const Forms::Control *Form::firstFocus() const
{
    if (!description_.focusFirstControl)
        return nullptr;
    // No stop is null on such a form, so the search starts at the first one.
    return nextInTabOrder(nullptr, true);
}

const Forms::Control *Form::firstDefaultButton() const
{
    for (const Forms::Control &control : description_.controls) {
        if (control.isDefault && isShown(control))
            return &control;
    }
    return nullptr;
}

const Forms::Control *Form::defaultButton() const
{
    if (focused_ && focused_->kind == Forms::Kind::Button)
        return focused_;
    return firstDefaultButton();
}

void Form::showDefaultButton()
{
    // While no default button shows, nothing is sent, even if another button has the focus.
    if (firstDefaultButton())
        view().setDefaultButton(description_, defaultButton());
}

void Form::setFocus(const Forms::Control *control, FocusCause cause)
{
    // This also ends the case where setShown hides the only stop and gets that same control back.
    if (control && !isShown(*control))
        return;
    application_.moveFocus(description_, control, cause);
}

void Form::Show()
{
    if (!visible_) {
        visible_ = true;
        view().showForm(description_);
    }
    view().activateForm(description_);
}

void Form::Close()
{
    if (!visible_)
        return;
    // Cleared before the calls, so a nested Close() returns at once.
    visible_ = false;
    view().hideForm(description_);
    application_.formClosed(*this);
}

bool Form::characterTyped(char32_t, KeyModifiers)
{
    return false;
}

void Form::contextMenuRequested(const Forms::Control *, Point)
{
}

void Form::focusArrived(const Forms::Control *control, FocusCause)
{
    if (!control && description_.focusFirstControl) {
        // The toolkit put the focus on the form itself (a press on its bare
        // ground, a menu that closed): a form whose controls take the focus
        // never keeps it itself, so its active control gets it back.
        windowFocused();
        return;
    }
    focused_ = control;
    focusedOnce_ = true;
    showDefaultButton();
}

void Form::windowFocused()
{
    // The form's focus goes back to the control that had it last, if it can
    // still take it; the first time, to the first control in Tab order (or
    // the form itself, where it keeps the focus at first).
    const Forms::Control *target = focusedOnce_ && (!focused_ || isShown(*focused_)) ? focused_ : firstFocus();
    focusedOnce_ = true;
    focused_ = target;
    application_.moveFocus(description_, target, FocusCause::WindowActivated);
}
