// What a screen reader hears from the Windows program: the program runs in
// this test's own process, on its real windows, and a WinEvent hook of the
// process (Wine hands WinEvents to hooks of the process that raises them
// only) hears each live-region change and reads the text of the window it
// names. Input goes through the program's message loop as posted key and
// character messages; an error box is answered by a timer. Expected: the
// message (and the number after a hit) with the attempt counter after a
// lower guess, a hit and a restart, and the counter after an error box.
// Prints what it heard, one line each; exit code 0 when all was as expected.
#include "Application.h"
#include "FormWindow.h"
#include "Forms.h"
#include "Text.h"
#include "Win32View.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr DWORD EventObjectLiveRegionChanged = 0x8019;

// The clock of the first draw: it hides 999, a restart then 366.
class TestView : public Win32View {
public:
    TimeOfDay utcTimeOfDay() const override { return {10, 20, 30, 123}; }
};

std::vector<std::string> heard;

void CALLBACK liveRegionChanged(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (event != EventObjectLiveRegionChanged || object != OBJID_CLIENT || child != CHILDID_SELF)
        return;
    heard.push_back(windowText(window));
}

// Answers the error box as soon as it shows.
void CALLBACK closeErrorBox(HWND, UINT, UINT_PTR, DWORD)
{
    for (HWND box = FindWindowW(L"#32770", nullptr); box; box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(box, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(box))
            PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
}

// Runs the program's loop until `count` announcements were heard, or for 60 s.
bool waitToHear(Win32View &view, std::size_t count)
{
    const ULONGLONG deadline = GetTickCount64() + 60'000;
    MSG message;
    while (heard.size() < count && GetTickCount64() < deadline) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            continue;
        }
        if (!view.handToProgram(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return heard.size() >= count;
}

void type(HWND field, const wchar_t *text)
{
    for (const wchar_t *c = text; *c; ++c)
        PostMessageW(field, WM_CHAR, *c, 1);
}

void key(HWND target, WPARAM virtualKey)
{
    PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
    PostMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
}
}  // namespace

int wmain()
{
    const HWINEVENTHOOK hook = SetWinEventHook(EventObjectLiveRegionChanged, EventObjectLiveRegionChanged, nullptr,
                                               liveRegionChanged, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        std::printf("FAIL: no WinEvent hook\n");
        return 1;
    }
    SetTimer(nullptr, 0, 200, closeErrorBox);
    TestView view;
    Application application(view);
    view.attach(application);
    application.start();
    const HWND field = view.window(Forms::Form1)->window(Forms::Form1.control("MaskEdit1"));

    type(field, L"5");
    key(field, VK_RETURN);
    bool ok = waitToHear(view, 1);
    if (ok) {
        // Blanked from the end (the caret is after the 5), then the hit.
        key(field, VK_END);
        key(field, VK_BACK);
        key(field, VK_BACK);
        key(field, VK_BACK);
        type(field, L"999");
        key(field, VK_RETURN);
        ok = waitToHear(view, 2);
    }
    if (ok) {
        key(field, VK_TAB);
        key(field, VK_TAB);
        key(field, VK_SPACE);  // «Заново», which now has the focus
        ok = waitToHear(view, 3);
    }
    if (ok) {
        key(field, VK_DELETE);
        key(field, VK_RETURN);  // an empty field: the error box
        ok = waitToHear(view, 4);
    }
    UnhookWinEvent(hook);

    const std::vector<std::string> expected{
        "Ваше число меньше загаданного!!! Попытка : 1",
        "Браво! Вы угодали число!!! 999 Попытка : 2",
        "Компьютер загадал число, угадайте какое! Попытка : 0",
        "Попытка : 1",
    };
    for (const std::string &each : heard)
        std::printf("heard: %s\n", each.c_str());
    if (heard != expected) {
        std::printf("FAIL: expected %zu announcements:\n", expected.size());
        for (const std::string &each : expected)
            std::printf("  %s\n", each.c_str());
        return 1;
    }
    std::printf("PASS\n");
    return 0;
}
