// What the program asks of a front end: to show its forms and controls as it
// says, and the few services of its platform. A front end implements this
// one interface over its toolkit; the tests implement it with a recording
// fake. Forms and controls are named by their description (Forms.h), which
// the front end made its windows and widgets from.
#pragma once

#include "AlertSound.h"
#include "Clock.h"
#include "Input.h"

#include <string>
#include <vector>

class MaskEditModel;
namespace Forms {
struct Control;
struct Form;
}  // namespace Forms

// The commands of the program's menus: the main form's author menu (N1) and
// the number field's edit menu.
enum class MenuCommand { N1, Undo, Cut, Copy, Paste, Delete, SelectAll };

struct Menu {
    struct Item {
        MenuCommand command;
        std::string caption;  // empty: the toolkit's own word for an edit command
        bool enabled = true;
        bool separatorBefore = false;
    };
    const Forms::Form *form = nullptr;
    // Opened from the keyboard: under this control's lower left corner.
    // Otherwise at `at`, a point of the form's client area.
    const Forms::Control *below = nullptr;
    Point at;
    std::vector<Item> items;
};

class View {
public:
    virtual ~View() = default;

    // The forms. A form is created hidden (a view may make its window only
    // when it first shows); activateForm brings a shown form to the front
    // (restored if it was minimized) and makes it the active window; the view
    // then tells the program of the focus it got (Application::formFocused).
    virtual void createForm(const Forms::Form &form) = 0;
    virtual void showForm(const Forms::Form &form) = 0;
    virtual void hideForm(const Forms::Form &form) = 0;
    virtual void activateForm(const Forms::Form &form) = 0;

    // Their controls. A control is created with no caption and no name: the
    // program gives both right after the form is created. A label sizes
    // itself to its caption.
    virtual void setCaption(const Forms::Control &control, const std::string &text) = 0;
    // What a screen reader calls a control instead of its caption (empty:
    // its caption, as the toolkit reads it).
    virtual void setAccessibleName(const Forms::Control &control, const std::string &name) = 0;
    virtual void setVisible(const Forms::Control &control, bool visible) = 0;
    // The button drawn with the default button's frame (null: none).
    virtual void setDefaultButton(const Forms::Form &form, const Forms::Control *button) = 0;
    // Gives the keyboard focus to a control of a form (null: the form itself).
    // Once it has it, the view tells the program so with its toolkit's reason
    // (Application::controlFocused); the program knows the cause it gave
    // here. The cause is for a view that draws a focus moved from the
    // keyboard otherwise (a toolkit's focus frame).
    virtual void setFocus(const Forms::Form &form, const Forms::Control *control, FocusCause cause) = 0;
    // The number field shows the model: its text, its selection and its caret.
    virtual void showField(const MaskEditModel &field) = 0;
    // A popup menu; the chosen item comes back as Application::menuChosen.
    virtual void showMenu(const Menu &menu) = 0;

    // The platform's services.
    virtual TimeOfDay utcTimeOfDay() const = 0;
    virtual void playAlert(AlertType type) = 0;  // returns at once
    virtual std::string clipboardText() const = 0;
    virtual void setClipboardText(const std::string &text) = 0;
    // Whether the system clipboard is only reached through the toolkit's own
    // clipboard events (a web page's copy, cut and paste events): the keys
    // of clipboard commands are then left to the toolkit, which hands the
    // command in with Application::editCommand.
    virtual bool clipboardComesWithEvents() const { return false; }
    // Such a view runs a clipboard command of the program's own edit menu
    // (cut, copy, paste) through its toolkit's clipboard event, which hands
    // it back with Application::editCommand.
    virtual void runClipboardCommand(EditCommand) {}
    // Whether the toolkit has context menus of its own for a text field and
    // a link that the pointer's menu gesture opens there (a browser's: its
    // spelling, input methods, "open in a new tab", "copy the address"). The
    // program then leaves that gesture there to the toolkit; the keyboard's
    // menu (the menu key, Shift+F10) stays the program's.
    virtual bool hasPlatformMenus() const { return false; }
    // Hands an address to the desktop; only addresses that isOpenableAddress
    // accepts ever come here. Nothing is reported back.
    virtual void openAddress(const std::string &address) = 0;
    // The modal error box over a form (the active one; null: none shows): the
    // error icon, one OK button, the text as plain text. Returns once it is
    // closed, or at once where boxes do not block.
    virtual void showErrorBox(const Forms::Form *over, const std::string &title, const std::string &text) = 0;
    // Tells a screen reader a text at once, without moving the focus.
    virtual void announce(const std::string &text) = 0;
    // The program has ended: the event loop ends, every window goes.
    virtual void endProgram() = 0;
};
