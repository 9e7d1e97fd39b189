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
