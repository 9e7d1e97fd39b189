#include "Application.h"

#include "Form.h"
#include "Text.h"

#include <ole2.h>

namespace {
Application *current = nullptr;

const wchar_t ApplicationClass[] = L"TApplication";

// A key or mouse button going down: the player acting.
bool isPress(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// Makes the fonts that come with the program (*.fon and *.ttf in its own
// folder) usable by it alone; a font of the same name on the system gives way
// to them.
void loadProgramFonts()
{
    std::wstring folder(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size()));
    if (length == 0 || length >= folder.size())
        return;
    folder.resize(length);
    folder.erase(folder.find_last_of(L'\\') + 1);
    for (const wchar_t *pattern : {L"*.fon", L"*.ttf"}) {
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW((folder + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do
            AddFontResourceExW((folder + found.cFileName).c_str(), FR_PRIVATE, nullptr);
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
}
}  // namespace

Application::Application()
{
    current = this;
    // OLE for the field's drops (and the picture codec's COM).
    oleReady_ = SUCCEEDED(OleInitialize(nullptr));
    loadProgramFonts();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = programIcon(false);
    windowClass.hIconSm = programIcon(true);
    windowClass.lpszClassName = ApplicationClass;
    RegisterClassExW(&windowClass);
    // A window of no size that is "shown": it gives the program its taskbar
    // button with the application title and icon, and owns the forms.
    window_ = CreateWindowExW(0, ApplicationClass, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
}

HICON programIcon(bool small)
{
    const int size = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_SHARED));
}

Application::~Application()
{
    // Forms go in the reverse order of their creation, then the application's window.
    while (!forms_.empty())
        forms_.pop_back();
    DestroyWindow(window_);
    if (oleReady_)
        OleUninitialize();
    if (current == this)
        current = nullptr;
}

Application *Application::instance()
{
    return current;
}

void Application::setTitle(const std::string &title)
{
    title_ = title;
    SetWindowTextW(window_, wide(title).c_str());
}

void Application::adopt(std::unique_ptr<Form> owned)
{
    Form *form = owned.get();
    forms_.push_back(std::move(owned));
    rules_.formCreated(form);
    startForm(
        form->designedVisible(), [form] { form->runCreateEvent(); },
        [form] { ShowWindow(form->handle(), SW_SHOW); },
        [form] { form->showAndActivate(); });  // its activation event runs before the next form exists
}

int Application::Run()
{
    MSG message;
    while (!terminated_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (isPress(message.message))
            playerActed();
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
            const HWND top = GetAncestor(message.hwnd, GA_ROOT);
            for (const auto &form : forms_) {
                if (form->handle() == top && form->dialogKey(message))
                    goto handled;
            }
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    handled:;
    }
    return 0;
}

void Application::Terminate()
{
    terminated_ = true;
    PostQuitMessage(0);
}

namespace {
// Gives the message box that is being activated the program's icon, for its
// title bar and the task switcher.
LRESULT CALLBACK giveBoxTheIcon(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (lstrcmpW(className, L"#32770") == 0 && !SendMessageW(box, WM_GETICON, ICON_BIG, 0)) {
            SendMessageW(box, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon(false)));
            SendMessageW(box, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIcon(true)));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

void Application::HandleException(const std::string &message) const
{
    const Form *active = rules_.activeForm();
    const HWND owner = active && active->isVisible() ? active->handle() : window_;
    const HHOOK hook = SetWindowsHookExW(WH_CBT, giveBoxTheIcon, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, wide(exceptionBoxText(message)).c_str(), wide(title_).c_str(),
                MB_OK | MB_ICONERROR);
    if (hook)
        UnhookWindowsHookEx(hook);
}

void Application::reportException(const std::string &message)
{
    if (current)
        current->HandleException(message);
    else
        MessageBoxW(nullptr, wide(exceptionBoxText(message)).c_str(), L"", MB_OK | MB_ICONERROR);
}

void Application::formActivated(Form *form)
{
    // While the program comes back from its taskbar entry, the window system
    // activates the forms that reappear, and a window manager may give each
    // the focus in turn, the main form too: no move of the player's, and no
    // reason to draw. Until the player presses a key or a button, the main
    // form's activation waits; the press tells which form the player is in
    // (see playerActed). The other forms' activations draw nothing anyway.
    if (afterRestore_ && form == rules_.mainForm())
        return;
    if (rules_.focusMovedTo(form))
        form->runActivateEvent();
}

void Application::playerActed()
{
    if (!afterRestore_)
        return;
    afterRestore_ = false;
    const HWND active = GetActiveWindow();
    for (const auto &form : forms_) {
        if (form->handle() == active)
            formActivated(form.get());
    }
}

void Application::restore()
{
    afterRestore_ = true;
    Form *last = rules_.activeForm();
    DefWindowProcW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
    // The form that was active before is active again.
    if (last && last->isVisible() && GetActiveWindow() != last->handle())
        SetActiveWindow(last->handle());
}

void Application::formClosed(Form *form)
{
    switch (rules_.formClosed(form)) {
    case FormRules<Form>::AfterClose::EndProgram:
        Terminate();
        break;
    case FormRules<Form>::AfterClose::ActivateMainForm:
        if (Form *main = rules_.mainForm(); main && main->isVisible()) {
            SetForegroundWindow(main->handle());
            SetActiveWindow(main->handle());
        }
        break;
    case FormRules<Form>::AfterClose::Nothing:
        break;
    }
}

LRESULT CALLBACK Application::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        // The taskbar button activates the application: pass it to the form
        // that was active last.
        if (LOWORD(wParam) != WA_INACTIVE && current && current->rules_.activeForm()
            && current->rules_.activeForm()->isVisible()) {
            SetActiveWindow(current->rules_.activeForm()->handle());
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_RESTORE && current && IsIconic(window)) {
            current->restore();
            return 0;
        }
        break;
    case WM_CLOSE:
        // Closing from the taskbar closes the main form, which ends the program.
        if (current && current->rules_.mainForm()) {
            current->rules_.mainForm()->close();
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
