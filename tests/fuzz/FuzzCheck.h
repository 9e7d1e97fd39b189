// A failed check in a fuzz target: says what broke and aborts, which
// libFuzzer reports as a finding with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_REQUIRE(condition)                                                                \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

// The reading the number field's text must have: leading blanks skipped, then
// one or more decimal digits and nothing else, within the 32-bit range.
// Returns -1 when the text is not a number.
inline long long referenceReading(const char *text, std::size_t size)
{
    std::size_t i = 0;
    while (i < size && text[i] == ' ')
        ++i;
    if (i == size)
        return -1;
    long long value = 0;
    for (; i < size; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
        if (value > 2147483647LL)
            return -1;
    }
    return value;
}

// The text as the conversion error quotes it: NULs become U+FFFD.
inline std::string shownInMessage(const std::string &text)
{
    std::string shown;
    for (char c : text)
        shown += c == '\0' ? std::string("\xEF\xBF\xBD") : std::string(1, c);
    return shown;
}
