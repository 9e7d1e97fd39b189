#include "MaskEdit.h"

#include "Application.h"
#include "Form.h"
#include "Text.h"

#include <ole2.h>
#include <windowsx.h>

#include <algorithm>

namespace {
KeyModifiers heldModifiers()
{
    return {.shift = GetKeyState(VK_SHIFT) < 0, .ctrl = GetKeyState(VK_CONTROL) < 0, .alt = GetKeyState(VK_MENU) < 0};
}

FieldKey fieldKey(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_LEFT: return FieldKey::Left;
    case VK_RIGHT: return FieldKey::Right;
    case VK_UP: return FieldKey::Up;
    case VK_DOWN: return FieldKey::Down;
    case VK_HOME: return FieldKey::Home;
    case VK_END: return FieldKey::End;
    case VK_BACK: return FieldKey::Backspace;
    case VK_DELETE: return FieldKey::Delete;
    case VK_INSERT: return FieldKey::Insert;
    case VK_ESCAPE: return FieldKey::Escape;
    case 'A': return FieldKey::A;
    case 'C': return FieldKey::C;
    case 'V': return FieldKey::V;
    case 'X': return FieldKey::X;
    case 'Z': return FieldKey::Z;
    default: return FieldKey::Other;
    }
}

std::wstring clipboardText(HWND owner)
{
    std::wstring text;
    if (IsClipboardFormatAvailable(CF_UNICODETEXT) && OpenClipboard(owner)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto *locked = static_cast<const wchar_t *>(GlobalLock(data))) {
                text = locked;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return text;
}

// The edit menu's commands as the system's own edit menu numbers them.
UINT commandId(EditCommand command)
{
    switch (command) {
    case EditCommand::Undo: return WM_UNDO;
    case EditCommand::Cut: return WM_CUT;
    case EditCommand::Copy: return WM_COPY;
    case EditCommand::Paste: return WM_PASTE;
    case EditCommand::Delete: return WM_CLEAR;
    case EditCommand::SelectAll: return EM_SETSEL;
    case EditCommand::Separator: break;
    }
    return 0;
}

// The label of a command in the system's words: from the system's own edit
// menu where it has one (Wine names it EDITMENU and numbers Undo EM_UNDO,
// Windows numbers the menu 1).
std::wstring commandLabel(HMENU systemMenu, EditCommand command)
{
    if (systemMenu) {
        for (const UINT id : {commandId(command), command == EditCommand::Undo ? UINT(EM_UNDO) : 0u}) {
            wchar_t label[64] = {};
            if (id && GetMenuStringW(systemMenu, id, label, 64, MF_BYCOMMAND) > 0)
                return label;
        }
    }
    switch (command) {
    case EditCommand::Undo: return L"&Undo";
    case EditCommand::Cut: return L"Cu&t";
    case EditCommand::Copy: return L"&Copy";
    case EditCommand::Paste: return L"&Paste";
    case EditCommand::Delete: return L"&Delete";
    case EditCommand::SelectAll: return L"Select &All";
    case EditCommand::Separator: break;
    }
    return {};
}
}  // namespace

std::string MaskEdit::SystemClipboard::text() const
{
    return narrow(clipboardText(owner));
}

void MaskEdit::SystemClipboard::setText(const std::string &utf8)
{
    const std::wstring text = wide(utf8);
    if (!OpenClipboard(owner))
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

// Text dragged from another window or program, dropped through the controller.
class MaskEdit::DropTarget : public IDropTarget {
public:
    explicit DropTarget(MaskEdit &field) : field_(field) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (id == IID_IUnknown || id == IID_IDropTarget) {
            *object = static_cast<IDropTarget *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Owned by the field, which outlives its registration.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject *data, DWORD, POINTL, DWORD *effect) override
    {
        FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        hasText_ = data && data->QueryGetData(&format) == S_OK;
        *effect = hasText_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD *effect) override
    {
        *effect = hasText_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject *data, DWORD, POINTL at, DWORD *effect) override
    {
        *effect = DROPEFFECT_NONE;
        FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (!data || data->GetData(&format, &medium) != S_OK)
            return S_OK;
        std::wstring text;
        if (const auto *locked = static_cast<const wchar_t *>(GlobalLock(medium.hGlobal))) {
            text = locked;
            GlobalUnlock(medium.hGlobal);
        }
        ReleaseStgMedium(&medium);
        POINT point{at.x, at.y};
        ScreenToClient(field_.window_, &point);
        bool taken = false;
        Application::callHandler([&] { taken = field_.controller_.drop(field_.positionAt(point.x), narrow(text)); });
        field_.show();
        *effect = taken ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }

private:
    MaskEdit &field_;
    bool hasText_ = false;
};

MaskEdit::MaskEdit(HWND parent, RECT bounds, int id, HFONT font)
{
    window_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT,
                              bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                              parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
    clipboard_.owner = window_;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(window_, EM_SETLIMITTEXT, MaskEditModel::Size, 0);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    originalProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
    dropTarget_ = std::make_unique<DropTarget>(*this);
    if (RegisterDragDrop(window_, dropTarget_.get()) != S_OK)
        dropTarget_.reset();  // no OLE here: drops are not offered
    show();
}

MaskEdit::~MaskEdit()
{
    if (dropTarget_)
        RevokeDragDrop(window_);
}

void MaskEdit::setMaskedText(const std::string &text)
{
    controller_.setText(text);
    show();
}

// The control shows the model: its text, and the selection with the caret at
// the model's caret end. It never decides either itself.
void MaskEdit::show()
{
    showing_ = true;
    const std::wstring shown = wide(model().displayText());
    wchar_t current[8] = {};
    GetWindowTextW(window_, current, 8);
    if (shown != current)
        original(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    const MaskEditModel::Range range = model().selection();
    if (model().anchor() > model().caret())
        original(EM_SETSEL, static_cast<WPARAM>(range.end), range.start);
    else
        original(EM_SETSEL, static_cast<WPARAM>(range.start), range.end);
    showing_ = false;
}

// The field's position nearest to a client x: the boundaries between the
// characters are where the control draws them.
int MaskEdit::positionAt(int x) const
{
    std::array<int, MaskEditModel::Size + 1> boundaries{};
    for (int i = 0; i < MaskEditModel::Size; ++i)
        boundaries[i] = static_cast<short>(LOWORD(CallWindowProcW(originalProc_, window_, EM_POSFROMCHAR, i, 0)));
    const HDC dc = GetDC(window_);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)));
    const std::wstring shown = wide(model().displayText());
    SIZE last{};
    GetTextExtentPoint32W(dc, shown.c_str() + MaskEditModel::Size - 1, 1, &last);
    SelectObject(dc, previous);
    ReleaseDC(window_, dc);
    boundaries[MaskEditModel::Size] = boundaries[MaskEditModel::Size - 1] + last.cx;
    return MaskEditController::positionAt(x, boundaries);
}

void MaskEdit::pointerPress(PointerButton button, WPARAM keys, LPARAM point)
{
    if (GetFocus() != window_)
        Form::setFocus(window_, FocusCause::Mouse);
    controller_.pointerPress(button, positionAt(GET_X_LPARAM(point)),
                             {.shift = (keys & MK_SHIFT) != 0, .ctrl = (keys & MK_CONTROL) != 0});
    show();
}

void MaskEdit::showEditMenu(LPARAM where)
{
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (where == -1) {  // from the keyboard: below the field's left edge
        RECT bounds;
        GetWindowRect(window_, &bounds);
        at = {bounds.left + 4, bounds.bottom};
    }
    // The controller's menu, in the system's words.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    HMENU systemMenu = LoadMenuW(user32, L"EDITMENU");
    if (!systemMenu)
        systemMenu = LoadMenuW(user32, MAKEINTRESOURCEW(1));
    const HMENU systemItems = systemMenu ? GetSubMenu(systemMenu, 0) : nullptr;
    const HMENU menu = CreatePopupMenu();
    for (const EditCommand command : EditMenu) {
        if (command == EditCommand::Separator)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING | (controller_.enabled(command) ? MF_ENABLED : MF_GRAYED),
                        commandId(command), commandLabel(systemItems, command).c_str());
    }
    if (systemMenu)
        DestroyMenu(systemMenu);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(menu);
    for (const EditCommand command : EditMenu) {
        if (command != EditCommand::Separator && chosen == commandId(command)) {
            controller_.run(command);
            show();
        }
    }
}

LRESULT MaskEdit::original(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(originalProc_, window_, message, wParam, lParam);
}

LRESULT MaskEdit::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        swallowCharacters_ = controller_.keyPress(fieldKey(wParam), heldModifiers());
        if (swallowCharacters_) {
            show();
            return 0;
        }
        // Not the field's: the window's keys (menus, Alt+F4), never the control's editing.
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_IME_CHAR:
        if (swallowCharacters_)
            return 0;
        if (controller_.typeCharacter(static_cast<char32_t>(wParam),
                                      message == WM_IME_CHAR ? KeyModifiers{} : heldModifiers())) {
            show();
            return 0;
        }
        return message == WM_SYSCHAR ? DefWindowProcW(window_, message, wParam, lParam) : 0;
    // Editing asked for by another program or an accessibility client.
    case WM_UNDO:
    case EM_UNDO:
        controller_.run(EditCommand::Undo);
        show();
        return TRUE;
    case EM_CANUNDO:
        return controller_.enabled(EditCommand::Undo);
    case WM_CUT:
        controller_.run(EditCommand::Cut);
        show();
        return 0;
    case WM_COPY:
        controller_.run(EditCommand::Copy);
        return 0;
    case WM_CLEAR:
        controller_.run(EditCommand::Delete);
        show();
        return 0;
    case WM_PASTE:
        controller_.run(EditCommand::Paste);
        show();
        return 0;
    case EM_SETSEL:
        if (showing_)
            return original(message, wParam, lParam);
        controller_.select(static_cast<int>(wParam), lParam < 0 ? MaskEditModel::Size : static_cast<int>(lParam));
        show();
        return 0;
    case WM_SETTEXT:
        if (showing_)
            return original(message, wParam, lParam);
        setMaskedText(narrow(lParam ? reinterpret_cast<const wchar_t *>(lParam) : L""));
        return TRUE;
    case WM_SETFOCUS: {
        const LRESULT result = original(message, wParam, lParam);
        controller_.focusIn(Form::focusCause());
        show();
        return result;
    }
    case WM_LBUTTONDOWN:
        pointerPress(PointerButton::Left, wParam, lParam);
        SetCapture(window_);
        return 0;
    case WM_RBUTTONDOWN:
        pointerPress(PointerButton::Right, wParam, lParam);
        return 0;
    case WM_MBUTTONDOWN:
        pointerPress(PointerButton::Middle, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        controller_.pointerMove(positionAt(GET_X_LPARAM(lParam)), (wParam & MK_LBUTTON) != 0);
        show();
        return 0;
    case WM_LBUTTONUP:
        controller_.pointerRelease(PointerButton::Left);
        if (GetCapture() == window_)
            ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK:
        controller_.doubleClick(PointerButton::Left);
        show();
        return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // The right button's release asks for the context menu.
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_CONTEXTMENU:
        showEditMenu(lParam);
        return 0;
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
