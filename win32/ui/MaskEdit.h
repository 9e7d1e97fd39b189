// The three-position number field on Windows: a subclassed EDIT control whose
// text and selection are those of MaskEditModel. Typing, the editing keys,
// the clipboard, the mouse and the system's own edit menu all go through the
// model; refused input sounds the default alert.
#pragma once

#include "MaskEditModel.h"

#include <windows.h>

#include <string>

class AlertSound;

class MaskEdit {
public:
    // Creates the control on `parent` at the given bounds, with its id.
    MaskEdit(HWND parent, RECT bounds, int id, HFONT font);
    MaskEdit(const MaskEdit &) = delete;
    MaskEdit &operator=(const MaskEdit &) = delete;

    HWND handle() const { return window_; }
    void setAlertSound(AlertSound *sound) { sound_ = sound; }

    // Text without trailing blanks; leading and inner blanks stay.
    std::string maskedText() const { return model_.text(); }
    // Sets the text as the program does: it becomes the text Esc restores.
    void setMaskedText(const std::string &text);
    const MaskEditModel &model() const { return model_; }

    // The next focus comes back with the window's activation: the field
    // keeps its selection, unless it never had the focus before.
    void focusReturns() { focusReturns_ = true; }

private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT original(UINT message, WPARAM wParam, LPARAM lParam);

    bool keyDown(WPARAM key);
    void typeChar(wchar_t c);
    bool paste(const std::wstring &text);
    void copySelection() const;
    void refuse();
    void show();
    int positionAt(LPARAM point) const;

    HWND window_ = nullptr;
    WNDPROC originalProc_ = nullptr;
    MaskEditModel model_;
    AlertSound *sound_ = nullptr;
    bool focusedBefore_ = false;
    bool focusReturns_ = false;
    bool clicking_ = false;
    bool selecting_ = false;
    bool showing_ = false;
};
