// A form as the program runs it: its description (Forms.h), what each of its
// controls shows now (caption, shown or hidden), which control has its focus,
// and what its handlers may do with it. TForm1 and TForm2 derive from it; the
// Application hands them their events. Every change is passed on to the view.
#pragma once

#include "Forms.h"
#include "Input.h"

#include <string>
#include <vector>

class Application;
class View;

class Form {
public:
    Form(Application &application, const Forms::Form &description);
    virtual ~Form() = default;
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    const Forms::Form &description() const { return description_; }
    const Forms::Control &control(const char *name) const { return description_.control(name); }
    bool owns(const Forms::Control &control) const;
    bool Visible() const { return visible_; }

    // What a control shows: its caption in the program's language, and
    // whether it is shown. A hidden label's caption is kept here and reaches
    // the view only when the label shows, so that nothing (a screen reader,
    // a browser's tools) can read it while it is hidden.
    const std::string &caption(const Forms::Control &control) const;
    bool isShown(const Forms::Control &control) const;
    // What a screen reader calls a control: its own name where it has one, a
    // label's caption after the caption of the label it is labelled by (the
    // counter is read with its caption), else nothing (its caption says it).
    std::string accessibleName(const Forms::Control &control) const;

    // The view has made the form and its creation event has run: its
    // controls get their first captions (a hidden label none) and their
    // screen-reader names. Until then what they show is kept here only, so
    // that no screen reader hears a caption the creation event replaces.
    void created();

    // The control that has the form's focus, or had it last while the form was
    // inactive; null: the form itself.
    const Forms::Control *focused() const { return focused_; }
    // The control after (or before) `from` in Tab order that can take the
    // focus now; a form that keeps the focus itself at first counts as a stop.
    const Forms::Control *nextInTabOrder(const Forms::Control *from, bool forward) const;
    // The button drawn with the default button's frame: the focused button,
    // else the first default button that shows.
    const Forms::Control *defaultButton() const;
    // The first default button that can be pressed now.
    const Forms::Control *firstDefaultButton() const;

    // What handlers do. Captions are the program's own words (Russian),
    // shown in the program's language.
    void setCaption(const Forms::Control &control, const std::string &text);
    void setShown(const Forms::Control &control, bool shown);
    void setFocus(const Forms::Control *control, FocusCause cause);
    void Show();   // shows the form, brings it to the front and activates it
    void Close();  // closes it as the close box does: it is hidden

    // Handlers bound to the form's events.
    virtual void FormCreate() {}
    virtual void FormActivate() {}

    // The events the Application hands the form; see Application.h.
    virtual KeyResult keyDown(Key key, KeyModifiers modifiers) = 0;
    virtual bool characterTyped(char32_t character, KeyModifiers modifiers);
    virtual void pointerPressed(const Forms::Control *on, PointerButton button, Point at, KeyModifiers modifiers,
                                int fieldPosition, Pointer pointer) = 0;
    virtual void clicked(const Forms::Control &control) = 0;
    // The pointer's gesture for a context menu (Application::contextMenu).
    virtual void contextMenuRequested(const Forms::Control *on, Point at);
    // The view says a control (null: the form itself) got the focus.
    virtual void focusArrived(const Forms::Control *control, FocusCause cause);
    // The form became the active one, or got the window system's focus back.
    void windowFocused();
    void formHidden() { visible_ = false; }

protected:
    Application &application() const { return application_; }
    View &view() const;
    // The control that the form's first activation gives the focus, or null.
    const Forms::Control *firstFocus() const;

private:
    struct ControlState {
        std::string caption;
        bool shown;
    };
    ControlState &state(const Forms::Control &control);
    const ControlState &state(const Forms::Control &control) const;
    void showDefaultButton();
    // Passes on the names that read `changed`'s caption.
    void renameReaders(const Forms::Control &changed);

    Application &application_;
    const Forms::Form &description_;
    std::vector<ControlState> controls_;
    const Forms::Control *focused_ = nullptr;
    bool focusedOnce_ = false;  // some control or the form has had the focus
    bool described_ = false;    // the view has the captions and names (created)
    bool visible_ = false;
};
