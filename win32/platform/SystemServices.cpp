/*
 * Hands out the shared alert sound and clock, passes addresses to the shell, and reads the user's
 * display languages as UTF-8 names.
 */
#include "SystemServices.h"

#include "Text.h"

#include <shellapi.h>

AlertSound &systemAlertSound()
{
    // Built on the first call and kept until the program ends, so callers must not delete it.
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

std::vector<std::string> preferredLanguages()
{
    ULONG count = 0, size = 0;
    std::vector<std::string> languages;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return languages;
    // The size counts characters, nulls included: "en-US" and "de-DE" need 6 + 6 + 1 = 13.
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size))
        return languages;
    // A list of names each ending in a null, the list in another.
    for (const wchar_t *name = names.c_str(); *name; name += lstrlenW(name) + 1)
        languages.push_back(narrow(name));
    return languages;
}
