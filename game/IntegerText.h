// Conversion between integers and decimal text, with the conversion error
// that a number field's unreadable text raises.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal text without leading zeros ("-5", "0", "42").
std::string IntToStr(std::int32_t value);

// Leading blanks are skipped; the rest must be one or more decimal digits
// whose value fits a signed 32-bit integer. Anything else throws ConvertError
// with the message "'<text>' is not a valid integer value" (a NUL in the text
// shows as U+FFFD, so that the message is never cut short).
std::int32_t StrToInt(const std::string &text);
