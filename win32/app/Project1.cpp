// The program's entry on Windows: speaks the user's Windows language where
// the program has it, makes the program's view, and starts and runs the
// program until it ends.
#include "Application.h"
#include "Text.h"
#include "Texts.h"
#include "Win32View.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {
// The user's preferred Windows display languages, first preference first ("en-US").
std::vector<std::string> preferredLanguages()
{
    ULONG count = 0, size = 0;
    std::vector<std::string> languages;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return languages;
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size))
        return languages;
    // A list of names each ending in a null, the list in another.
    for (const wchar_t *name = names.c_str(); *name; name += lstrlenW(name) + 1)
        languages.push_back(narrow(name));
    return languages;
}
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    setLanguage(chooseLanguage(preferredLanguages()));
    Win32View view;
    Application application(view);
    view.attach(application);
    application.start();
    return view.run();
}
