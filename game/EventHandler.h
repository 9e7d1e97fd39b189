// How the program runs its event handlers, on every front end: an exception
// that leaves a handler is shown in the error box, and the program goes on.
#pragma once

#include <exception>
#include <string>

// The error box's text for an exception's message: a full stop is appended
// unless the message is empty or already ends in a character that sorts at or
// below '.' (such as '.', '!' or a blank). The message is UTF-8: a multi-byte
// character never ends at or below '.'.
inline std::string exceptionBoxText(const std::string &message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + '.';
}

// The message of anything thrown that is no std::exception.
inline constexpr char UnknownExceptionMessage[] = "Unknown exception";

// Runs an event handler so that no exception unwinds into the toolkit or the
// system: the message of whatever it throws goes to `report` (the front end's
// application object, which shows exceptionBoxText of it in its error box).
// A failure to report is dropped: nothing sensible is left to do with it.
using ReportException = void (*)(const std::string &message);

inline void reportQuietly(ReportException report, const char *message) noexcept
{
    try {
        report(message);
    } catch (...) {
    }
}

template <typename Handler>
void runEventHandler(Handler &&handler, ReportException report) noexcept
{
    try {
        handler();
    } catch (const std::exception &error) {
        reportQuietly(report, error.what());
    } catch (...) {
        reportQuietly(report, UnknownExceptionMessage);
    }
}
