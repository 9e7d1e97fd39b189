// The forms' colours: which scheme a desktop's colours make, and what the
// forms are drawn in under each. Whatever the desktop, every text is
// readable on its ground: no light system text on the forms' light ground.
#include "Check.h"
#include "Colours.h"

#include <cmath>
#include <string>

namespace {
// WCAG's contrast ratio between two plain colours (0x00BBGGRR).
double contrast(Forms::Colour a, Forms::Colour b)
{
    const auto linear = [](unsigned channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](Forms::Colour c) {
        return 0.2126 * linear(c & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) + 0.0722 * linear((c >> 16) & 0xFF);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr Forms::Colour system(Forms::SystemColour which)
{
    return Forms::systemColour(which);
}
}  // namespace

TEST_CASE("the scheme a desktop's colours make")
{
    struct Row {
        std::string name;
        bool highContrast;
        Forms::Colour window, text;
        Forms::Scheme scheme;
    };
    const Row rows[] = {
        {"white ground, black text", false, 0x00FFFFFF, 0x00000000, Forms::Scheme::Ordinary},
        {"black ground, white text", false, 0x00000000, 0x00FFFFFF, Forms::Scheme::Dark},
        {"a dark grey theme", false, 0x00303030, 0x00E0E0E0, Forms::Scheme::Dark},
        {"a pale ground, dark grey text", false, 0x00F5F0EB, 0x00333333, Forms::Scheme::Ordinary},
        // Green weighs most: a dark blue ground under yellow text is dark.
        {"dark blue ground, yellow text", false, 0x00800000, 0x0000FFFF, Forms::Scheme::Dark},
        {"high contrast, white on black", true, 0x00000000, 0x00FFFFFF, Forms::Scheme::HighContrast},
        {"high contrast, black on white", true, 0x00FFFFFF, 0x00000000, Forms::Scheme::HighContrast},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        CHECK(Forms::schemeOf(row.highContrast, row.window, row.text) == row.scheme);
    }
}

TEST_CASE("the designed colours, on an ordinary desktop and under a dark scheme")
{
    for (const Forms::Scheme scheme : {Forms::Scheme::Ordinary, Forms::Scheme::Dark}) {
        INFO("dark: ", scheme == Forms::Scheme::Dark);
        for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
            INFO("form: ", form->name);
            const Forms::Palette p = Forms::palette(*form, scheme);
            CHECK(p.ground == 0x00FECECDu);  // the pale lavender the forms were designed in
            CHECK(p.text == 0x00000000u);
            CHECK(p.fieldGround == 0x00FFFFFFu);
            CHECK(p.fieldText == 0x00000000u);
            CHECK(p.buttonFace == 0x00F0F0F0u);
            CHECK(p.buttonText == 0x00000000u);
            // No system colour at all: nothing of the desktop's scheme mixes in.
            for (const Forms::Colour each : {p.ground, p.text, p.fieldGround, p.fieldText, p.selection,
                                             p.selectionText, p.buttonFace, p.buttonText, p.buttonLight,
                                             p.buttonShadow, p.disabledText})
                CHECK_FALSE(Forms::isSystemColour(each));
            // Every text readable on its ground (WCAG's 4.5:1 for small text).
            CHECK(contrast(p.text, p.ground) >= 4.5);
            CHECK(contrast(p.fieldText, p.fieldGround) >= 4.5);
            CHECK(contrast(p.selectionText, p.selection) >= 3.0);
            CHECK(contrast(p.buttonText, p.buttonFace) >= 4.5);
            CHECK(contrast(p.disabledText, p.buttonFace) >= 4.5);
            CHECK(contrast(p.buttonShadow, p.buttonLight) >= 2.0);  // a raised edge shows
            for (const Forms::Control &control : form->controls) {
                INFO("control: ", control.name);
                CHECK(contrast(Forms::textColour(control, scheme), p.ground) >= 3.0);
            }
        }
    }
}

TEST_CASE("the controls' text colours")
{
    struct Row {
        const Forms::Form &form;
        const char *control;
        Forms::Colour designed, highContrast;
    };
    const Row rows[] = {
        {Forms::Form1, "Label2", 0x00000000, system(Forms::SystemColour::WindowText)},  // the message line
        {Forms::Form1, "Label1", 0x00008000, system(Forms::SystemColour::WindowText)},  // the hidden number, green
        {Forms::Form1, "Label4", 0x00000000, system(Forms::SystemColour::WindowText)},  // the counter
        {Forms::Form2, "Label1", 0x00000000, system(Forms::SystemColour::WindowText)},
        {Forms::Form2, "Label2", 0x00FF0000, system(Forms::SystemColour::Link)},  // the e-mail link, blue
        {Forms::Form2, "Label3", 0x00FF0000, system(Forms::SystemColour::Link)},  // the home page link
    };
    for (const Row &row : rows) {
        INFO("control: ", row.form.name, ".", row.control);
        const Forms::Control &control = row.form.control(row.control);
        CHECK(Forms::textColour(control, Forms::Scheme::Ordinary) == row.designed);
        CHECK(Forms::textColour(control, Forms::Scheme::Dark) == row.designed);
        CHECK(Forms::textColour(control, Forms::Scheme::HighContrast) == row.highContrast);
    }
}

TEST_CASE("under high contrast, every colour is the system's")
{
    const Forms::Palette p = Forms::palette(Forms::Form1, Forms::Scheme::HighContrast);
    struct Row {
        const char *entry;
        Forms::Colour colour, expected;
    };
    const Row rows[] = {
        {"ground", p.ground, system(Forms::SystemColour::Window)},
        {"text", p.text, system(Forms::SystemColour::WindowText)},
        {"field ground", p.fieldGround, system(Forms::SystemColour::Window)},
        {"field text", p.fieldText, system(Forms::SystemColour::WindowText)},
        {"selection", p.selection, system(Forms::SystemColour::Highlight)},
        {"selection text", p.selectionText, system(Forms::SystemColour::HighlightText)},
        {"button face", p.buttonFace, system(Forms::SystemColour::ButtonFace)},
        {"button text", p.buttonText, system(Forms::SystemColour::ButtonText)},
        {"button light", p.buttonLight, system(Forms::SystemColour::ButtonLight)},
        {"button shadow", p.buttonShadow, system(Forms::SystemColour::ButtonShadow)},
        {"greyed text", p.disabledText, system(Forms::SystemColour::GrayText)},
    };
    for (const Row &row : rows) {
        INFO("entry: ", row.entry);
        CHECK(row.colour == row.expected);
    }
    // The system colours are told apart from any plain colour, white included.
    CHECK(Forms::isSystemColour(system(Forms::SystemColour::Window)));
    CHECK_FALSE(Forms::isSystemColour(0x00FFFFFF));
    CHECK(Forms::systemColourOf(system(Forms::SystemColour::Link)) == Forms::SystemColour::Link);
}
