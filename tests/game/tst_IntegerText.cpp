// Reading the number field's text as an integer, and writing integers. The
// limits of a signed 32-bit value are checked on every platform: where long
// has 32 bits (Windows, WebAssembly) a sum in long would overflow there.
#include "Check.h"
#include "IntegerText.h"

#include <cstdint>
#include <optional>
#include <string>

// These tests pin down the conversions between field text and signed 32-bit integers. Each table
// row runs the same text through tryStrToInt, which reports failure by an empty optional and an
// optional message, and through StrToInt, which throws ConvertError. The two must agree on value
// and wording. The throwing half is compiled only where the compiler has exceptions enabled.
TEST_CASE("reads digits")
{
    struct Row {
        std::string name;
        std::string text;
        std::int32_t value;
    };
    const Row rows[] = {
        {"000", "000", 0},
        {"5, trailing blanks removed", "5", 5},
        {"blank 5", " 5", 5},
        {"two blanks 7", "  7", 7},
        {"42", "42", 42},
        {"999", "999", 999},
        {"int32 max", "2147483647", 2147483647},
        {"int32 max after blanks and zeros", "  0002147483647", 2147483647},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        // A sentinel rather than an empty string, so that a successful call which cleared the
        // message would be noticed too.
        std::string message = "untouched";
        CHECK(tryStrToInt(row.text, &message) == std::optional<std::int32_t>(row.value));
        CHECK(message == "untouched");
#if defined(__cpp_exceptions)
        CHECK(StrToInt(row.text) == row.value);
#endif
    }
}

TEST_CASE("refuses other text")
{
    struct Row {
        std::string name;
        std::string text;
    };
    // Blanks are accepted only in front of the digits, and a sign is refused altogether.
    // 4294967301 would wrap to 5 in 32 bits, so a range check made after the arithmetic would let
    // it through.
    const Row rows[] = {
        {"empty", ""},
        {"only blanks", "   "},
        {"blank between digits", "1 2"},
        {"trailing blank", "5 "},
        {"letter", "5a"},
        {"sign", "-5"},
        {"int32 max + 1", "2147483648"},
        {"uint32 max", "4294967295"},
        {"2^32 + 5, which is 5 in 32 bits", "4294967301"},
        {"far too long", "99999999999999999999999"},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        // The message quotes the text as given, blanks included: "5 " gives "'5 ' is not a valid
        // integer value".
        const std::string expected = "'" + row.text + "' is not a valid integer value";
        std::string message;
        CHECK(tryStrToInt(row.text, &message) == std::nullopt);
        CHECK(message == expected);
        CHECK(tryStrToInt(row.text) == std::nullopt);  // no message asked for
#if defined(__cpp_exceptions)
        // If StrToInt returned normally, the catch block and its check would be skipped in
        // silence; the flag turns that into a failure.
        bool thrown = false;
        try {
            StrToInt(row.text);
        } catch (const ConvertError &error) {
            thrown = true;
            CHECK(std::string(error.what()) == expected);
        }
        CHECK_MESSAGE(thrown, "no conversion error");
#endif
    }
}

TEST_CASE("a NUL in the text keeps the message whole")
{
    // The explicit length of 6 carries the text past its NUL; without it the string would end
    // after " 5F".
    const std::string text(" 5F\0FF", 6);
    std::string message;
    CHECK(tryStrToInt(text, &message) == std::nullopt);
    // The NUL appears as U+FFFD, here in its three UTF-8 bytes. The literal is split because a hex
    // escape takes in every hex digit after it, so the following F would join \xBD.
    CHECK(message == "' 5F\xEF\xBF\xBD" "FF' is not a valid integer value");
#if defined(__cpp_exceptions)
    bool thrown = false;
    try {
        StrToInt(text);
    } catch (const ConvertError &error) {
        thrown = true;
        CHECK(std::string(error.what()) == "' 5F\xEF\xBF\xBD" "FF' is not a valid integer value");
    }
    CHECK_MESSAGE(thrown, "no conversion error");
#endif
}

TEST_CASE("writes decimal")
{
    struct Row {
        std::string name;
        std::int32_t value;
        std::string text;
    };
    // The smallest value is written as a subtraction because 2147483648 alone does not fit a
    // 32-bit int. Negative numbers are written here although the reading side refuses a sign.
    const Row rows[] = {
        {"zero", 0, "0"},
        {"no leading zeros", 7, "7"},
        {"999", 999, "999"},
        {"negative", -12, "-12"},
        {"largest", 2147483647, "2147483647"},
        {"smallest", -2147483647 - 1, "-2147483648"},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        CHECK(IntToStr(row.value) == row.text);
    }
}
