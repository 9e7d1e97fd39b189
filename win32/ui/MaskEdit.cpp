#include "MaskEdit.h"

#include "AlertSound.h"
#include "Application.h"
#include "Text.h"

#include <algorithm>

MaskEdit::MaskEdit(HWND parent, RECT bounds, int id, HFONT font)
{
    window_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT,
                              bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                              parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(window_, EM_SETLIMITTEXT, MaskEditModel::Size, 0);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    originalProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
    show();
}

void MaskEdit::setMaskedText(const std::string &text)
{
    model_.setText(text);
    show();
}

// The control shows the model: its text, and the selection with the caret at
// the model's caret end. It never decides either itself.
void MaskEdit::show()
{
    showing_ = true;
    const std::wstring shown = wide(model_.displayText());
    wchar_t current[8] = {};
    GetWindowTextW(window_, current, 8);
    if (shown != current)
        original(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    const MaskEditModel::Range range = model_.selection();
    if (model_.anchor() > model_.caret())
        original(EM_SETSEL, static_cast<WPARAM>(range.end), range.start);
    else
        original(EM_SETSEL, static_cast<WPARAM>(range.start), range.end);
    showing_ = false;
}

void MaskEdit::refuse()
{
    if (sound_)
        sound_->MessageBeep(AlertType::Default);
}

int MaskEdit::positionAt(LPARAM point) const
{
    const LRESULT found = CallWindowProcW(originalProc_, window_, EM_CHARFROMPOS, 0, point);
    return std::clamp(static_cast<int>(LOWORD(found)), 0, MaskEditModel::Size);
}

void MaskEdit::typeChar(wchar_t c)
{
    if (!model_.typeChar(static_cast<char32_t>(c)))
        refuse();
    show();
}

bool MaskEdit::paste(const std::wstring &text)
{
    std::string latin;
    for (wchar_t c : text)
        latin += c < 0x80 ? static_cast<char>(c) : '?';  // anything else is refused as '?'
    const bool taken = model_.paste(latin);
    if (!taken)
        refuse();
    show();
    return taken;
}

void MaskEdit::copySelection() const
{
    const std::wstring text = wide(model_.selectedText());
    if (text.empty() || !OpenClipboard(window_))
        return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t *>(GlobalLock(memory)));
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}

// Editing and moving keys; false for every other key, which then goes on as usual.
bool MaskEdit::keyDown(WPARAM key)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_LEFT: model_.moveLeft(shift); break;
    case VK_RIGHT: model_.moveRight(shift); break;
    case VK_HOME: model_.moveHome(shift); break;
    case VK_END: model_.moveEnd(shift); break;
    case VK_DELETE: model_.deleteSelection(); break;
    case VK_ESCAPE: model_.restore(); break;
    default: return false;
    }
    show();
    return true;
}

LRESULT MaskEdit::original(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(originalProc_, window_, message, wParam, lParam);
}

LRESULT MaskEdit::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (keyDown(wParam))
            return 0;
        return original(message, wParam, lParam);
    case WM_CHAR:
        switch (wParam) {
        case 0x01: model_.selectAll(); show(); return 0;         // Ctrl+A
        case 0x03: copySelection(); return 0;                    // Ctrl+C
        case 0x16: SendMessageW(window_, WM_PASTE, 0, 0); return 0;  // Ctrl+V
        case 0x18: SendMessageW(window_, WM_CUT, 0, 0); return 0;    // Ctrl+X
        case 0x1A: SendMessageW(window_, WM_UNDO, 0, 0); return 0;   // Ctrl+Z, like the menu's Undo
        case 0x08: model_.backspace(); show(); return 0;
        case 0x1B: case L'\r': case L'\n': case L'\t': return 0;  // keys of the window, not text
        default:
            if (wParam < 0x20)
                return 0;  // other control characters are no text
            typeChar(static_cast<wchar_t>(wParam));
            return 0;
        }
    case WM_IME_CHAR:
        typeChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        model_.restore();
        show();
        return TRUE;
    case EM_CANUNDO:
        return model_.isModified();
    case WM_CUT:
        copySelection();
        model_.cut();
        show();
        return 0;
    case WM_COPY:
        copySelection();
        return 0;
    case WM_CLEAR:
        model_.deleteSelection();
        show();
        return 0;
    case WM_PASTE: {
        std::wstring text;
        if (IsClipboardFormatAvailable(CF_UNICODETEXT) && OpenClipboard(window_)) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                text = static_cast<const wchar_t *>(GlobalLock(data));
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        paste(text);
        return 0;
    }
    case EM_SETSEL:
        if (showing_)
            return original(message, wParam, lParam);
        // Select All from the edit menu, or another program.
        model_.select(static_cast<int>(wParam), lParam < 0 ? MaskEditModel::Size : static_cast<int>(lParam));
        show();
        return 0;
    case WM_SETTEXT:
        if (showing_)
            return original(message, wParam, lParam);
        setMaskedText(narrow(lParam ? reinterpret_cast<const wchar_t *>(lParam) : L""));
        return TRUE;
    case WM_SETFOCUS: {
        const LRESULT result = original(message, wParam, lParam);
        const bool first = !focusedBefore_;
        focusedBefore_ = true;
        if (clicking_)
            model_.focusIn(false);  // the click places the cursor
        else if (!focusReturns_ || first)
            model_.focusIn(true);
        focusReturns_ = false;
        show();
        return result;
    }
    case WM_LBUTTONDOWN: {
        clicking_ = true;
        if (GetFocus() != window_)
            SetFocus(window_);
        clicking_ = false;
        const int position = positionAt(lParam);
        if (wParam & MK_SHIFT)
            model_.select(model_.anchor(), position);
        else
            model_.select(position, position);
        selecting_ = true;
        SetCapture(window_);
        show();
        return 0;
    }
    case WM_MOUSEMOVE:
        // Only a drag with the button held changes the selection.
        if (selecting_ && (wParam & MK_LBUTTON)) {
            model_.select(model_.anchor(), positionAt(lParam));
            show();
        }
        return 0;
    case WM_LBUTTONUP:
        if (selecting_) {
            selecting_ = false;
            ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        model_.selectAll();
        show();
        return 0;
    case WM_CONTEXTMENU: {
        // The system's own edit menu; its commands come back here as
        // messages. Where it selects by itself, the model follows.
        if (GetFocus() != window_)
            SetFocus(window_);
        const LRESULT result = original(message, wParam, lParam);
        DWORD start = 0, end = 0;
        original(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const MaskEditModel::Range range = model_.selection();
        if (static_cast<int>(start) != range.start || static_cast<int>(end) != range.end) {
            model_.select(static_cast<int>(start), static_cast<int>(end));
            show();
        }
        return result;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    default:
        return original(message, wParam, lParam);
    }
}

LRESULT CALLBACK MaskEdit::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *field = reinterpret_cast<MaskEdit *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!field)
        return DefWindowProcW(window, message, wParam, lParam);
    // No exception may unwind through the system's code.
    LRESULT result = 0;
    Application::callHandler([&] { result = field->handleMessage(message, wParam, lParam); });
    return result;
}
