#include "IntegerText.h"

#include <limits>
#include <utility>

namespace {
// The text as a message can carry it: a message is read up to its first NUL,
// so a NUL is shown as the replacement character instead.
std::string shownText(const std::string &text)
{
    std::string shown;
    for (char c : text) {
        if (c == '\0')
            shown += "\xEF\xBF\xBD";  // U+FFFD in UTF-8
        else
            shown += c;
    }
    return shown;
}
}  // namespace

std::string IntToStr(std::int32_t value)
{
    // Digits from the last; the magnitude as unsigned, so the smallest
    // value has one too.
    const bool negative = value < 0;
    std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char digits[12];
    char *first = digits + sizeof digits;
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative)
        *--first = '-';
    return std::string(first, digits + sizeof digits);
}

std::optional<std::int32_t> tryStrToInt(const std::string &text, std::string *message)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        i = text.size();
    std::int64_t value = 0;
    const bool hasDigits = i < text.size();
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            break;
    }
    if (!hasDigits || i != text.size()) {
        if (message) {
            // Appended in order: a text inserted before a temporary string
            // makes GCC 12 warn falsely of overlapping copies (-Wrestrict).
            std::string composed = "'";
            composed += shownText(text);
            composed += "' is not a valid integer value";
            *message = std::move(composed);
        }
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

#if defined(__cpp_exceptions)
std::int32_t StrToInt(const std::string &text)
{
    std::string message;
    if (const std::optional<std::int32_t> value = tryStrToInt(text, &message))
        return *value;
    throw ConvertError(message);
}
#endif
