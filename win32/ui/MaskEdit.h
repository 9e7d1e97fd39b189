// The three-position number field on Windows: an EDIT control, subclassed so
// that it only shows the field as the program has it (text, selection,
// caret) and hands its own pointer, focus, drop, input-method and outside
// editing messages to the program. Its keys and typed characters reach the
// program in the message loop (Win32View); the control's own editing is never
// reached.
#pragma once

#include <windows.h>

#include <memory>

class Application;
class MaskEditModel;
namespace Forms {
struct Control;
struct Form;
}  // namespace Forms

class MaskEdit {
public:
    // Creates the control on `parent` at the given bounds, with its id.
    MaskEdit(HWND parent, RECT bounds, int id, HFONT font, Application &application,
             const Forms::Form &form, const Forms::Control &control);
    ~MaskEdit();
    MaskEdit(const MaskEdit &) = delete;
    MaskEdit &operator=(const MaskEdit &) = delete;

    HWND handle() const { return window_; }
    // Shows the field: its text, and its selection with the caret at the model's caret end.
    void show(const MaskEditModel &model);

private:
    class DropTarget;

    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT original(UINT message, WPARAM wParam, LPARAM lParam);

    int positionAt(int x) const;
    POINT inForm(LPARAM point) const;  // a point of the field in its form's client area
    void pointerPress(int button, WPARAM keys, LPARAM point);

    HWND window_ = nullptr;
    WNDPROC originalProc_ = nullptr;
    Application &application_;
    const Forms::Form &form_;
    const Forms::Control &control_;
    std::unique_ptr<DropTarget> dropTarget_;
    bool showing_ = false;
};
