// The rules that decide what happens between the program's forms, whatever
// toolkit draws them: which form is the main one, when a form's activation
// event runs, and what closing a form does.
//
// A form's activation event runs when it becomes the active form: when the
// keyboard focus moves to it from another form of the program, or when it is
// shown at its creation. Focus that leaves for a window that is not one of the
// program's forms (a message box, another program) and comes back to the same
// form changes nothing.
#pragma once

#include "GameWindow.h"
#include "MaskEditController.h"

#include <array>
#include <optional>

template <typename Form>
class FormRules {
public:
    enum class AfterClose { EndProgram, ActivateMainForm, Nothing };

    // The first form created is the program's main form.
    void formCreated(Form *form)
    {
        if (!main_)
            main_ = form;
    }

    Form *mainForm() const { return main_; }
    Form *activeForm() const { return active_; }

    // The focus went to a window: `form` is the program's form it belongs
    // to, or null for any other window. True when the form's activation
    // event must run now.
    bool focusMovedTo(Form *form)
    {
        if (!form || form == active_)
            return false;
        active_ = form;
        return true;
    }

    // A form was closed (closing only hides it). Closing the main form ends
    // the program, whatever else is open; closing the active form hands the
    // focus back to the main form, as any desktop does.
    AfterClose formClosed(Form *form) const
    {
        if (form == main_)
            return AfterClose::EndProgram;
        if (form == active_)
            return AfterClose::ActivateMainForm;
        return AfterClose::Nothing;
    }

private:
    Form *main_ = nullptr;
    Form *active_ = nullptr;
};

// How a form comes up at its creation, in this order: the creation event
// runs once the whole form is built; a form designed visible is then shown
// and activated, which runs its activation event before the next form exists.
enum class StartStep { RunCreateEvent, Show, Activate };
inline constexpr std::array<StartStep, 3> StartUp{StartStep::RunCreateEvent, StartStep::Show, StartStep::Activate};

// Brings up a form created by the program, a front end giving the three steps.
template <typename RunCreateEvent, typename Show, typename Activate>
void startForm(bool designedVisible, RunCreateEvent runCreateEvent, Show show, Activate activate)
{
    for (const StartStep step : StartUp) {
        if (step == StartStep::RunCreateEvent)
            runCreateEvent();
        else if (designedVisible && step == StartStep::Show)
            show();
        else if (designedVisible && step == StartStep::Activate)
            activate();
    }
}

// The keys a form handles itself, before or instead of its focused control.
enum class FormKey { Enter, Tab, Escape, Other };

// What a key does on the main form: press a button, move the focus to a
// control, or nothing (the focused control has it as usual).
struct FormKeyOutcome {
    enum class Kind { Nothing, Press, Focus };
    Kind kind = Kind::Nothing;
    Control control = Control::MaskEdit1;
    bool operator==(const FormKeyOutcome &) const = default;
};

namespace MainFormRules {
// The controls that take the focus, in Tab order; the restart button only
// while it shows.
inline constexpr std::array<Control, 4> TabOrder{Control::MaskEdit1, Control::BitBtn1, Control::BitBtn2,
                                                 Control::BitBtn3};

inline bool isButton(Control control)
{
    return control == Control::BitBtn1 || control == Control::BitBtn2 || control == Control::BitBtn3;
}

// The control after (or before) `from` in Tab order that can take the focus.
inline Control nextInTabOrder(Control from, bool forward, bool restartShown)
{
    int at = 0;
    for (int i = 0; i < int(TabOrder.size()); ++i)
        if (TabOrder[i] == from)
            at = i;
    const int count = int(TabOrder.size());
    for (int step = 1; step < count; ++step) {
        const Control next = TabOrder[(at + (forward ? step : count - step)) % count];
        if (next != Control::BitBtn2 || restartShown)
            return next;
    }
    return from;
}

// A key on the main form, with `focused` the control that has the focus.
// Enter with no Shift, Ctrl or Alt presses the focused button, else the
// default button, which is always the guess button, also while the restart
// button covers it. Tab and Shift+Tab move along the Tab order. Esc does
// nothing: there is no cancel button.
inline FormKeyOutcome key(FormKey key, KeyModifiers modifiers, Control focused, bool restartShown)
{
    using Kind = FormKeyOutcome::Kind;
    switch (key) {
    case FormKey::Enter:
        if (modifiers.shift || modifiers.ctrl || modifiers.alt)
            return {};
        return {Kind::Press, isButton(focused) ? focused : Control::BitBtn1};
    case FormKey::Tab:
        if (modifiers.ctrl || modifiers.alt)
            return {};
        return {Kind::Focus, nextInTabOrder(focused, !modifiers.shift, restartShown)};
    case FormKey::Escape:
    case FormKey::Other:
        break;
    }
    return {};
}

// After a restart the restart button that had the focus is gone: the field
// takes it (by the program, so all is selected) for the next guess. After a
// guess the rules give it the focus themselves.
inline constexpr Control FocusAfterRestart = Control::MaskEdit1;
}  // namespace MainFormRules

namespace AboutFormRules {
// Only Esc closes the About form; every other key, Enter too, does nothing.
inline bool closesOnKey(FormKey key)
{
    return key == FormKey::Escape;
}
// Any button pressed on the bare background closes it; a press on one of its
// controls (a label, the portrait, its frame) stays with that control.
inline bool closesOnPress(bool onControl)
{
    return !onControl;
}
// The author menu shows it whatever state it is in: a minimized About form is
// restored, a hidden one shown, and either is brought to the front and
// activated.
inline constexpr bool RestoreWhenMinimized = true;
}  // namespace AboutFormRules
