// Starts a program, waits until its window (found by title through the window
// manager) is mapped and shows the expected colour at a sample point, asks
// the window manager to close it, and waits for the program to end.
// Prints: milliseconds to painted, milliseconds to exit, peak RSS in KiB,
// and the CPU time the program used (user and system), in milliseconds.
// Usage: startup_probe TITLE X Y RRGGBB PROGRAM [ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;  // windows come and go while we look at them
}

std::string windowTitle(Display *display, Window window)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256,
                           False, XInternAtom(display, "UTF8_STRING", False), &type, &format,
                           &count, &after, &data) == Success && data) {
        title.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return title;
}

Window findClient(Display *display, const std::string &title)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_CLIENT_LIST", False), 0, 1024, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success && data) {
        const auto *clients = reinterpret_cast<Window *>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            if (windowTitle(display, clients[i]) == title)
                found = clients[i];
        XFree(data);
    }
    return found;
}

bool shows(Display *display, Window window, int x, int y, unsigned long colour)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel == colour;
}

[[noreturn]] void giveUp(pid_t child, const char *why)
{
    std::fprintf(stderr, "startup_probe: %s\n", why);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::exit(1);
}
}  // namespace

int main(int argc, char *argv[])
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s TITLE X Y RRGGBB PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const unsigned long colour = std::strtoul(argv[4], nullptr, 16);
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    XSetErrorHandler(ignoreErrors);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[5], argv + 5);
        _exit(127);
    }
    const auto deadline = start + std::chrono::seconds(30);
    Window window = 0;
    while (!(window = findClient(display, title))) {
        if (Clock::now() > deadline)
            giveUp(child, "the window did not appear");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    while (!shows(display, window, x, y, colour)) {
        if (Clock::now() > deadline)
            giveUp(child, "the window was not painted");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double painted = millisecondsSince(start);

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = CurrentTime;
    close.xclient.data.l[1] = 2;  // a pager or similar tool asks
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &close);
    XFlush(display);

    int status = 0;
    rusage usage{};
    const auto exitDeadline = Clock::now() + std::chrono::seconds(30);
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > exitDeadline)
            giveUp(child, "the program did not end after the window manager closed its window");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double ended = millisecondsSince(start);

    // Let the window manager finish with the window before the next start, so
    // that one run's teardown is not measured as part of the next run.
    while (findClient(display, title) && Clock::now() < exitDeadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    XSync(display, False);

    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_probe: the program ended with status %d\n", status);
        return 1;
    }
    const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                       + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("%.3f %.3f %ld %.3f\n", painted, ended, usage.ru_maxrss, cpu);
    return 0;
}
