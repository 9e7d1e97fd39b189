/*
 * Keeps one shared alert sound and one shared clock, each made on first use, and passes addresses
 * to the shell.
 */
#include "SystemServices.h"

#include <shellapi.h>

AlertSound &systemAlertSound()
{
    static SystemAlertSound sound;
    return sound;
}

const Clock &systemClock()
{
    static const SystemClock clock;
    return clock;
}

void ShellOpen(HWND owner, const std::string &address)
{
    ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr, SW_HIDE);
}
