// Fuzzes the number field's editing model: the input is a sequence of
// operations, and after each one the field must still be three valid
// positions whose text reads back and converts as the field promises.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "IntegerText.h"
#include "MaskEditModel.h"

#include <cstdint>
#include <string>

namespace {
// Drives one model, starting from "000", through operations picked by a byte each, with further
// bytes as their arguments. A snapshot taken before each step lets a refused character or paste be
// checked for leaving text and selection alone, and checkInvariants runs after each step whichever
// operation it was. The model lives through the whole input, so a step starts from the state the
// earlier ones left.
struct Snapshot {
    std::string display;
    int start, end;
    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(const MaskEditModel &model)
{
    return {model.displayText(), model.selection().start, model.selection().end};
}

void checkInvariants(const MaskEditModel &model)
{
    const std::string display = model.displayText();
    FUZZ_REQUIRE(display.size() == 3);
    for (char c : display)
        FUZZ_REQUIRE(c == ' ' || (c >= '0' && c <= '9'));

    // Only trailing blanks go: " 1 " must read as " 1", and three blanks as an empty text, which
    // the reference counts as no number.
    std::string trimmed = display;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.pop_back();
    const std::string text = model.text();
    FUZZ_REQUIRE(text == trimmed);

    const MaskEditModel::Range range = model.selection();
    FUZZ_REQUIRE(0 <= range.start && range.start <= range.end && range.end <= 3);
    // An empty selection is allowed only behind the last position, so 3-3 passes and 1-1 fails.
    FUZZ_REQUIRE(range.length() > 0 || range.start == 3);

    const long long expected = referenceReading(text.data(), text.size());
    try {
        const std::int32_t value = StrToInt(text);
        FUZZ_REQUIRE(value == expected && value >= 0 && value <= 999);
    } catch (const ConvertError &error) {
        FUZZ_REQUIRE(expected == -1);
        FUZZ_REQUIRE(error.what() == "'" + shownInMessage(text) + "' is not a valid integer value");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    MaskEditModel model;
    model.setText("000");
    model.focusIn(true);
    while (input.more()) {
        const Snapshot before = snapshot(model);
        const std::uint8_t op = input.byte();
        // The top bit is free for this because op % 16 uses only the low four: 0x04 moves left,
        // 0x84 moves left extending.
        const bool extend = op & 0x80;
        switch (op % 16) {
        case 0: {
            // A typed character: ASCII, or any code point from two more bytes.
            char32_t c = input.byte();
            // A first byte of 0x80 or more takes a second: 0x80 0x00 gives 0x8080, and 0xFF 0xFF
            // gives 0x1007F, beyond 16 bits.
            if (c >= 0x80)
                c = (c << 8 | input.byte()) + 0x80;
            // With several positions selected, a refused character is allowed to change the field,
            // so the comparison is skipped then.
            const bool multiple = before.end - before.start > 1;
            if (!model.typeChar(c) && !multiple)
                FUZZ_REQUIRE(snapshot(model) == before);  // refused: nothing changed
            break;
        }
        case 1: model.backspace(); break;
        case 2: model.deleteSelection(); break;
        case 3: model.restore(); break;
        case 4: model.moveLeft(extend); break;
        case 5: model.moveRight(extend); break;
        case 6: model.moveHome(extend); break;
        case 7: model.moveEnd(extend); break;
        // Each end lies in -3 to 5, so ends outside the field and reversed ones occur too.
        case 8: model.select(input.byte() % 9 - 3, input.byte() % 9 - 3); break;
        case 9: model.selectAll(); break;
        case 10: model.focusIn(extend); break;
        case 11: {
            // Read before the cut, which may change the selection it is compared with.
            const std::string selected = model.selectedText();
            FUZZ_REQUIRE(model.cut() == selected);
            break;
        }
        case 12: {
            const std::string pasted = input.text();
            if (!model.paste(pasted))
                FUZZ_REQUIRE(snapshot(model) == before);
            break;
        }
        case 13: model.setText(input.text()); break;
        default: FUZZ_REQUIRE(model.selectedText().size() <= 3); break;
        }
        checkInvariants(model);
    }
    return 0;
}
