// Small helpers shared by the two forms: fonts, labels that size themselves
// to their caption, and buttons with a glyph left of the caption.
#pragma once

#include "Colours.h"

#include <windows.h>

#include <string>

// The forms' font family (Forms::FontFamily) at the given character height
// (negative, in pixels), in its Cyrillic face; or, with `outline`, their
// outline family (Forms::OutlineFontFamily), which has every size.
HFONT createDesignFont(int height, bool bold, bool outline = false);

// A label: a static control of the given font, with no caption yet, that
// sizes itself to its caption (UTF-8, setLabelCaption). A link label takes
// the mouse and the focus, and is drawn by its form (drawLinkLabel).
HWND createLabel(HWND parent, int id, POINT place, HFONT font, bool visible = true, bool link = false);
// Draws a link label: its caption in its colour on the form's ground, with
// the focus rectangle while it has the focus.
void drawLinkLabel(const DRAWITEMSTRUCT &item, COLORREF colour, HBRUSH ground);
void setLabelCaption(HWND label, const std::string &caption);
// Sizes a label to its caption in its font.
void fitLabel(HWND label);

// A button drawn by its form (see drawGlyphButton), with no caption yet.
HWND createGlyphButton(HWND parent, int id, RECT bounds, HFONT font, bool visible = true);
// Draws a button the way the classic bitmap buttons look, in the forms'
// colours: a raised frame (pressed while held), the glyph left of the
// caption, a focus rectangle, and the thick frame of the default button when
// `isDefault` is set.
void drawGlyphButton(const DRAWITEMSTRUCT &item, HICON glyph, bool isDefault, const Forms::Palette &colours);

// One of the program's colours as drawn: a plain one, or the system's.
COLORREF displayed(Forms::Colour colour);
// The scheme the system's colours make: its high-contrast setting, and its
// window ground against its window text.
Forms::Scheme systemScheme();

// A copy of a picture drawn at another size, smoothly; null if none could be made.
HBITMAP scaledBitmap(HBITMAP picture, SIZE size);

// The bounds of a child window in its parent's client area.
RECT childBounds(HWND child);

#include "Forms.h"

#include <map>
#include <string>
#include <vector>

// How the forms scale on this screen (Forms::Scale): its DPI, and the text
// height the design face has at `windowFont`'s character height for that DPI.
Forms::Scale screenScale(const Forms::Font &windowFont);
SIZE scaledClientSize(const Forms::Form &form, const Forms::Scale &scale);

// A form's controls made from the core's description at the screen's scale,
// in creation order, each later one above the earlier, and none drawing over
// a sibling above it: labels, glyph buttons and the picture as windows
// numbered from `firstId` in that order, the bevels painted by paintBevels.
// The number field is left to the form (fieldBounds gives its place); it is
// numbered like the others.
class DesignedControls {
public:
    DesignedControls(HWND window, const Forms::Form &form, const Forms::Scale &scale, int firstId,
                     HICON okGlyph = nullptr, HICON exitGlyph = nullptr);
    ~DesignedControls();
    DesignedControls(const DesignedControls &) = delete;
    DesignedControls &operator=(const DesignedControls &) = delete;

    // The window of a control, by its designed name; null for a bevel.
    HWND operator[](const char *name) const;
    HWND window(const Forms::Control &control) const { return (*this)[control.name]; }
    // The control a window is, or null.
    const Forms::Control *design(HWND control) const;
    // The field's bounds, font and number.
    RECT fieldBounds() const { return fieldBounds_; }
    HFONT fieldFont() const { return fieldFont_; }
    int fieldId() const { return fieldId_; }

    COLORREF textColour(HWND label, Forms::Scheme scheme) const;
    HICON glyph(HWND button) const;
    void paintBevels(HDC dc, const Forms::Palette &colours) const;
    // The control a point of the client area falls on (the topmost; a label
    // by its caption's size, a bevel by its rectangle), or null for the ground.
    const Forms::Control *controlAt(POINT point) const;

private:
    HFONT font(const Forms::Font &font);
    RECT boundsOf(const Forms::Control &control) const;

    const Forms::Form &form_;
    Forms::Scale scale_;
    std::map<std::string, HWND> windows_;
    std::map<std::pair<int, bool>, HFONT> fonts_;
    HICON okGlyph_, exitGlyph_;
    RECT fieldBounds_{};
    HFONT fieldFont_ = nullptr;
    int fieldId_ = 0;
};
