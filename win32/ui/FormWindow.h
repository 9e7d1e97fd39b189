// One of the program's windows on Windows, made from its form's description
// (Forms.h) at the screen's scale: its frame (a dialog's or a tool window's),
// caption, client size and colour, and its controls (labels, drawn glyph
// buttons, the number field, the portrait, the painted bevels), numbered
// from `firstId` in creation order. It shows what the view sets, and hands
// its focus changes, clicks, context-menu requests and close to the program.
#pragma once

#include "Controls.h"
#include "Forms.h"

#include <windows.h>

#include <memory>
#include <string>

class Application;
class MaskEdit;
class Win32View;

class FormWindow {
public:
    FormWindow(const Forms::Form &form, int firstId, Application &application, Win32View &view, HWND owner);
    ~FormWindow();
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;

    HWND handle() const { return window_; }
    const Forms::Form &form() const { return form_; }
    // A control's window (the field's edit control; null for a bevel), and the
    // control a window is.
    HWND window(const Forms::Control &control) const;
    const Forms::Control *controlOf(HWND window) const;
    // The control under a point of the client area, or null for the ground.
    const Forms::Control *controlAt(POINT point) const;
    MaskEdit *field() const { return field_.get(); }

    void setCaption(const Forms::Control &control, const std::string &text);
    void setAccessibleName(const Forms::Control &control, const std::string &text);
    void setVisible(const Forms::Control &control, bool visible);
    void setDefaultButton(const Forms::Control *button);
    // The announcer: a label of no size that screen readers treat as a live
    // region, which the program tells what to say.
    void announce(const std::string &text);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK linkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void makePortrait(const Forms::Scale &scale);

    const Forms::Form &form_;
    Application &application_;
    Win32View &view_;
    HWND window_ = nullptr;
    // The colours drawn in, for the system's scheme (takeColours).
    void takeColours();
    Forms::Scheme scheme_ = Forms::Scheme::Ordinary;
    Forms::Palette colours_{};
    HBRUSH background_ = nullptr, fieldGround_ = nullptr;
    HICON okGlyph_ = nullptr, exitGlyph_ = nullptr;
    HBITMAP portrait_ = nullptr;
    std::unique_ptr<DesignedControls> controls_;
    std::unique_ptr<MaskEdit> field_;
    const Forms::Control *defaultButton_ = nullptr;
    HWND announcer_ = nullptr;
    WNDPROC labelProc_ = nullptr;  // the links' own window procedure, which they are subclassed from
};
