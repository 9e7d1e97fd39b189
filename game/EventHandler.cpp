#include "EventHandler.h"

#include <exception>
#include <optional>

#if defined(__cpp_exceptions)
namespace {
void reportQuietly(ExceptionReport &report, const char *message) noexcept
{
    try {
        report.reportException(message);
    } catch (...) {
    }
}
}  // namespace

bool runEventHandler(Handler handler, ExceptionReport &report) noexcept
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        reportQuietly(report, error.what());
    } catch (...) {
        reportQuietly(report, UnknownExceptionMessage);
    }
    return false;
}
#else
namespace {
// The failure raised in the handler that runs now (handlers may run inside
// one another: each runner keeps the one outside it).
std::optional<std::string> *raised = nullptr;
}  // namespace

void raiseFailure(const std::string &message)
{
    if (raised && !*raised)
        *raised = message;
}

bool runEventHandler(Handler handler, ExceptionReport &report) noexcept
{
    std::optional<std::string> failure;
    std::optional<std::string> *outer = raised;
    raised = &failure;
    handler();
    raised = outer;
    if (!failure)
        return true;
    report.reportException(*failure);
    return false;
}
#endif
