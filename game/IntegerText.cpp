#include "IntegerText.h"

#include <limits>

std::string IntToStr(std::int32_t value)
{
    return std::to_string(value);
}

std::int32_t StrToInt(const std::string &text)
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
    if (!hasDigits || i != text.size())
        throw ConvertError("'" + text + "' is not a valid integer value");
    return static_cast<std::int32_t>(value);
}
