// Fuzzes the number field's controller: the input is a sequence of events
// (keys with modifiers, characters, pointer actions at any position, focus
// causes, drops and edit-menu commands with any text); after each the field
// must still be three digits or blanks with its selection inside them, a
// refusal must be the only sound, and the clipboard must only ever receive
// what the field showed.
#include "AlertSound.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "MaskEditController.h"

#include <cstdint>
#include <string>

namespace {
struct Sound : AlertSound {
    void MessageBeep(AlertType type) override { FUZZ_REQUIRE(type == AlertType::Default); }
};

struct Board : Clipboard {
    std::string contents;
    std::string text() const override { return contents; }
    void setText(const std::string &text) override
    {
        FUZZ_REQUIRE(!text.empty() && text.size() <= MaskEditModel::Size);
        for (const char c : text)
            FUZZ_REQUIRE(c == ' ' || (c >= '0' && c <= '9'));
        contents = text;
    }
};

bool validField(const MaskEditModel &model)
{
    const std::string shown = model.displayText();
    if (shown.size() != MaskEditModel::Size)
        return false;
    for (const char c : shown)
        if (c != ' ' && (c < '0' || c > '9'))
            return false;
    return model.anchor() >= 0 && model.anchor() <= MaskEditModel::Size && model.caret() >= 0
           && model.caret() <= MaskEditModel::Size;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Sound sound;
    Board board;
    MaskEditController field(sound, board);
    field.setText("000");
    FuzzInput input(data, size);
    auto byte = [&] { return input.byte(); };
    auto text = [&] { return input.text(); };
    while (input.more()) {
        const std::uint8_t op = byte();
        const std::uint8_t arg = byte();
        const KeyModifiers modifiers{.shift = (arg & 1) != 0, .ctrl = (arg & 2) != 0, .alt = (arg & 4) != 0};
        const int position = static_cast<signed char>(arg) % 6;  // also outside 0..3
        switch (op % 12) {
        case 0: field.keyPress(static_cast<Key>((arg >> 3) % (static_cast<int>(Key::Z) + 1)), modifiers); break;
        case 1: field.typeCharacter(static_cast<char32_t>(byte()) | (static_cast<char32_t>(arg) << 8), modifiers); break;
        case 2: field.focusIn(static_cast<FocusCause>(arg % 5)); break;
        case 3: field.pointerPress(static_cast<PointerButton>(arg % 3), position, modifiers,
                                   (arg & 32) ? Pointer::Touch : Pointer::Mouse); break;
        case 4: field.pointerMove(position, (arg & 8) != 0); break;
        case 5: field.pointerRelease(static_cast<PointerButton>(arg % 3)); break;
        case 6: field.doubleClick(static_cast<PointerButton>(arg % 3)); break;
        case 7: field.drop(position, text()); break;
        case 8: field.run(EditMenu[arg % EditMenu.size()]); break;
        case 9: board.contents = text(); break;
        case 10: field.setText(text()); break;
        default: field.select(position, static_cast<signed char>(byte()) % 6); break;
        }
        FUZZ_REQUIRE(validField(field.model()));
    }
    return 0;
}
