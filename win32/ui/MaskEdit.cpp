/*
 * Puts an EDIT control on screen as a display for a field whose text and selection are decided
 * elsewhere. Input goes out: the subclass procedure turns window messages into calls on the
 * application, with client x values translated to character positions by positionAt. The state
 * comes back through show, which alone writes text and selection into the control. The showing_
 * flag tells the two directions apart, so that a WM_SETTEXT or EM_SETSEL sent from outside becomes
 * a request, while one arriving during show reaches the control. Dropped text takes the same
 * outward path through a small OLE target.
 */
#include "MaskEdit.h"

#include "Application.h"
#include "Forms.h"
#include "MaskEditModel.h"
#include "Text.h"

#include <ole2.h>
#include <windowsx.h>

#include <algorithm>
#include <array>

// Text dragged from another window or program, dropped through the controller.
class MaskEdit::DropTarget : public IDropTarget {
public:
    explicit DropTarget(MaskEdit &field) : field_(field) {}

    // Answers for the two interfaces it has. For any other the out pointer is set to null, which
    // COM requires of a refusal.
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
    // The count is constant and never deletes the object: its lifetime is that of the field's
    // dropTarget_ pointer, whatever OLE releases.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject *data, DWORD, POINTL, DWORD *effect) override
    {
        FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // Remembered for DragOver, which is given no data object to ask again.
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
    // The effect starts as none, so that each early return tells the source nothing was taken.
    // Success is reported as a copy, never a move, so the source keeps its text.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject *data, DWORD, POINTL at, DWORD *effect) override
    {
        *effect = DROPEFFECT_NONE;
        FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (!data || data->GetData(&format, &medium) != S_OK)
            return S_OK;
        std::wstring text;
        // The characters are copied out while the memory is locked, since the pointer holds only
        // until the unlock and the medium is released before the text is used.
        if (const auto *locked = static_cast<const wchar_t *>(GlobalLock(medium.hGlobal))) {
            text = locked;
            GlobalUnlock(medium.hGlobal);
        }
        ReleaseStgMedium(&medium);
        POINT point{at.x, at.y};
        // OLE gives the drop point in screen coordinates, while positionAt wants a client x; the
        // height is not used.
        ScreenToClient(field_.window_, &point);
        // The program decides whether the text is taken, and its answer becomes the effect shown
        // to the source.
        const bool taken = field_.application_.drop(field_.positionAt(point.x), narrow(text));
        *effect = taken ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }

private:
    MaskEdit &field_;
    bool hasText_ = false;
};

MaskEdit::MaskEdit(HWND parent, RECT bounds, int id, HFONT font, Application &application,
                   const Forms::Form &form, const Forms::Control &control)
    : application_(application), form_(form), control_(control)
{
    window_ = CreateWindowExW(0, L"EDIT", wide(control.caption).c_str(),
                              WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT, bounds.left,
                              bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(window_, EM_SETLIMITTEXT, MaskEditModel::Size, 0);
    // The pointer is stored before the procedure is replaced, because subclassProc finds its
    // object there. The messages sent above, and the caption given at creation, go straight to the
    // control and are not reported to the program.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    originalProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
    dropTarget_ = std::make_unique<DropTarget>(*this);
    if (RegisterDragDrop(window_, dropTarget_.get()) != S_OK)
        dropTarget_.reset();  // no OLE here: drops are not offered
}

MaskEdit::~MaskEdit()
{
    // Revoked while the target still exists: the members are destroyed after this body, and OLE
    // must not keep a pointer to a freed object. A null target means registration failed and there
    // is nothing to revoke.
    if (dropTarget_)
        RevokeDragDrop(window_);
}

// The control shows the model: its text, and the selection with the caret at
// the model's caret end. It never decides either itself.
void MaskEdit::show(const MaskEditModel &model)
{
    showing_ = true;
    const std::wstring shown = wide(model.displayText());
    wchar_t current[8] = {};
    GetWindowTextW(window_, current, 8);
    // Text that is already right is left alone, since setting it again would reset the control's
    // selection and repaint it for nothing.
    if (shown != current)
        original(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    const MaskEditModel::Range range = model.selection();
    // EM_SETSEL takes the anchor first and the caret end second, and accepts them in descending
    // order. A selection from 1 to 3 with the caret at its left is therefore sent as 3, 1.
    if (model.anchor() > model.caret())
        original(EM_SETSEL, static_cast<WPARAM>(range.end), range.start);
    else
        original(EM_SETSEL, static_cast<WPARAM>(range.start), range.end);
    showing_ = false;
}

// The field's position nearest to a client x: the boundaries between the
// characters are where the control draws them.
int MaskEdit::positionAt(int x) const
{
    // One boundary more than there are characters: three positions have four, the last being the
    // right edge of the last character.
    std::array<int, MaskEditModel::Size + 1> boundaries{};
    // The x is the low word of the reply and is read as signed, as text scrolled to the left gives
    // negative values. The procedure is called directly because original is not const.
    for (int i = 0; i < MaskEditModel::Size; ++i)
        boundaries[i] = static_cast<short>(LOWORD(CallWindowProcW(originalProc_, window_, EM_POSFROMCHAR, i, 0)));
    const HDC dc = GetDC(window_);
    // A fresh device context has the system's default font, so the control's own must be selected
    // for the width to match what is drawn. The previous one is put back before the context is
    // released.
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)));
    wchar_t shown[8] = {};
    GetWindowTextW(window_, shown, 8);
    SIZE last{};
    // With shorter text the width stays 0 and the last two boundaries coincide. Otherwise a last
    // character starting at 15 and 6 wide puts the final boundary at 21.
    if (lstrlenW(shown) >= MaskEditModel::Size)
        GetTextExtentPoint32W(dc, shown + MaskEditModel::Size - 1, 1, &last);
    SelectObject(dc, previous);
    ReleaseDC(window_, dc);
    boundaries[MaskEditModel::Size] = boundaries[MaskEditModel::Size - 1] + last.cx;
    return fieldPositionAt(x, boundaries);
}

POINT MaskEdit::inForm(LPARAM point) const
{
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    MapWindowPoints(window_, GetParent(window_), &at, 1);
    return at;
}

// Shift and Ctrl come with the message, but its key flags have no bits for Alt and the Windows
// keys, so those are read from the keyboard state.
void MaskEdit::pointerPress(int button, WPARAM keys, LPARAM point)
{
    const POINT at = inForm(point);
    const KeyModifiers modifiers{.shift = (keys & MK_SHIFT) != 0, .ctrl = (keys & MK_CONTROL) != 0,
                                 .alt = GetKeyState(VK_MENU) < 0,
                                 .meta = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0};
    // A press the system made from a finger carries its signature (a pen's
    // lacks the touch bit).
    const LPARAM extra = GetMessageExtraInfo();
    // The mask ignores the low byte, which varies: 0xFF515781 is touch, 0xFF515701 has the
    // signature but not the 0x80 bit and counts as the mouse.
    const bool touch = (extra & 0xFFFFFF00) == 0xFF515700 && (extra & 0x80);
    application_.pointerPress(form_, &control_, static_cast<PointerButton>(button), {at.x, at.y}, modifiers,
                              positionAt(GET_X_LPARAM(point)), touch ? Pointer::Touch : Pointer::Mouse);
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
    case WM_CHAR:
        // What the program left of a key or a character (the loop handed them
        // to it) is the window's, never the control's own editing.
        return message == WM_CHAR ? 0 : DefWindowProcW(window_, message, wParam, lParam);
    // Returning 0 here keeps the default procedure from posting the same character again as
    // WM_CHAR.
    case WM_IME_CHAR:
        application_.character(static_cast<char32_t>(wParam));
        return 0;
    // Editing asked for by another program or an accessibility client.
    case WM_UNDO:
    case EM_UNDO:
        application_.editCommand(EditCommand::Undo);
        return TRUE;
    // Asked of the program, since the control's own undo buffer knows nothing of the program's
    // edits.
    case EM_CANUNDO:
        return application_.fieldCommandEnabled(EditCommand::Undo);
    case WM_CUT:
        application_.editCommand(EditCommand::Cut);
        return 0;
    case WM_COPY:
        application_.editCommand(EditCommand::Copy);
        return 0;
    case WM_CLEAR:
        application_.editCommand(EditCommand::Delete);
        return 0;
    case WM_PASTE:
        application_.editCommand(EditCommand::Paste);
        return 0;
    case EM_SETSEL:
        if (showing_)
            return original(message, wParam, lParam);
        // An end of -1 means the end of the text, so the usual "select all" of 0, -1 becomes 0 to
        // Size.
        application_.selectInField(static_cast<int>(wParam),
                                   lParam < 0 ? MaskEditModel::Size : static_cast<int>(lParam));
        return 0;
    case WM_SETTEXT:
        if (showing_)
            return original(message, wParam, lParam);
        application_.setFieldText(narrow(lParam ? reinterpret_cast<const wchar_t *>(lParam) : L""));
        return TRUE;
    case WM_SETFOCUS: {
        // The control handles the focus first, so that its caret exists by the time the program
        // hears of it and may show a selection.
        const LRESULT result = original(message, wParam, lParam);
        application_.controlFocused(form_, &control_, FocusCause::Program);
        return result;
    }
    case WM_LBUTTONDOWN:
        pointerPress(int(PointerButton::Left), wParam, lParam);
        // Capture keeps moves and the release coming when the pointer leaves the field during a
        // drag. The control's own press handling is skipped, so taking the focus is left to the
        // program.
        SetCapture(window_);
        return 0;
    case WM_RBUTTONDOWN:
        pointerPress(int(PointerButton::Right), wParam, lParam);
        return 0;
    case WM_MBUTTONDOWN:
        pointerPress(int(PointerButton::Middle), wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        application_.pointerMove(control_, positionAt(GET_X_LPARAM(lParam)), (wParam & MK_LBUTTON) != 0);
        return 0;
    case WM_LBUTTONUP:
        application_.pointerRelease(control_, PointerButton::Left);
        // The capture may already be gone, or never taken: the second press of a double click
        // arrives as WM_LBUTTONDBLCLK, which does not set it.
        if (GetCapture() == window_)
            ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK:
        application_.doubleClick(control_, PointerButton::Left);
        return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // The right button's release makes the context-menu request.
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_CONTEXTMENU:
        // The point is in screen coordinates here, unlike the other pointer messages. Returning 0
        // in both cases keeps the EDIT control's built-in menu from opening.
        if (lParam != -1) {  // the pointer's; the menu key is the program's as a key
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(GetParent(window_), &at);
            application_.contextMenu(form_, &control_, {at.x, at.y});
        }
        return 0;
    // Characters and arrows are claimed from the dialog manager, but Tab is not.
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
    return field->handleMessage(message, wParam, lParam);
}
