// Reads what the Windows program shows, for the tests that play it under
// Wine: the texts, visibility and sizes of its windows and controls, and the
// text of an error box if one is open. Prints one "name=value" line each, in
// UTF-8. It only looks; all input comes from real key presses and clicks.
// Usage: probe.exe
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string textOf(HWND window)
{
    wchar_t buffer[512] = {};
    SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
    return utf8(buffer);
}

void print(const char *name, const std::string &value)
{
    std::printf("%s=%s\n", name, value.c_str());
}

void printControl(HWND form, const char *name, int id)
{
    const HWND control = GetDlgItem(form, id);
    if (!control) {
        print(name, "<missing>");
        return;
    }
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&bounds), 2);
    std::printf("%s.text=%s\n%s.visible=%d\n%s.bounds=%ld,%ld,%ld,%ld\n", name, textOf(control).c_str(), name,
                IsWindowVisible(control) ? 1 : 0, name, bounds.left, bounds.top, bounds.right - bounds.left,
                bounds.bottom - bounds.top);
}

void printForm(const char *name, HWND form)
{
    if (!form) {
        std::printf("%s.visible=0\n", name);
        return;
    }
    RECT client;
    GetClientRect(form, &client);
    POINT origin{0, 0};
    ClientToScreen(form, &origin);
    std::printf("%s.visible=%d\n%s.client=%ldx%ld\n%s.origin=%ld %ld\n%s.active=%d\n", name,
                IsWindowVisible(form) ? 1 : 0, name, client.right, client.bottom, name, origin.x, origin.y, name,
                GetForegroundWindow() == form ? 1 : 0);
}

// Whether a popup menu (the author menu, the field's edit menu) is open.
BOOL CALLBACK findVisibleMenu(HWND window, LPARAM found)
{
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (lstrcmpW(className, L"#32768") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<bool *>(found) = true;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK printBoxText(HWND child, LPARAM)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextLengthW(child) > 0)
        print("box.text", textOf(child));
    return TRUE;
}
}  // namespace

int wmain()
{
    const HWND main = FindWindowW(L"TForm", L"Угадай число от 0 до 1000");
    const HWND about = FindWindowW(L"TForm", L"Автор программы ");
    printForm("main", main);
    if (main) {
        printControl(main, "Label1", 104);
        printControl(main, "Label2", 103);
        printControl(main, "Label3", 102);
        printControl(main, "Label4", 101);
        printControl(main, "MaskEdit1", 105);
        printControl(main, "BitBtn1", 106);
        printControl(main, "BitBtn2", 107);
        printControl(main, "BitBtn3", 108);
        DWORD start = 0, end = 0;
        SendMessageW(GetDlgItem(main, 105), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        std::printf("MaskEdit1.selection=%lu,%lu\n", start, end);
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread);
        std::printf("focus=%d\n", thread.hwndFocus ? GetDlgCtrlID(thread.hwndFocus) : 0);
    }
    printForm("about", about);
    if (about) {
        printControl(about, "About.Label2", 202);
        printControl(about, "About.Label3", 203);
        printControl(about, "About.Image1", 208);
    }
    bool menu = false;
    EnumWindows(findVisibleMenu, reinterpret_cast<LPARAM>(&menu));
    std::printf("menu.visible=%d\n", menu ? 1 : 0);
    // The error box: a standard message box titled with the application title.
    const HWND box = FindWindowW(L"#32770", L"Угадай число");
    std::printf("box.visible=%d\n", box && IsWindowVisible(box) ? 1 : 0);
    if (box)
        EnumChildWindows(box, printBoxText, 0);
    return 0;
}
