// The program's entry on Windows: speaks the user's Windows language where
// the program has it, names the application, creates its windows and runs
// the message loop until the main window closes.
#include "Application.h"
#include "Forms.h"
#include "Text.h"
#include "Texts.h"
#include "Unit1.h"
#include "Unit2.h"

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
    Application application;
    application.setTitle(localized(Forms::ApplicationTitle));
    application.CreateForm<TForm1>();
    Form2 = application.CreateForm<TForm2>();
    const int code = application.Run();
    Form2 = nullptr;
    return code;
}
