// A failed check in a fuzz target: says what broke and aborts, which
// libFuzzer reports as a finding with the input that caused it.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_REQUIRE(condition)                                                                \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

// The reading the number field's text must have: leading blanks skipped, then
// one or more decimal digits and nothing else, within the 32-bit range.
// Returns -1 when the text is not a number. Written with the standard
// library's own parser rather than as a second digit loop, so that a wrong
// reading in the program is found, not repeated.
inline long long referenceReading(const char *text, std::size_t size)
{
    const std::string_view all(text, size);
    const std::size_t start = all.find_first_not_of(' ');
    if (start == std::string_view::npos || all[start] < '0' || all[start] > '9')
        return -1;  // nothing after the blanks, or a sign that from_chars would take
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(all.data() + start, all.data() + all.size(), value);
    if (error != std::errc() || end != all.data() + all.size())
        return -1;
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
