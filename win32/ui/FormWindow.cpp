#include "FormWindow.h"

#include "Application.h"
#include "JpegDecoder.h"
#include "MaskEdit.h"
#include "Text.h"
#include "Texts.h"
#include "Win32View.h"

#include <oleacc.h>
#include <windowsx.h>

namespace {
// What Windows 8 and later raise when a live region's text changed, and the
// UI Automation property that makes a window one (not in every SDK's headers).
constexpr DWORD EventObjectLiveRegionChanged = 0x8019;
constexpr GUID LiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr int PoliteLiveSetting = 1;  // told when the screen reader is done with what it says now

// Annotates a window for screen readers (its role, its live setting) through
// the system's accessibility property service; where there is none, nothing
// is annotated.
void annotate(HWND window, const GUID &property, int value)
{
    IAccPropServices *services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void **>(&services))))
        return;
    VARIANT setting;
    VariantInit(&setting);
    setting.vt = VT_I4;
    setting.lVal = value;
    services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, setting);
    services->Release();
}

// Names a window for screen readers, where its text does not.
void name(HWND window, const std::string &text)
{
    IAccPropServices *services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void **>(&services))))
        return;
    services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                             wide(text).c_str());
    services->Release();
}

DWORD frameStyle(const Forms::Form &form)
{
    // A dialog frame of fixed size: the close box and the window menu, no
    // icon; a tool window: a small caption bar with the close box only.
    return form.border == Forms::Border::Dialog ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN
                                                : WS_POPUP | WS_CAPTION | WS_SYSMENU;
}

DWORD frameExStyle(const Forms::Form &form)
{
    return form.border == Forms::Border::Dialog ? WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT : WS_EX_TOOLWINDOW;
}
}  // namespace

FormWindow::FormWindow(const Forms::Form &form, int firstId, Application &application, Win32View &view, HWND owner)
    : form_(form), application_(application), view_(view)
{
    const Forms::Scale scale = screenScale(form.font);
    const std::wstring formClass = wide(form.name);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!GetClassInfoExW(instance, formClass.c_str(), &windowClass)) {
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The program's icon in every title bar that shows one and in the task switcher.
        const int big = GetSystemMetrics(SM_CXICON), small = GetSystemMetrics(SM_CXSMICON);
        windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, big, big, LR_SHARED));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, small, small, LR_SHARED));
        windowClass.style = CS_DBLCLKS;
        windowClass.lpszClassName = formClass.c_str();
        RegisterClassExW(&windowClass);
    }
    takeColours();
    const SIZE client = scaledClientSize(form, scale);
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, frameStyle(form), FALSE, frameExStyle(form));
    // Owned by the application's window, which carries the taskbar button,
    // so that the forms themselves have none and can lie in any order.
    CreateWindowExW(frameExStyle(form), formClass.c_str(), wide(localized(form.caption)).c_str(), frameStyle(form),
                    form.left, form.top, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance,
                    this);
    okGlyph_ = static_cast<HICON>(LoadImageW(instance, L"OKGLYPH", IMAGE_ICON, 18, 18, 0));
    exitGlyph_ = static_cast<HICON>(LoadImageW(instance, L"EXITGLYPH", IMAGE_ICON, 18, 18, 0));
    controls_ = std::make_unique<DesignedControls>(window_, form, scale, firstId, okGlyph_, exitGlyph_);
    for (const Forms::Control &control : form.controls) {
        if (control.kind == Forms::Kind::Field)
            field_ = std::make_unique<MaskEdit>(window_, controls_->fieldBounds(), controls_->fieldId(),
                                                controls_->fieldFont(), application, form, control);
        if (control.kind == Forms::Kind::Picture)
            makePortrait(scale);
        const HWND made = window(control);
        if (control.link != Forms::Link::None && made) {
            // A link takes the focus and is read as a link.
            SetWindowLongPtrW(made, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            labelProc_ = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(made, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(linkProc)));
            annotate(made, PROPID_ACC_ROLE, ROLE_SYSTEM_LINK);
        }
    }
    if (form.focusFirstControl) {
        announcer_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, window_,
                                     nullptr, instance, nullptr);
        annotate(announcer_, LiveSettingProperty, PoliteLiveSetting);
    }
}

FormWindow::~FormWindow()
{
    field_.reset();
    controls_.reset();
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (portrait_)
        DeleteObject(portrait_);
    DestroyIcon(okGlyph_);
    DestroyIcon(exitGlyph_);
    DeleteObject(background_);
    DeleteObject(fieldGround_);
}

void FormWindow::takeColours()
{
    scheme_ = view_.colourScheme();
    colours_ = Forms::palette(form_, scheme_);
    for (HBRUSH *brush : {&background_, &fieldGround_}) {
        if (*brush)
            DeleteObject(*brush);
    }
    background_ = CreateSolidBrush(displayed(colours_.ground));
    fieldGround_ = CreateSolidBrush(displayed(colours_.fieldGround));
}

void FormWindow::makePortrait(const Forms::Scale &scale)
{
    // The portrait, decoded from the copy kept with the program, at its
    // natural size, which grows with the layout on a screen of more DPI.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (HRSRC found = FindResourceW(instance, L"PORTRAIT", MAKEINTRESOURCEW(10) /* RT_RCDATA */)) {
        if (HGLOBAL loaded = LoadResource(instance, found))
            portrait_ = decodeJpeg(LockResource(loaded), SizeofResource(instance, found));
    }
    if (portrait_ && scale.textHeight != Forms::DesignedTextHeight) {
        BITMAP natural{};
        GetObjectW(portrait_, sizeof(natural), &natural);
        if (const HBITMAP scaled =
                scaledBitmap(portrait_, {scale.length(natural.bmWidth), scale.length(natural.bmHeight)})) {
            DeleteObject(portrait_);
            portrait_ = scaled;
        }
    }
    for (const Forms::Control &control : form_.controls) {
        if (control.kind == Forms::Kind::Picture && portrait_)
            SendMessageW(window(control), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(portrait_));
    }
}

HWND FormWindow::window(const Forms::Control &control) const
{
    if (control.kind == Forms::Kind::Field)
        return field_ ? field_->handle() : nullptr;
    return controls_ ? controls_->window(control) : nullptr;
}

const Forms::Control *FormWindow::controlOf(HWND control) const
{
    if (field_ && control == field_->handle()) {
        for (const Forms::Control &each : form_.controls) {
            if (each.kind == Forms::Kind::Field)
                return &each;
        }
    }
    return controls_->design(control);
}

const Forms::Control *FormWindow::controlAt(POINT point) const
{
    return controls_->controlAt(point);
}

void FormWindow::setCaption(const Forms::Control &control, const std::string &text)
{
    const HWND target = window(control);
    if (control.kind == Forms::Kind::Button) {
        SetWindowTextW(target, wide(text).c_str());
        InvalidateRect(target, nullptr, FALSE);
    } else if (control.kind == Forms::Kind::Label) {
        setLabelCaption(target, text);
    }
}

void FormWindow::setAccessibleName(const Forms::Control &control, const std::string &text)
{
    if (const HWND target = window(control))
        name(target, text);
}

void FormWindow::setVisible(const Forms::Control &control, bool visible)
{
    ShowWindow(window(control), visible ? SW_SHOWNA : SW_HIDE);
}

void FormWindow::setDefaultButton(const Forms::Control *button)
{
    if (button == defaultButton_)
        return;
    for (const Forms::Control *each : {defaultButton_, button}) {
        if (each)
            InvalidateRect(window(*each), nullptr, FALSE);
    }
    defaultButton_ = button;
}

void FormWindow::announce(const std::string &text)
{
    if (!announcer_)
        return;
    SetWindowTextW(announcer_, wide(text).c_str());
    NotifyWinEvent(EventObjectLiveRegionChanged, announcer_, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT FormWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // The window system's focus goes elsewhere: to another of the
            // program's forms, which tells so itself, or to another window.
            if (!view_.windowOf(reinterpret_cast<HWND>(lParam)))
                application_.formFocused(nullptr);
        } else if (!HIWORD(wParam)) {  // not minimized
            application_.formFocused(&form_);
        }
        return 0;
    case WM_ACTIVATEAPP:
        // Another program is active now: an open menu closes, as Windows'
        // own menus do when their program is left (Wine's stay).
        if (!wParam)
            EndMenu();
        return 0;
    case WM_SETFOCUS:
        // The form itself has the focus (it takes the keys when no control has it).
        application_.controlFocused(form_, nullptr, FocusCause::Program);
        return 0;
    case WM_CLOSE:
        application_.closeRequested(form_);  // it hides, or the program ends
        return 0;
    case WM_COMMAND: {
        const auto control = reinterpret_cast<HWND>(lParam);
        const Forms::Control *design = control ? controlOf(control) : nullptr;
        if (!design)
            break;
        switch (HIWORD(wParam)) {
        case BN_CLICKED:
            // A link's STN_CLICKED shares the code, but comes on the press:
            // a link's click is its own (linkProc).
            if (design->kind == Forms::Kind::Button)
                application_.click(*design);
            return 0;
        case BN_SETFOCUS:
            application_.controlFocused(form_, design, FocusCause::Program);
            InvalidateRect(control, nullptr, FALSE);
            return 0;
        case BN_KILLFOCUS:
            InvalidateRect(control, nullptr, FALSE);
            return 0;
        default:
            break;
        }
        break;
    }
    case WM_CONTEXTMENU:
        if (lParam != -1) {  // the pointer's; the menu key is the program's as a key
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(window_, &at);
            application_.contextMenu(form_, controlAt(at), {at.x, at.y});
        }
        return 0;
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        const Forms::Control *design = controlOf(item.hwndItem);
        if (item.CtlType == ODT_STATIC && design)
            drawLinkLabel(item, controls_->textColour(item.hwndItem, scheme_), background_);
        else if (design)
            drawGlyphButton(item, controls_->glyph(item.hwndItem), design == defaultButton_, colours_);
        return TRUE;
    }
    case WM_SETCURSOR: {
        const Forms::Control *design = controlOf(reinterpret_cast<HWND>(wParam));
        if (design && design->link != Forms::Link::None) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window_, &paint);
        controls_->paintBevels(dc, colours_);
        EndPaint(window_, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, background_);
        return 1;
    }
    case WM_CTLCOLORSTATIC: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, controls_->textColour(reinterpret_cast<HWND>(lParam), scheme_));
        SetBkColor(dc, displayed(colours_.ground));
        return reinterpret_cast<LRESULT>(background_);
    }
    case WM_CTLCOLOREDIT: {  // the number field
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, displayed(colours_.fieldText));
        SetBkColor(dc, displayed(colours_.fieldGround));
        return reinterpret_cast<LRESULT>(fieldGround_);
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        // The player changed the system's colours or its high-contrast
        // setting: the forms follow at once.
        if (message == WM_SYSCOLORCHANGE || wParam == SPI_SETHIGHCONTRAST) {
            takeColours();
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *form = static_cast<FormWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handleMessage(message, wParam, lParam);
}

// A link label: its focus is told to the program and drawn, and it is
// clicked when the left button is pressed and released on it, as a button is.
LRESULT CALLBACK FormWindow::linkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *form = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Held until the release: the click is decided there.
        SetCapture(window);
        return 0;
    case WM_LBUTTONUP: {
        const bool held = GetCapture() == window;
        if (held)
            ReleaseCapture();
        RECT bounds;
        GetClientRect(window, &bounds);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (held && PtInRect(&bounds, at)) {
            if (const Forms::Control *design = form->controlOf(window))
                form->application_.click(*design);
        }
        return 0;
    }
    case WM_SETFOCUS:
        if (const Forms::Control *design = form->controlOf(window))
            form->application_.controlFocused(form->form_, design, FocusCause::Program);
        InvalidateRect(window, nullptr, TRUE);
        break;
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        break;
    default:
        break;
    }
    return CallWindowProcW(form->labelProc_, window, message, wParam, lParam);
}
