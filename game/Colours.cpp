#include "Colours.h"

namespace Forms {
namespace {
constexpr Colour Black = 0x00000000;
constexpr Colour White = 0x00FFFFFF;
constexpr Colour ButtonGrey = 0x00F0F0F0;    // a button's face
constexpr Colour ShadowGrey = 0x00A0A0A0;    // a raised or lowered edge's shaded side
constexpr Colour DisabledGrey = 0x006D6D6D;  // greyed text, 4.5:1 on the button's face
constexpr Colour SelectionBlue = 0x00C68C30; // red 48, green 140, blue 198

// Relative luminance in thousandths, from the sRGB channels (Rec. 709
// weights over the 8-bit values: enough to tell a dark ground from a light one).
int luminance(Colour colour)
{
    const int red = static_cast<int>(colour & 0xFF), green = static_cast<int>((colour >> 8) & 0xFF),
              blue = static_cast<int>((colour >> 16) & 0xFF);
    return (2126 * red + 7152 * green + 722 * blue) / 2550;
}
}  // namespace

Scheme schemeOf(bool highContrast, Colour windowColour, Colour windowTextColour)
{
    if (highContrast)
        return Scheme::HighContrast;
    return luminance(windowColour) < luminance(windowTextColour) ? Scheme::Dark : Scheme::Ordinary;
}

Palette palette(const Form &form, Scheme scheme)
{
    if (scheme == Scheme::HighContrast) {
        return {.ground = systemColour(SystemColour::Window),
                .text = systemColour(SystemColour::WindowText),
                .fieldGround = systemColour(SystemColour::Window),
                .fieldText = systemColour(SystemColour::WindowText),
                .selection = systemColour(SystemColour::Highlight),
                .selectionText = systemColour(SystemColour::HighlightText),
                .buttonFace = systemColour(SystemColour::ButtonFace),
                .buttonText = systemColour(SystemColour::ButtonText),
                .buttonLight = systemColour(SystemColour::ButtonLight),
                .buttonShadow = systemColour(SystemColour::ButtonShadow),
                .disabledText = systemColour(SystemColour::GrayText)};
    }
    // The designed colours, the same under a dark scheme: the ground is the
    // form's own light colour, so everything on it keeps its light-scheme
    // colour too.
    return {.ground = form.colour,
            .text = Black,
            .fieldGround = White,
            .fieldText = Black,
            .selection = SelectionBlue,
            .selectionText = White,
            .buttonFace = ButtonGrey,
            .buttonText = Black,
            .buttonLight = White,
            .buttonShadow = ShadowGrey,
            .disabledText = DisabledGrey};
}

Colour textColour(const Control &control, Scheme scheme)
{
    if (scheme == Scheme::HighContrast)
        return systemColour(control.link != Link::None ? SystemColour::Link : SystemColour::WindowText);
    return control.colour == WindowText ? Black : control.colour;
}
}  // namespace Forms
