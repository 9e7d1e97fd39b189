// The program's entry on Windows: speaks the user's Windows language where
// the program has it, makes the program's view, and starts and runs the
// program until it ends.
#include "Application.h"
#include "SystemServices.h"
#include "Texts.h"
#include "Win32View.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    setLanguage(chooseLanguage(preferredLanguages()));
    Win32View view;
    Application application(view);
    view.attach(application);
    application.start();
    return view.run();
}
