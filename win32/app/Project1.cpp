// The program's entry on Windows: names the application, creates its windows
// and runs the message loop until the main window closes.
#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    Application application;
    application.setTitle("Угадай число");
    application.CreateForm<TForm1>();
    Form2 = application.CreateForm<TForm2>();
    const int code = application.Run();
    Form2 = nullptr;
    return code;
}
