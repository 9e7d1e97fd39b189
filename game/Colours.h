// The colours the forms are drawn in, decided once for every front end. A
// front end tells what its desktop's colours are like (schemeOf) and draws
// with the palette it gets back (palette, textColour): each entry is either
// a fixed colour or one of the system's, which the front end looks up in its
// toolkit (Windows' GetSysColor, Qt's platform palette, CSS system colours).
//
// The policy: the designed look (the pale lavender ground, black texts, a
// white field, light grey buttons, the green number, the blue links) holds on
// an ordinary desktop and under a dark scheme alike, every colour fixed, so
// no text in the desktop's light colour lands on the fixed light ground.
// Under high contrast every colour is the system's, chosen by the player for
// legibility: the ground, the texts, the field, the buttons, the links.
#pragma once

#include "Forms.h"

namespace Forms {
enum class Scheme {
    Ordinary,      // the desktop's usual light colours
    Dark,          // a dark scheme: light texts on dark grounds
    HighContrast,  // the system's high-contrast setting, or forced colours
};

// The system colours a palette may name, as the toolkits have them.
enum class SystemColour : std::uint8_t {
    WindowText = 0,  // Forms::WindowText
    Window,
    ButtonFace,
    ButtonText,
    ButtonLight,   // a raised edge's lit side
    ButtonShadow,  // its shaded side
    Highlight,
    HighlightText,
    GrayText,
    Link,  // a hyperlink's text
};
constexpr Colour systemColour(SystemColour which)
{
    return 0xFF000000u | static_cast<Colour>(which);
}
constexpr bool isSystemColour(Colour colour)
{
    return (colour & 0xFF000000u) == 0xFF000000u;
}
constexpr SystemColour systemColourOf(Colour colour)
{
    return static_cast<SystemColour>(colour & 0xFFu);
}

// What a desktop's colours are like: its high-contrast setting, and its
// window ground and window text as plain colours (0x00BBGGRR). A ground
// darker than its text is a dark scheme.
Scheme schemeOf(bool highContrast, Colour windowColour, Colour windowTextColour);

struct Palette {
    Colour ground;                   // the form's client area and its labels' ground
    Colour text;                     // a label's text in the window's text colour
    Colour fieldGround, fieldText;   // the number field
    Colour selection, selectionText; // selected text in the field
    Colour buttonFace, buttonText;
    Colour buttonLight, buttonShadow;  // the edges of buttons, bevels and the field's frame
    Colour disabledText;
};
Palette palette(const Form &form, Scheme scheme);

// The colour a control's text is drawn in: its designed one (the hidden
// number's green, the links' blue, the window text's black), or under high
// contrast the system's text or link colour.
Colour textColour(const Control &control, Scheme scheme);
}  // namespace Forms
