// Fuzzes the integer conversion against the reference reading.
#include "FuzzCheck.h"
#include "IntegerText.h"

#include <cstdint>
#include <string>

// Feeds the raw input bytes to StrToInt as text and holds it to referenceReading: a returned value
// must equal the reference's and survive IntToStr and back, and a ConvertError is accepted only
// where the reference gives -1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const long long expected = referenceReading(text.data(), text.size());
    try {
        const std::int32_t value = StrToInt(text);
        FUZZ_REQUIRE(value == expected);
        FUZZ_REQUIRE(StrToInt(IntToStr(value)) == value);
    } catch (const ConvertError &error) {
        FUZZ_REQUIRE(expected == -1);
        FUZZ_REQUIRE(error.what() == "'" + shownInMessage(text) + "' is not a valid integer value");
    }
    return 0;
}
