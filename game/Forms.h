// The two forms as designed, stated once for every front end: the window
// settings and every control in creation order (a later control lies above
// an earlier one), with positions and sizes in pixels at 96 DPI, positions in
// the client area, a window's position that of its outer frame. Texts are the
// program's own (UTF-8, Russian); the core hands the front ends a control's
// caption in the player's language (`caption` below, `localized` in Texts.h).
// Fonts are FontFamily at a character height in pixels (negative, as the
// platform states it: -11 is 8 pt, -13 is 10 pt).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Forms {
// The family the forms were designed in (bitmap faces at the designed sizes
// only), and the one a front end draws them in where that family is missing
// or a size needs an outline face: the widely installed family closest to it
// in width.
inline constexpr char FontFamily[] = "MS Sans Serif";
inline constexpr char OutlineFontFamily[] = "Liberation Sans";
using Colour = std::uint32_t;                     // 0x00BBGGRR
inline constexpr Colour WindowText = 0xFF000000;  // the window's text colour (Colours.h: textColour)
inline constexpr Colour Green = 0x00008000;
inline constexpr Colour Blue = 0x00FF0000;

struct Font {
    int height = -11;
    bool bold = false;
    // The size in points at 96 DPI, for toolkits that take points.
    constexpr int points() const { return (-height * 72 + 48) / 96; }
};

enum class Kind {
    Label,    // text that sizes itself to its caption
    Field,    // the masked number field
    Button,   // a push button with a glyph left of its caption
    Box,      // a lowered box (a bevel)
    Frame,    // a lowered, etched frame (a bevel)
    Picture,  // shown at its natural size
};
enum class Glyph { None, Ok, Exit };
enum class Link { None, Mail, HomePage };  // blue, the hand cursor, opens the author's address on a click
enum class ButtonLook {
    Automatic,  // the platform's own push button
    Win31,      // the older, plainer Windows 3.1 button
};

struct Control {
    const char *name;
    Kind kind;
    int left, top, width, height;
    const char *caption = "";
    Font font = {};
    Colour colour = WindowText;
    bool visible = true;
    Glyph glyph = Glyph::None;
    Link link = Link::None;
    int tabOrder = -1;       // its place in the form's Tab order; -1: it takes no focus
    bool isDefault = false;  // a default button: Enter presses the first one that shows
    ButtonLook look = ButtonLook::Automatic;
    const char *accessibleName = nullptr;  // what a screen reader calls it, where its caption does not say
    const char *labelledBy = nullptr;      // a label whose caption a screen reader reads before this one's
};

// The forms on a screen whose DPI is not the designed 96: every font's height
// goes by the ratio of the DPIs, and the layout (each control's place and
// size, the client area) by the ratio of the window font's text height at
// that new height to the designed text height of 13. Rounded to the nearest
// pixel, halves away from zero; a control's right and bottom edges are scaled
// as positions, so that controls that meet at 96 DPI still meet.
inline constexpr int DesignedDpi = 96;
inline constexpr int DesignedTextHeight = 13;

struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds &) const = default;
};

struct Scale {
    int dpi = DesignedDpi;
    int textHeight = DesignedTextHeight;  // of the window's font at fontHeight(its designed height)

    int fontHeight(int designed) const;
    int length(int designed) const;
    Bounds bounds(const Bounds &designed) const;
};

enum class Border {
    Dialog,      // a fixed-size dialog frame: caption bar with the close box and the window menu, no icon
    ToolWindow,  // a tool window's frame: a small caption bar with the close box only
};

struct Form {
    const char *name;
    const char *caption;
    int left, top, clientWidth, clientHeight;
    Colour colour;
    Font font;
    Border border;
    // Whether the form, first activated, gives the focus to the first control
    // of its Tab order; otherwise the form itself keeps it (and takes the keys).
    bool focusFirstControl;
    std::span<const Control> controls;

    const Control &control(const char *name) const;
    // The control's place in `controls`.
    int indexOf(const Control &control) const { return static_cast<int>(&control - controls.data()); }
};

extern const Form Form1;  // the main window
extern const Form Form2;  // the About window

// The main window's one context-menu item, N1.
extern const char *const N1Caption;
// The application's title: its taskbar entry and every error box's caption.
extern const char *const ApplicationTitle;

// What a control shows, in the program's language (see setLanguage): its
// caption translated; for a link, the author's address as configured.
std::string caption(const Control &control);
// The address a link opens, lower case with its scheme; empty for other
// controls, and for an address the desktop may not be handed (isOpenableAddress).
std::string linkAddress(const Control &control);
}  // namespace Forms
