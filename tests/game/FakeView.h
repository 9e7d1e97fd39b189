// A front end with no window at all: it records every call the program makes
// of its view as one line of a log, and stands in for the window system as a
// desktop would, at once: a form it is asked to activate gets the window
// system's focus, a control it is asked to focus gets it (and nothing happens
// when it has it already), and an error box takes the focus while it shows and
// gives it back when it closes. Each of these is told to the program as a
// toolkit would tell it.
#pragma once

#include "Application.h"
#include "Forms.h"
#include "MaskEditModel.h"
#include "View.h"

#include <map>
#include <string>
#include <vector>

class FakeView : public View {
public:
    Application *app = nullptr;  // told of the focus changes
    std::vector<std::string> log;
    TimeOfDay now;
    std::string clipboard;
    bool clipboardEvents = false;
    const Forms::Form *windowFocus = nullptr;   // the form with the window system's focus
    const Forms::Form *focusForm = nullptr;     // the form whose control has the keyboard focus,
    const Forms::Control *focusControl = nullptr;  // and that control (null: the form itself)
    std::vector<const Forms::Form *> shown;
    Menu lastMenu;
    bool ended = false;
    // As some toolkits do: a window becoming active gives the focus to its
    // first control that takes it, before the window's own focus is told.
    bool toolkitFocusesFirstControl = false;
    // As a window system that activates a window only once it is on the
    // screen: a form asked to activate gets the focus when the test says so.
    bool activatesLater = false;

    static std::string name(const Forms::Control *control)
    {
        return control ? control->name : "-";
    }
    static const char *causeName(FocusCause cause)
    {
        switch (cause) {
        case FocusCause::Keyboard: return "keyboard";
        case FocusCause::Program: return "program";
        case FocusCause::Mouse: return "mouse";
        case FocusCause::Touch: return "touch";
        case FocusCause::WindowActivated: return "window";
        }
        return "?";
    }
    static std::string commandName(MenuCommand command)
    {
        switch (command) {
        case MenuCommand::N1: return "N1";
        case MenuCommand::Undo: return "Undo";
        case MenuCommand::Cut: return "Cut";
        case MenuCommand::Copy: return "Copy";
        case MenuCommand::Paste: return "Paste";
        case MenuCommand::Delete: return "Delete";
        case MenuCommand::SelectAll: return "SelectAll";
        }
        return "?";
    }
    bool isShown(const Forms::Form &form) const
    {
        for (const Forms::Form *each : shown) {
            if (each == &form)
                return true;
        }
        return false;
    }

    // The window system moves its focus to a form (null: another window).
    void focusWindow(const Forms::Form *form)
    {
        if (windowFocus == form)
            return;
        windowFocus = form;
        if (app)
            app->formFocused(form);
    }

    // The toolkit moves the keyboard focus by itself (to a form's own window
    // on a press on its ground, back to it as a menu closes), and says so.
    void toolkitFocus(const Forms::Form &form, const Forms::Control *control, FocusCause cause)
    {
        focusForm = &form;
        focusControl = control;
        if (app)
            app->controlFocused(form, control, cause);
    }

    void createForm(const Forms::Form &form) override { log.push_back(std::string("create ") + form.name); }
    void showForm(const Forms::Form &form) override
    {
        log.push_back(std::string("show ") + form.name);
        if (!isShown(form))
            shown.push_back(&form);
    }
    void hideForm(const Forms::Form &form) override
    {
        log.push_back(std::string("hide ") + form.name);
        std::erase(shown, &form);
        if (windowFocus == &form)
            focusWindow(nullptr);
    }
    void activateForm(const Forms::Form &form) override
    {
        log.push_back(std::string("activate ") + form.name);
        if (activatesLater)
            return;
        if (toolkitFocusesFirstControl && windowFocus != &form && focusForm != &form) {
            for (const Forms::Control &control : form.controls) {
                if (control.tabOrder == 0) {
                    focusForm = &form;
                    focusControl = &control;
                    if (app)
                        app->controlFocused(form, &control, FocusCause::WindowActivated);
                    break;
                }
            }
        }
        focusWindow(&form);
    }
    void setCaption(const Forms::Control &control, const std::string &text) override
    {
        log.push_back(std::string("caption ") + control.name + " " + text);
    }
    // What a screen reader calls each control now, by the form's and the
    // control's names ("TForm1.Label4"), and every name given, in order
    // ("TForm1.Label4 Попытка : 0"); kept out of the log.
    std::map<std::string, std::string> names;
    std::vector<std::string> namesGiven;
    void setAccessibleName(const Forms::Control &control, const std::string &name) override
    {
        for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
            if (&control >= form->controls.data() && &control < form->controls.data() + form->controls.size()) {
                names[std::string(form->name) + "." + control.name] = name;
                namesGiven.push_back(std::string(form->name) + "." + control.name + " " + name);
            }
        }
    }
    void setVisible(const Forms::Control &control, bool visible) override
    {
        log.push_back(std::string(visible ? "show " : "hide ") + control.name);
    }
    void setDefaultButton(const Forms::Form &, const Forms::Control *button) override
    {
        log.push_back("default " + name(button));
    }
    void setFocus(const Forms::Form &form, const Forms::Control *control, FocusCause cause) override
    {
        log.push_back(std::string("focus ") + form.name + "." + name(control) + " " + causeName(cause));
        if (focusForm == &form && focusControl == control)
            return;  // it has the focus already: no event
        focusForm = &form;
        focusControl = control;
        // As a toolkit tells a focus it was asked to move: for no reason of
        // its own.
        if (app)
            app->controlFocused(form, control, FocusCause::Program);
    }
    void showField(const MaskEditModel &field) override
    {
        const MaskEditModel::Range selection = field.selection();
        log.push_back("field " + field.displayText() + " " + std::to_string(selection.start) + "-"
                      + std::to_string(selection.end));
    }
    void showMenu(const Menu &menu) override
    {
        lastMenu = menu;
        std::string line = std::string("menu ") + menu.form->name + " ";
        line += menu.below ? std::string("below ") + menu.below->name
                           : "at " + std::to_string(menu.at.x) + "," + std::to_string(menu.at.y);
        line += ":";
        for (const Menu::Item &item : menu.items) {
            line += (item.separatorBefore ? " | " : " ") + commandName(item.command);
            if (!item.caption.empty())
                line += "(" + item.caption + ")";
            if (!item.enabled)
                line += "-";
        }
        log.push_back(line);
    }
    TimeOfDay utcTimeOfDay() const override { return now; }
    void playAlert(AlertType type) override { log.push_back("beep " + std::to_string(unsigned(type))); }
    std::string clipboardText() const override { return clipboard; }
    void setClipboardText(const std::string &text) override
    {
        log.push_back("clipboard " + text);
        clipboard = text;
    }
    bool clipboardComesWithEvents() const override { return clipboardEvents; }
    void runClipboardCommand(EditCommand command) override
    {
        log.push_back(command == EditCommand::Cut ? "run cut" : command == EditCommand::Copy ? "run copy" : "run paste");
    }
    bool platformMenus = false;  // menus of its own for a text field and a link, as a browser has
    bool hasPlatformMenus() const override { return platformMenus; }
    void openAddress(const std::string &address) override { log.push_back("open " + address); }
    void showErrorBox(const Forms::Form *, const std::string &title, const std::string &text) override
    {
        log.push_back("box " + title + ": " + text);
        // The box takes the window system's focus while it shows, and gives
        // it back to the form it came from when it closes.
        const Forms::Form *before = windowFocus;
        focusWindow(nullptr);
        focusWindow(before);
    }
    void announce(const std::string &text) override { log.push_back("announce " + text); }
    void endProgram() override
    {
        log.push_back("end");
        ended = true;
    }
};
