#include "Form.h"

#include "Application.h"
#include "FormRules.h"
#include "Text.h"

#include <optional>

namespace {
// Set only for the length of one setFocus call, so that it never outlives
// the focus change it describes.
std::optional<FocusCause> focusChanging;
}  // namespace

void Form::setFocus(HWND control, FocusCause cause)
{
    const std::optional<FocusCause> outer = focusChanging;
    focusChanging = cause;
    SetFocus(control);
    focusChanging = outer;
}

FocusCause Form::focusCause()
{
    return focusChanging.value_or(FocusCause::Program);
}

Form::~Form()
{
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (background_)
        DeleteObject(background_);
}

void Form::createWindow(const char *className, const std::string &caption, DWORD style, DWORD exStyle,
                        POINT framePosition, SIZE clientSize, COLORREF color)
{
    const std::wstring formClass = wide(className);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), formClass.c_str(), &windowClass)) {
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The program's icon in every title bar that shows one and in the task switcher.
        windowClass.hIcon = programIcon(false);
        windowClass.hIconSm = programIcon(true);
        windowClass.lpszClassName = formClass.c_str();
        RegisterClassExW(&windowClass);
    }
    color_ = color;
    background_ = CreateSolidBrush(color);
    RECT frame{0, 0, clientSize.cx, clientSize.cy};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // Owned by the application's window, which carries the taskbar button,
    // so that the forms themselves have none and can lie in any order.
    const HWND owner = Application::instance() ? Application::instance()->handle() : nullptr;
    CreateWindowExW(exStyle, formClass.c_str(), wide(caption).c_str(), style, framePosition.x, framePosition.y,
                    frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                    GetModuleHandleW(nullptr), this);
}

void Form::runCreateEvent()
{
    Application::callHandler([this] { FormCreate(); });
}

void Form::runActivateEvent()
{
    Application::callHandler([this] { FormActivate(); });
}

void Form::showAndActivate()
{
    ShowWindow(window_, AboutFormRules::RestoreWhenMinimized && IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
}

LRESULT Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Keep the focused control, to give it the focus back on return.
            const HWND focus = GetFocus();
            if (focus && IsChild(window_, focus))
                lastFocus_ = focus;
            return 0;
        }
        if (!HIWORD(wParam)) {  // not minimized
            const HWND focus = lastFocus_ && IsWindowVisible(lastFocus_) ? lastFocus_ : firstControl();
            // A form without controls that take the focus gets the keys itself.
            setFocus(focus ? focus : window_, FocusCause::WindowActivated);
        }
        if (Application *app = Application::instance())
            app->formActivated(this);
        return 0;
    case WM_CLOSE:
        ShowWindow(window_, SW_HIDE);  // a close is never refused; it hides
        if (Application *app = Application::instance())
            app->formClosed(this);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window_, &paint);
        paintClient(dc);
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
        SetTextColor(dc, labelColor(reinterpret_cast<HWND>(lParam)));
        SetBkColor(dc, color_);
        return reinterpret_cast<LRESULT>(background_);
    }
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

LRESULT CALLBACK Form::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *form = static_cast<Form *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<Form *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handleMessage(message, wParam, lParam);
}
