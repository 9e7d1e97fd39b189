// The Windows program as the behaviours' driver (behaviours.py) plays it:
// the program itself, started as Project1.cpp starts it, on a view that
// differs from the program's own in two things only. Its clock reads the
// time of day from a file, so that the driver knows the number drawn; and
// each alert sound is written to a log before the system plays it, so that
// the driver hears what a player hears. Everything else, addresses handed to
// the desktop included, goes the program's own way.
// Usage: behaviours_host.exe CLOCK_FILE SOUND_LOG
//   CLOCK_FILE  one line "HH:MM:SS.mmm" (UTC), read anew at every reading of
//               the clock; 12:00:00.000 while the file is missing or unreadable
//   SOUND_LOG   a word a line is appended for every alert: refused (a key
//               the field refused), lower, higher, hit
// The exit code is the program's.
#include "Application.h"
#include "SystemServices.h"
#include "Text.h"
#include "Texts.h"
#include "Win32View.h"

#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
const char *alertWord(AlertType type)
{
    switch (type) {
    case AlertType::Default: return "refused";
    case AlertType::LowerGuess: return "lower";
    case AlertType::HigherGuess: return "higher";
    case AlertType::Hit: return "hit";
    }
    return "unknown";
}

class DrivenView : public Win32View {
public:
    DrivenView(std::wstring clockFile, std::wstring soundLog)
        : clockFile_(std::move(clockFile)), soundLog_(std::move(soundLog))
    {
    }

    TimeOfDay utcTimeOfDay() const override
    {
        TimeOfDay time{12, 0, 0, 0};
        if (FILE *file = _wfopen(clockFile_.c_str(), L"r")) {
            TimeOfDay read;
            if (std::fscanf(file, "%d:%d:%d.%d", &read.hour, &read.minute, &read.second, &read.milliseconds) == 4)
                time = read;
            std::fclose(file);
        }
        return time;
    }

    void playAlert(AlertType type) override
    {
        // Opened and closed for each line, so that the driver reads it at once.
        if (FILE *log = _wfopen(soundLog_.c_str(), L"a")) {
            std::fprintf(log, "%s\n", alertWord(type));
            std::fclose(log);
        }
        Win32View::playAlert(type);
    }

private:
    std::wstring clockFile_;
    std::wstring soundLog_;
};
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count != 3)
        return 2;
    const std::wstring clockFile = arguments[1], soundLog = arguments[2];
    LocalFree(arguments);

    setLanguage(chooseLanguage(preferredLanguages()));
    DrivenView view(clockFile, soundLog);
    Application application(view);
    view.attach(application);
    application.start();
    return view.run();
}
