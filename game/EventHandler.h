// How the program runs its event handlers: an exception that leaves a
// handler is shown in the error box, and the program goes on.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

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

// A handler to run: any callable taking nothing, referred to, not copied.
class Handler {
public:
    template <typename Callable,
              typename = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<Callable>, Handler>>>
    Handler(Callable &&callable)  // NOLINT: made implicitly from a lambda
        : object_(const_cast<void *>(static_cast<const void *>(&callable))),
          call_([](void *object) { (*static_cast<std::remove_reference_t<Callable> *>(object))(); })
    {
    }
    void operator()() const { call_(object_); }

private:
    void *object_;
    void (*call_)(void *);
};

// Where the message of an exception that left a handler goes (the
// application, which shows exceptionBoxText of it in its error box).
class ExceptionReport {
public:
    virtual ~ExceptionReport() = default;
    virtual void reportException(const std::string &message) = 0;
};

// Runs an event handler so that no exception unwinds into the toolkit or the
// system: the message of whatever it throws goes to `report`; a failure to
// report is dropped, as nothing sensible is left to do with it. True when the
// handler ended normally.
bool runEventHandler(Handler handler, ExceptionReport &report) noexcept;

#if !defined(__cpp_exceptions)
// In a build without exceptions (the web page's module): a failure the
// handler that runs now raises; it goes to the report once the handler has
// returned, and the first one raised counts.
void raiseFailure(const std::string &message);
#endif
