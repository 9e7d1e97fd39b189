#include "EventHandler.h"

#include <exception>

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
