// Conversion between integers and decimal text, with the conversion error
// that a number field's unreadable text raises.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal text without leading zeros ("-5", "0", "42").
std::string IntToStr(std::int32_t value);

// Leading blanks are skipped; the rest must be one or more decimal digits
// whose value fits a signed 32-bit integer. Anything else is the conversion
// error, with the message "'<text>' is not a valid integer value" (a NUL in
// the text shows as U+FFFD, so that the message is never cut short).
// tryStrToInt gives the value, or nothing and the error's message.
std::optional<std::int32_t> tryStrToInt(const std::string &text, std::string *message = nullptr);
#if defined(__cpp_exceptions)
// The same; the error is thrown as ConvertError.
std::int32_t StrToInt(const std::string &text);
#endif
