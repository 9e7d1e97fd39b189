// The three-position number field on Windows: an EDIT control, subclassed so
// that every key, character, pointer, focus, clipboard, drop and edit-menu
// event goes to MaskEditController and the control only shows the
// controller's model (text, selection, caret). The control's own editing is
// never reached.
#pragma once

#include "AlertSound.h"
#include "MaskEditController.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>

class MaskEdit {
public:
    // Creates the control on `parent` at the given bounds, with its id.
    MaskEdit(HWND parent, RECT bounds, int id, HFONT font);
    ~MaskEdit();
    MaskEdit(const MaskEdit &) = delete;
    MaskEdit &operator=(const MaskEdit &) = delete;

    HWND handle() const { return window_; }
    // Until set, refused input is silent.
    void setAlertSound(AlertSound *sound) { sound_.target = sound; }

    // Text without trailing blanks; leading and inner blanks stay.
    std::string maskedText() const { return model().text(); }
    // Sets the text as the program does: it becomes the text Esc restores.
    void setMaskedText(const std::string &text);
    const MaskEditModel &model() const { return controller_.model(); }

private:
    struct SystemClipboard : Clipboard {
        HWND owner = nullptr;
        std::string text() const override;
        void setText(const std::string &text) override;
    };
    class DropTarget;

    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT original(UINT message, WPARAM wParam, LPARAM lParam);

    void show();
    int positionAt(int x) const;
    void pointerPress(PointerButton button, WPARAM keys, LPARAM point);
    void showEditMenu(LPARAM where);

    HWND window_ = nullptr;
    WNDPROC originalProc_ = nullptr;
    AlertSoundSlot sound_;
    SystemClipboard clipboard_;
    MaskEditController controller_{sound_, clipboard_};
    std::unique_ptr<DropTarget> dropTarget_;
    bool swallowCharacters_ = false;  // the last key down was the field's: its characters are not text
    bool showing_ = false;
};
