// The Windows services the game uses: the alert sound (MessageBeep), the
// system clock (GetSystemTime) and handing an address to the shell
// (ShellExecuteA).
#pragma once

#include "AlertSound.h"
#include "Clock.h"

#include <windows.h>

#include <string>
#include <vector>

class SystemAlertSound : public AlertSound {
public:
    void MessageBeep(AlertType type) override { ::MessageBeep(static_cast<UINT>(type)); }  // the result is not looked at
};

class SystemClock : public Clock {
public:
    TimeOfDay utcTimeOfDay() const override
    {
        SYSTEMTIME now;
        GetSystemTime(&now);
        return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
    }
};

AlertSound &systemAlertSound();
const Clock &systemClock();

// Asks the shell to open a "mailto:" or web address, owned by `owner`, as a
// hidden request; nothing is reported either way. The program hands over
// only the addresses it has checked.
void ShellOpen(HWND owner, const std::string &address);

// The user's preferred Windows display languages, first preference first
// ("en-US").
std::vector<std::string> preferredLanguages();
