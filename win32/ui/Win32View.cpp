/*
 * Joins the program to Win32 in both directions. Requests from the program become calls on form
 * windows, menus, the clipboard and message boxes, while messages from the thread's queue are
 * turned into keys, characters and presses and offered to the attached Application before normal
 * dispatch. Form windows are made on first request and kept in one map, through which a control or
 * a raw window handle is traced back to its form. The view must be constructed first, then
 * attached, and only then asked for a form, because making a form dereferences the attached
 * program.
 */
#include "Win32View.h"

#include "Application.h"
#include "FormWindow.h"
#include "Forms.h"
#include "MaskEdit.h"
#include "SystemServices.h"
#include "Text.h"
#include "Texts.h"

#include <ole2.h>
#include <windowsx.h>

#include <algorithm>

namespace {
// Gives the static windowProc, which receives no object, a way to the view. It is set before the
// application's window is created, since messages arrive during creation.
Win32View *current = nullptr;

const wchar_t ApplicationClass[] = L"TApplication";

// The program's icon (MAINICON), large or small; shared, never destroyed.
HICON programIcon(bool small)
{
    // The size follows the system's metrics, so the best matching image in the icon resource is
    // picked. With LR_SHARED, repeated calls do not pile up handles that someone would have to
    // free.
    const int size = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_SHARED));
}

// Makes the fonts that come with the program (*.fon and *.ttf in its own
// folder) usable by it alone; a font of the same name on the system gives way
// to them.
void loadProgramFonts()
{
    std::wstring folder(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size()));
    // GetModuleFileNameW returns the buffer size when the path was cut short, so a length equal to
    // the size means an incomplete path and no fonts are loaded.
    if (length == 0 || length >= folder.size())
        return;
    folder.resize(length);
    folder.erase(folder.find_last_of(L'\\') + 1);
    for (const wchar_t *pattern : {L"*.fon", L"*.ttf"}) {
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW((folder + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        // The first match is already in found, hence the do loop. cFileName carries no folder, so
        // the folder is put in front again.
        do
            AddFontResourceExW((folder + found.cFileName).c_str(), FR_PRIVATE, nullptr);
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
}

KeyModifiers heldModifiers()
{
    // GetKeyState sets the high bit of a SHORT while a key is down, which makes it negative. It
    // reports the state as of the message last taken from the queue, so the modifiers match the
    // key or press being handled.
    return {.shift = GetKeyState(VK_SHIFT) < 0, .ctrl = GetKeyState(VK_CONTROL) < 0, .alt = GetKeyState(VK_MENU) < 0,
            .meta = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0};
}

Key keyOf(WPARAM virtualKey)
{
    // Letter keys have the capital letter's code as their virtual key, whatever Shift or Caps Lock
    // says. Unlisted keys become Other, so the program still hears of them.
    switch (virtualKey) {
    case VK_RETURN: return Key::Enter;
    case VK_TAB: return Key::Tab;
    case VK_ESCAPE: return Key::Escape;
    case VK_SPACE: return Key::Space;
    case VK_LEFT: return Key::Left;
    case VK_RIGHT: return Key::Right;
    case VK_UP: return Key::Up;
    case VK_DOWN: return Key::Down;
    case VK_HOME: return Key::Home;
    case VK_END: return Key::End;
    case VK_BACK: return Key::Backspace;
    case VK_DELETE: return Key::Delete;
    case VK_INSERT: return Key::Insert;
    case VK_F10: return Key::F10;
    case VK_APPS: return Key::Menu;
    case 'A': return Key::A;
    case 'C': return Key::C;
    case 'V': return Key::V;
    case 'X': return Key::X;
    case 'Z': return Key::Z;
    default: return Key::Other;
    }
}

// The edit menu's commands as the system's own edit menu numbers them.
UINT systemCommandId(MenuCommand command)
{
    switch (command) {
    case MenuCommand::Undo: return WM_UNDO;
    case MenuCommand::Cut: return WM_CUT;
    case MenuCommand::Copy: return WM_COPY;
    case MenuCommand::Paste: return WM_PASTE;
    case MenuCommand::Delete: return WM_CLEAR;
    case MenuCommand::SelectAll: return EM_SETSEL;
    case MenuCommand::N1: break;
    }
    // Zero stands for "no system command"; systemWord skips it when it looks up labels.
    return 0;
}

// The label of an edit command in the system's words: from the system's own
// edit menu where it has one (Wine names it EDITMENU and numbers Undo EM_UNDO,
// Windows numbers the menu 1).
std::wstring systemWord(HMENU systemMenu, MenuCommand command)
{
    if (systemMenu) {
        // Only Undo has a second number to try; for the other commands it is 0 and passed over.
        // When no lookup gives text, the English words below are used, and N1 ends up with an
        // empty label.
        for (const UINT id : {systemCommandId(command), command == MenuCommand::Undo ? UINT(EM_UNDO) : 0u}) {
            wchar_t label[64] = {};
            if (id && GetMenuStringW(systemMenu, id, label, 64, MF_BYCOMMAND) > 0)
                return label;
        }
    }
    switch (command) {
    case MenuCommand::Undo: return L"&Undo";
    case MenuCommand::Cut: return L"Cu&t";
    case MenuCommand::Copy: return L"&Copy";
    case MenuCommand::Paste: return L"&Paste";
    case MenuCommand::Delete: return L"&Delete";
    case MenuCommand::SelectAll: return L"Select &All";
    case MenuCommand::N1: break;
    }
    return {};
}

// Gives the message box that is being activated the program's icon, for its
// title bar and the task switcher.
LRESULT CALLBACK giveBoxTheIcon(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        // #32770 is the system's class for dialogs, message boxes included. The WM_GETICON test
        // leaves a box that already has an icon alone, so activating it again changes nothing.
        if (lstrcmpW(className, L"#32770") == 0 && !SendMessageW(box, WM_GETICON, ICON_BIG, 0)) {
            SendMessageW(box, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon(false)));
            SendMessageW(box, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIcon(true)));
        }
    }
    // The result must be passed on: a nonzero return from a CBT hook would stop the window from
    // being activated.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

Win32View::Win32View()
{
    current = this;
    // OLE for the field's drops, the picture codec's COM and the
    // accessibility property service.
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
    window_ = CreateWindowExW(0, ApplicationClass, wide(localized(Forms::ApplicationTitle)).c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, GetSystemMetrics(SM_CXSCREEN) / 2,
                              GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, windowClass.hInstance,
                              nullptr);
    // Shown without activation, so this window of no size does not take the focus.
    ShowWindow(window_, SW_SHOWNOACTIVATE);
}

Win32View::~Win32View()
{
    // The forms go in the reverse order of their creation, then the application's window.
    windows_.erase(&Forms::Form2);
    // The map is ordered by the forms' addresses, not by creation, which is why Form2 is erased by
    // name first. All forms must be gone before window_ is destroyed, because destroying an owner
    // also destroys the windows it owns, behind the back of their FormWindow objects.
    windows_.clear();
    DestroyWindow(window_);
    if (oleReady_)
        OleUninitialize();
    if (current == this)
        current = nullptr;
}

void Win32View::attach(Application &application)
{
    // Only the pointer is kept, so the program must outlive its use here.
    application_ = &application;
}

int Win32View::run()
{
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop. Testing ended_ first
    // leaves at once after endProgram, even if other messages are still queued ahead of WM_QUIT.
    while (!ended_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (handToProgram(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

bool Win32View::handToProgram(const MSG &message)
{
    // Messages for the application's own window belong to no form and go on to normal dispatch.
    FormWindow *form = windowOf(message.hwnd);
    if (!form || !application_)
        return false;
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Every key is the program's first; what it takes goes no further
        // (and types no character).
        return application_->key(keyOf(message.wParam), heldModifiers()) == KeyResult::Taken;
    case WM_CHAR:
    case WM_SYSCHAR:
        return application_->character(static_cast<char32_t>(message.wParam), heldModifiers());
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
        // The field tells of its own presses; a button and a link still take
        // theirs (pressed look, click).
        if (form->field() && message.hwnd == form->field()->handle())
            return false;
        // The signed macros matter because coordinates can be negative. They are relative to the
        // window that was hit, so a press at (5, 3) in a child whose client area starts at (100,
        // 40) becomes (105, 43) in the form.
        POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        MapWindowPoints(message.hwnd, form->handle(), &at, 1);
        const PointerButton button = message.message == WM_RBUTTONDOWN || message.message == WM_RBUTTONDBLCLK
                                         ? PointerButton::Right
                                     : message.message == WM_MBUTTONDOWN || message.message == WM_MBUTTONDBLCLK
                                         ? PointerButton::Middle
                                         : PointerButton::Left;
        application_->pointerPress(form->form(), form->controlAt(at), button, {at.x, at.y}, heldModifiers());
        return false;
    }
    // Presses on the title bar or border have no control under them, so only the form is reported;
    // dispatch continues so that moving and closing still work.
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        application_->framePress(form->form());
        return false;
    default:
        return false;
    }
}

FormWindow *Win32View::window(const Forms::Form &form)
{
    // The lookup inserts an empty entry before the window exists. Messages sent while FormWindow
    // is being constructed can therefore meet a null pointer, which windowOf skips.
    std::unique_ptr<FormWindow> &made = windows_[&form];
    if (!made)
        made = std::make_unique<FormWindow>(form, &form == &Forms::Form1 ? 101 : 201, *application_, *this, window_);
    return made.get();
}

FormWindow *Win32View::windowOf(HWND window) const
{
    // GA_ROOT climbs through parents but not owners: a control leads to its form, while a message
    // box owned by a form is its own root and matches none.
    const HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr;
    for (const auto &[form, made] : windows_) {
        if (made && made->handle() == top)
            return made.get();
    }
    return nullptr;
}

FormWindow *Win32View::windowOf(const Forms::Control &control)
{
    for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
        // A control is recognised by its address lying inside a form's array, so callers must pass
        // the element itself; a copy gives null, which the setters do not check for.
        if (&control >= form->controls.data() && &control < form->controls.data() + form->controls.size())
            return window(*form);
    }
    return nullptr;
}

void Win32View::createForm(const Forms::Form &form)
{
    window(form);
}

void Win32View::showForm(const Forms::Form &form)
{
    ShowWindow(window(form)->handle(), SW_SHOW);
}

void Win32View::hideForm(const Forms::Form &form)
{
    ShowWindow(window(form)->handle(), SW_HIDE);
}

void Win32View::activateForm(const Forms::Form &form)
{
    const HWND target = window(form)->handle();
    // A minimized window still counts as visible, so this test has to come before the one for
    // hidden windows.
    if (IsIconic(target))
        ShowWindow(target, SW_RESTORE);
    else if (!IsWindowVisible(target))
        return;  // hidden with the minimized program: it comes back with it
    SetForegroundWindow(target);
    SetActiveWindow(target);
}

void Win32View::setCaption(const Forms::Control &control, const std::string &text)
{
    windowOf(control)->setCaption(control, text);
}

void Win32View::setAccessibleName(const Forms::Control &control, const std::string &name)
{
    windowOf(control)->setAccessibleName(control, name);
}

void Win32View::setVisible(const Forms::Control &control, bool visible)
{
    windowOf(control)->setVisible(control, visible);
}

void Win32View::setDefaultButton(const Forms::Form &form, const Forms::Control *button)
{
    window(form)->setDefaultButton(button);
}

void Win32View::setFocus(const Forms::Form &form, const Forms::Control *control, FocusCause)
{
    FormWindow *target = window(form);
    // Without a control the form's own window takes the focus, so keys still reach the program
    // through the loop.
    SetFocus(control ? target->window(*control) : target->handle());
}

void Win32View::showField(const MaskEditModel &field)
{
    if (MaskEdit *shown = window(Forms::Form1)->field())
        shown->show(field);
}

void Win32View::showMenu(const Menu &menu)
{
    FormWindow *owner = window(*menu.form);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    HMENU systemMenu = LoadMenuW(user32, L"EDITMENU");
    if (!systemMenu)
        systemMenu = LoadMenuW(user32, MAKEINTRESOURCEW(1));
    // The resource is a menu bar, and its first submenu holds the edit commands. It belongs to
    // systemMenu and dies with it, so labels are read before DestroyMenu.
    const HMENU systemItems = systemMenu ? GetSubMenu(systemMenu, 0) : nullptr;
    const HMENU popup = CreatePopupMenu();
    for (const Menu::Item &item : menu.items) {
        if (item.separatorBefore)
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        const std::wstring caption = item.caption.empty() ? systemWord(systemItems, item.command) : wide(item.caption);
        // Numbers are shifted by one because TrackPopupMenu returns 0 when nothing is chosen: a
        // command of value 0 is added as 1 and turned back into 0 below.
        AppendMenuW(popup, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT>(item.command) + 1,
                    caption.c_str());
    }
    if (systemMenu)
        DestroyMenu(systemMenu);
    POINT at{menu.at.x, menu.at.y};
    ClientToScreen(owner->handle(), &at);
    // A control to open below overrides the point; GetWindowRect already gives screen coordinates,
    // so no conversion follows.
    if (menu.below) {
        RECT bounds;
        GetWindowRect(owner->window(*menu.below), &bounds);
        at = {bounds.left, bounds.bottom};
    }
    // TPM_RETURNCMD makes the call wait and return the choice instead of posting WM_COMMAND, so
    // the program learns of it here, after the popup is destroyed.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner->handle(), nullptr));
    DestroyMenu(popup);
    if (chosen && application_)
        application_->menuChosen(static_cast<MenuCommand>(chosen - 1));
}

Forms::Scheme Win32View::colourScheme() const
{
    return systemScheme();
}

TimeOfDay Win32View::utcTimeOfDay() const
{
    return systemClock().utcTimeOfDay();
}

void Win32View::playAlert(AlertType type)
{
    systemAlertSound().MessageBeep(type);
}

std::string Win32View::clipboardText() const
{
    std::wstring text;
    // If there is no text or the clipboard cannot be opened, the result is empty. The data handle
    // stays the clipboard's: it is copied and unlocked, never freed.
    if (IsClipboardFormatAvailable(CF_UNICODETEXT) && OpenClipboard(window_)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto *locked = static_cast<const wchar_t *>(GlobalLock(data))) {
                text = locked;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return narrow(text);
}

void Win32View::setClipboardText(const std::string &utf8)
{
    const std::wstring text = wide(utf8);
    if (!OpenClipboard(window_))
        return;
    EmptyClipboard();
    // Room for the terminator is included: 5 characters take 6 * 2 = 12 bytes.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t *>(GlobalLock(memory)));
        GlobalUnlock(memory);
        // On success the system owns the memory, so it is freed only when the call fails.
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}

void Win32View::openAddress(const std::string &address)
{
    ShellOpen(window_, address);
}

void Win32View::showErrorBox(const Forms::Form *over, const std::string &title, const std::string &text)
{
    // Owned by the form it shows over, or by the application's window.
    const HWND owner = over ? window(*over)->handle() : window_;
    // The hook covers this thread only and lasts just as long as the box, since MessageBoxW
    // returns when it is closed. If it cannot be set, the box still appears, without the icon.
    const HHOOK hook = SetWindowsHookExW(WH_CBT, giveBoxTheIcon, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, wide(text).c_str(), wide(title).c_str(), MB_OK | MB_ICONERROR);
    if (hook)
        UnhookWindowsHookEx(hook);
}

void Win32View::announce(const std::string &text)
{
    window(Forms::Form1)->announce(text);
}

void Win32View::endProgram()
{
    ended_ = true;
    // Wakes a GetMessageW that is waiting with an empty queue, which the flag alone would not do.
    PostQuitMessage(0);
}

LRESULT CALLBACK Win32View::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Application *application = current ? current->application_ : nullptr;
    switch (message) {
    case WM_ACTIVATE:
        // The taskbar button activates the program: the form that was active
        // last becomes active again (not while the program is minimized).
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && application) {
            // Returning without DefWindowProcW keeps it from giving the keyboard focus to this
            // window.
            application->applicationActivated();
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off: 0xF122
        // becomes 0xF120, SC_RESTORE. The program is told before the window is restored and again
        // afterwards, when a form can be activated.
        if ((wParam & 0xFFF0) == SC_RESTORE && application && IsIconic(window)) {
            application->restoring();
            DefWindowProcW(window, message, wParam, lParam);
            application->applicationActivated();
            return 0;
        }
        break;
    case WM_CLOSE:
        // Closing from the taskbar closes the main form, which ends the program.
        if (application) {
            // Returning 0 keeps the default handling from destroying the window; the program
            // decides what the request leads to.
            application->closeRequested(Forms::Form1);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
