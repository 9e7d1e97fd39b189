// Base of the program's windows on Windows. A form builds its window and
// controls in its constructor; Application::CreateForm then runs its creation
// event and, if it is designed visible, shows and activates it. Closing a form
// only hides it; the application object destroys the forms at the end.
#pragma once

#include "MaskEditController.h"

#include <windows.h>

#include <string>

class Form {
public:
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    HWND handle() const { return window_; }
    bool designedVisible() const { return designedVisible_; }
    bool isVisible() const { return IsWindowVisible(window_) != FALSE; }

    void runCreateEvent();
    void runActivateEvent();
    // Shows the form and makes it the active window, restoring it if minimized.
    void showAndActivate();
    // Closes the form as the close box does: it hides.
    void close() { SendMessageW(window_, WM_CLOSE, 0, 0); }

    // Gives a control the focus, telling it why (see focusCause).
    static void setFocus(HWND control, FocusCause cause);
    // Why the focus is coming to a control that gets it now: the cause given
    // to setFocus while that call runs, else the program moved it.
    static FocusCause focusCause();

    // A key pressed while the form is active, before it reaches the focused
    // control; true when the form took it (Tab, Enter and the like).
    virtual bool dialogKey(const MSG &) { return false; }

protected:
    Form() = default;

    // Creates the window of the form class `className` ("TForm1"): its
    // caption (UTF-8), window styles, the outer frame's screen position and
    // the client size, filled with `color`.
    void createWindow(const char *className, const std::string &caption, DWORD style, DWORD exStyle,
                      POINT framePosition, SIZE clientSize, COLORREF color);
    void setDesignedVisible(bool visible) { designedVisible_ = visible; }
    COLORREF color() const { return color_; }
    HBRUSH background() const { return background_; }

    virtual void FormCreate() {}
    virtual void FormActivate() {}
    // The window's messages; the default handles activation, closing, the
    // background and the labels' colours.
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The text colour of a static control (a label) of this form.
    virtual COLORREF labelColor(HWND) const { return GetSysColor(COLOR_WINDOWTEXT); }
    // Paints what the form draws itself on its ground.
    virtual void paintClient(HDC) {}
    // The control that gets the focus when the form is first activated.
    virtual HWND firstControl() const { return nullptr; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    HWND lastFocus_ = nullptr;
    COLORREF color_ = 0;
    HBRUSH background_ = nullptr;
    bool designedVisible_ = false;
};
