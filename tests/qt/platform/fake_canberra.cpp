// A stand-in for libcanberra.so.0, found first on LD_LIBRARY_PATH by the
// alert sound's dlopen: it plays nothing and writes each call, with its
// properties, as a line to the file $FAKE_CANBERRA_LOG. FAKE_CANBERRA_FAIL
// names a call that fails (create, props, open, play).
#include <canberra.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct ca_context {
    int unused;
};

namespace {

void logLine(const char *call, const char *first, va_list rest)
{
    const char *path = std::getenv("FAKE_CANBERRA_LOG");
    FILE *log = path ? std::fopen(path, "a") : nullptr;
    if (!log)
        return;
    fputs(call, log);
    for (const char *key = first; key; key = va_arg(rest, const char *)) {
        const char *value = va_arg(rest, const char *);
        fprintf(log, " %s=%s", key, value ? value : "(null)");
    }
    fputc('\n', log);
    fclose(log);
}

void logCall(const char *call, ...)
{
    va_list none;
    va_start(none, call);
    logLine(call, nullptr, none);
    va_end(none);
}

int result(const char *call)
{
    const char *failing = std::getenv("FAKE_CANBERRA_FAIL");
    return failing && std::strcmp(failing, call) == 0 ? CA_ERROR_NOTSUPPORTED : CA_SUCCESS;
}

}  // namespace

extern "C" {
__attribute__((visibility("default"))) int ca_context_create(ca_context **context)
{
    static ca_context one;
    *context = &one;
    logCall("create");
    return result("create");
}

__attribute__((visibility("default"))) int ca_context_change_props(ca_context *context, ...)
{
    (void)context;
    va_list properties;
    va_start(properties, context);
    const char *first = va_arg(properties, const char *);
    logLine("props", first, properties);
    va_end(properties);
    return result("props");
}

__attribute__((visibility("default"))) int ca_context_open(ca_context *context)
{
    (void)context;
    logCall("open");
    return result("open");
}

__attribute__((visibility("default"))) int ca_context_play(ca_context *context, unsigned id, ...)
{
    (void)context;
    char call[32];
    snprintf(call, sizeof call, "play %u", id);
    va_list properties;
    va_start(properties, id);
    const char *first = va_arg(properties, const char *);
    logLine(call, first, properties);
    va_end(properties);
    return result("play");
}

__attribute__((visibility("default"))) int ca_context_destroy(ca_context *context)
{
    (void)context;
    logCall("destroy");
    return CA_SUCCESS;
}
}
