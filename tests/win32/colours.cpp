// The Windows program's colours under the system's colour scheme: the program
// runs in this test's own process, on its real windows, and the test reads
// back the pixels its main window shows on the screen.
//   colours system         the scheme the system's colours make (the test
//                          sets a dark scheme in the registry first): the
//                          designed colours, lavender ground, black texts, a
//                          white field, light grey buttons with black captions
//   colours high-contrast  the program told the system is in high contrast
//                          (Wine cannot switch it on: SPI_SETHIGHCONTRAST
//                          fails there): every colour the system's
// Expected colours are literals: the system's as the test set them.
// Prints what it read; exit code 0 when all was as expected.
#include "Application.h"
#include "Controls.h"
#include "FormWindow.h"
#include "Forms.h"
#include "Win32View.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
class TestView : public Win32View {
public:
    explicit TestView(bool highContrast) : highContrast_(highContrast) {}
    TimeOfDay utcTimeOfDay() const override { return {10, 20, 30, 123}; }  // hides 999
    Forms::Scheme colourScheme() const override
    {
        return highContrast_ ? Forms::Scheme::HighContrast : Win32View::colourScheme();
    }

private:
    bool highContrast_;
};

struct Rgb {
    int r, g, b;
};
int distance(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The client area's pixels as the screen shows them.
class Shot {
public:
    explicit Shot(HWND window)
    {
        RECT client;
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        const HDC screen = GetDC(nullptr), memory = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width_, height_, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        pixels_.assign(static_cast<const std::uint32_t *>(bits), static_cast<const std::uint32_t *>(bits) + width_ * height_);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    Rgb at(int x, int y) const
    {
        const std::uint32_t p = pixels_[static_cast<std::size_t>(y * width_ + x)];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    // How many pixels of the area are within `within` of `colour` (smoothed
    // letters' edges are between the text's colour and the ground's).
    int count(RECT area, Rgb colour, int within = 90) const
    {
        int found = 0;
        for (int y = area.top; y < area.bottom && y < height_; ++y)
            for (int x = area.left; x < area.right && x < width_; ++x)
                found += distance(at(x, y), colour) <= within;
        return found;
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

void pump(Win32View &view, DWORD milliseconds)
{
    const ULONGLONG until = GetTickCount64() + milliseconds;
    MSG message;
    while (GetTickCount64() < until) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        if (!view.handToProgram(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

RECT boundsOf(HWND control)
{
    RECT r = childBounds(control);
    return r;
}

int failures = 0;
void expect(bool ok, const std::string &what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    failures += !ok;
}
std::string text(Rgb c)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "(%d,%d,%d)", c.r, c.g, c.b);
    return buffer;
}
}  // namespace

int wmain(int argc, wchar_t **argv)
{
    const bool highContrast = argc > 1 && std::wcscmp(argv[1], L"high-contrast") == 0;
    TestView view(highContrast);
    Application application(view);
    view.attach(application);
    application.start();
    FormWindow &form = *view.window(Forms::Form1);
    const HWND main = form.handle();
    const auto control = [&](const char *name) { return form.window(Forms::Form1.control(name)); };

    // What the screen should show: the designed colours, or the system's as
    // the test's registry settings make them (black ground, white texts,
    // navy button faces, yellow button texts).
    const Rgb ground = highContrast ? Rgb{0, 0, 0} : Rgb{205, 206, 254};
    const Rgb text_ = highContrast ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    // What must not show in a label: white text on the designed ground, or the
    // designed ground under high contrast.
    const Rgb wrongText = highContrast ? Rgb{205, 206, 254} : Rgb{255, 255, 255};
    const Rgb fieldGround = highContrast ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    const Rgb face = highContrast ? Rgb{0, 0, 128} : Rgb{240, 240, 240};
    const Rgb buttonText = highContrast ? Rgb{255, 255, 0} : Rgb{0, 0, 0};

    // The window is painted once its ground shows; wait for that, 60 s at most.
    const ULONGLONG deadline = GetTickCount64() + 60'000;
    for (;;) {
        pump(view, 200);
        RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pump(view, 100);
        if (distance(Shot(main).at(4, 4), ground) <= 6 || GetTickCount64() > deadline)
            break;
    }
    const Shot shot(main);
    std::printf("scheme: %d (0 ordinary, 1 dark, 2 high contrast)\n", static_cast<int>(view.colourScheme()));
    if (!highContrast)
        expect(view.colourScheme() == Forms::Scheme::Dark, "the registry's black window and white text make a dark scheme");
    expect(distance(shot.at(4, 4), ground) <= 6, "the ground is " + text(shot.at(4, 4)) + ", expected " + text(ground));

    for (const char *name : {"Label2", "Label3", "Label4"}) {
        const RECT area = boundsOf(control(name));
        const int ink = shot.count(area, text_), wrong = shot.count(area, wrongText, 20);
        expect(ink >= 5 && wrong == 0, std::string(name) + ": " + std::to_string(ink) + " pixels in the text colour "
                                            + text(text_) + ", " + std::to_string(wrong) + " in " + text(wrongText));
    }
    const RECT field = boundsOf(control("MaskEdit1"));
    const Rgb fieldPixel = shot.at(field.right - 8, (field.top + field.bottom) / 2);
    expect(distance(fieldPixel, fieldGround) <= 6, "the field's ground is " + text(fieldPixel) + ", expected " + text(fieldGround));
    for (const char *name : {"BitBtn1", "BitBtn3"}) {
        const RECT button = boundsOf(control(name));
        const Rgb facePixel = shot.at(button.right - 6, (button.top + button.bottom) / 2);
        expect(distance(facePixel, face) <= 6,
               std::string(name) + "'s face is " + text(facePixel) + ", expected " + text(face));
        const RECT caption{button.left + 40, button.top + 4, button.right - 4, button.bottom - 4};
        const int ink = shot.count(caption, buttonText);
        expect(ink >= 6, std::string(name) + "'s caption: " + std::to_string(ink) + " pixels in " + text(buttonText));
    }
    if (highContrast) {
        // The player picks another high-contrast ground while the game runs:
        // the window follows at once.
        const int element = COLOR_WINDOW;
        const COLORREF green = RGB(0, 64, 0);
        SetSysColors(1, &element, &green);
        const ULONGLONG until = GetTickCount64() + 60'000;
        Rgb now = Shot(main).at(4, 4);
        while (distance(now, {0, 64, 0}) > 6 && GetTickCount64() < until) {
            pump(view, 200);
            now = Shot(main).at(4, 4);
        }
        expect(distance(now, {0, 64, 0}) <= 6, "after the system's window colour changed, the ground is " + text(now)
                                                     + ", expected (0,64,0)");
    }
    if (failures) {
        std::printf("FAIL: %d checks\n", failures);
        return 1;
    }
    std::printf("PASS\n");
    return 0;
}
