// The program itself, whatever toolkit shows it: the application object that
// creates the two forms in their order, knows which form is active and runs
// its activation event, closes forms, shows the exception of any event handler
// in the error box, and takes every input a front end has (Input.h) to the
// form it is for. It acts only through the view (View.h).
//
// A form's activation event runs when it becomes the active form: when the
// window system's focus moves to it from another form of the program, or
// when it is shown at its creation. Focus that leaves for a window that is
// not one of the program's forms (an error box, a menu, another program) and
// comes back to the same form changes nothing. While the program comes back
// from its taskbar entry, the window system hands the focus to the forms that
// reappear, one after the other: no move of the player's, so the main form's
// activation waits until the player presses a key or a button, which tells
// the form the player is in.
#pragma once

#include "EventHandler.h"
#include "Input.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Form;
class NumberSource;
class TForm1;
class TForm2;
class View;
enum class MenuCommand;
namespace Forms {
struct Control;
struct Form;
}  // namespace Forms

class Application : private ExceptionReport {
public:
    // The program's generator unless another is given.
    explicit Application(View &view);
    Application(View &view, NumberSource &numbers);
    ~Application() override;
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    View &view() const { return view_; }

    // Start-up: the main form is created (its creation event runs), shown and
    // activated (its activation event runs); then the About form is created,
    // hidden. The front end then runs its event loop until View::endProgram.
    void start();

    TForm1 *form1() const { return form1_.get(); }  // the main form, once created
    TForm2 *form2() const { return form2_.get(); }  // the About form, once created
    Form *form(const Forms::Form &description) const;
    Form *mainForm() const;
    Form *activeForm() const { return active_; }

    // --- Input. Keys and typed characters go to the focused control of the
    // active form; the rest to the form or control named.
    KeyResult key(Key key, KeyModifiers modifiers = {});
    // A character a key typed (after the keyboard layout and any input
    // method); true when the program took it as text.
    bool character(char32_t character, KeyModifiers modifiers = {});
    // A pointer button pressed on a form's client area: on one of its controls
    // (a label, the portrait and the inside of a bevel count) or on its bare
    // ground (null). `at` is where, in the view's pixels; `fieldPosition` the
    // field's position under the pointer (MaskEditController::positionAt)
    // when it is on the number field.
    void pointerPress(const Forms::Form &form, const Forms::Control *on, PointerButton button, Point at,
                      KeyModifiers modifiers = {}, int fieldPosition = 0, Pointer pointer = Pointer::Mouse);
    // A press on a form's frame or caption bar, which the window system handles.
    void framePress(const Forms::Form &form);
    // The pointer moved, or its button was released, after a press on the field.
    void pointerMove(const Forms::Control &control, int fieldPosition, bool leftButtonHeld);
    void pointerRelease(const Forms::Control &control, PointerButton button);
    void doubleClick(const Forms::Control &control, PointerButton button);
    // The platform's pointer gesture for a context menu on a control (null:
    // the ground): a right click (at its press or its release, as the
    // platform has it), a finger held still on a touch screen. False when the
    // program leaves it to the toolkit's own menu (View::hasPlatformMenus);
    // otherwise the toolkit shows none.
    bool contextMenu(const Forms::Form &form, const Forms::Control *on, Point at);
    // A button, or a link label, activated by the pointer (pressed and released
    // on it) or by an accessibility client.
    void click(const Forms::Control &control);
    // The window system's focus went to a form (null: a window that is not one
    // of the program's forms: a box, a menu, another program).
    void formFocused(const Forms::Form *form);
    // A control of a form (null: the form itself) got the keyboard focus.
    void controlFocused(const Forms::Form &form, const Forms::Control *control, FocusCause cause);
    // Text dropped on the field; true when taken. It moves no focus.
    bool drop(int fieldPosition, std::string_view text);
    // An edit command for the field from outside its keys and menu: a
    // toolkit's clipboard event, another program, an accessibility client.
    void editCommand(EditCommand command);
    // The key that key() answered with KeyResult::ClipboardEvent is up again,
    // and the toolkit sent no clipboard event for it (a browser that binds no
    // cut to Shift+Delete, say): the program runs the key's command through
    // the toolkit's clipboard itself. Nothing when the event came.
    void clipboardKeyReleased();
    // Whether an edit command would do anything now (a system's "can undo").
    bool fieldCommandEnabled(EditCommand command) const;
    // The field's selection or text set from outside (an accessibility client,
    // another program's message).
    void selectInField(int anchor, int caret);
    void setFieldText(std::string_view text);
    void menuChosen(MenuCommand command);
    // A form's close box, Alt+F4, its window menu's Close, the taskbar's Close.
    void closeRequested(const Forms::Form &form);
    // The program comes back from its taskbar entry (before its windows do).
    void restoring();
    // The window system activated the program as a whole (its taskbar entry).
    void applicationActivated();

    // --- For the forms.
    // Runs an event handler; an exception that leaves it is shown in the
    // error box. True when the handler ended normally.
    bool handle(Handler handler);
    void formClosed(Form &form);
    // Hands a link's address to the view, if it is one the desktop may open.
    void openAddress(const std::string &address);
    // Gives the keyboard focus to a control of a form (null: the form
    // itself), for a cause; its arrival is told with that cause.
    void moveFocus(const Forms::Form &form, const Forms::Control *control, FocusCause cause);

private:
    class Services;
    void reportException(const std::string &message) override;
    void activate(Form &form, bool placeFocus);
    // A key or a button pressed: after a restore, the form the window
    // system's focus is in now is the player's choice.
    void playerActed();

    View &view_;
    NumberSource &numbers_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    Form *active_ = nullptr;
    Form *windowFocus_ = nullptr;  // the form the window system's focus is in, if any
    bool restoring_ = false;       // restored, and the player has pressed nothing since
    bool ended_ = false;
    struct FocusRequest {
        const Forms::Form *form;
        FocusCause cause;
    };
    std::optional<FocusRequest> focusMoving_;  // set while the view moves the focus for the program
    std::optional<EditCommand> awaitedClipboard_;  // the last key's, until its clipboard event comes
};
