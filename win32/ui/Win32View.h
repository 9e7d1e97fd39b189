// The program's view on Windows: the application's own window (the taskbar
// entry with the title and icon, the owner of the forms), the forms' windows
// (FormWindow), menus, the error box, what a screen reader is told, the
// system's services, and the message loop, which hands every key, typed
// character and pointer press in the program's windows to the program first.
#pragma once

#include "Colours.h"
#include "View.h"

#include <windows.h>

#include <map>
#include <memory>

class Application;
class FormWindow;

class Win32View : public View {
public:
    // Loads the fonts that come with the program and makes the application's
    // window; the system's sounds and clock.
    Win32View();
    ~Win32View() override;
    Win32View(const Win32View &) = delete;
    Win32View &operator=(const Win32View &) = delete;

    // The program the windows' events go to; before it starts.
    void attach(Application &application);
    // Runs the message loop until the program ends; returns the exit code.
    int run();
    // Hands a message of the loop to the program; true when it took it (it is
    // then neither translated nor dispatched).
    bool handToProgram(const MSG &message);

    HWND handle() const { return window_; }
    // The scheme the forms take their colours in (Colours.h): the system's,
    // as its high-contrast setting and colours make it (systemScheme).
    virtual Forms::Scheme colourScheme() const;
    FormWindow *window(const Forms::Form &form);
    FormWindow *windowOf(HWND window) const;  // the form a window (or one of its controls) is, or null

    // View
    void createForm(const Forms::Form &form) override;
    void showForm(const Forms::Form &form) override;
    void hideForm(const Forms::Form &form) override;
    void activateForm(const Forms::Form &form) override;
    void setCaption(const Forms::Control &control, const std::string &text) override;
    void setAccessibleName(const Forms::Control &control, const std::string &name) override;
    void setVisible(const Forms::Control &control, bool visible) override;
    void setDefaultButton(const Forms::Form &form, const Forms::Control *button) override;
    void setFocus(const Forms::Form &form, const Forms::Control *control, FocusCause cause) override;
    void showField(const MaskEditModel &field) override;
    void showMenu(const Menu &menu) override;
    TimeOfDay utcTimeOfDay() const override;
    void playAlert(AlertType type) override;
    std::string clipboardText() const override;
    void setClipboardText(const std::string &text) override;
    void openAddress(const std::string &address) override;
    void showErrorBox(const Forms::Form *over, const std::string &title, const std::string &text) override;
    void announce(const std::string &text) override;
    void endProgram() override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    FormWindow *windowOf(const Forms::Control &control);

    Application *application_ = nullptr;
    HWND window_ = nullptr;
    std::map<const Forms::Form *, std::unique_ptr<FormWindow>> windows_;
    bool oleReady_ = false;
    bool ended_ = false;
};
