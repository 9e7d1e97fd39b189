// Small helpers shared by the two forms: fonts, labels that size themselves
// to their caption, and buttons with a glyph left of the caption.
#pragma once

#include <windows.h>

#include <string>

// "MS Sans Serif" at the given character height (negative, in pixels), in
// its Cyrillic face.
HFONT createDesignFont(int height, bool bold);

// A label: a static control of the given font that sizes itself to its
// caption (UTF-8), and takes the mouse only when `notify` is set.
HWND createLabel(HWND parent, int id, POINT place, const std::string &caption, HFONT font,
                 bool visible = true, bool notify = false);
void setLabelCaption(HWND label, const std::string &caption);
// Sizes a label to its caption in its font.
void fitLabel(HWND label);

// A button drawn by its form (see drawGlyphButton).
HWND createGlyphButton(HWND parent, int id, RECT bounds, const std::string &caption, HFONT font,
                       bool visible = true);
// Draws a button the way the classic bitmap buttons look: a raised frame
// (pressed while held), the glyph left of the caption, a focus rectangle,
// and the thick frame of the default button when `isDefault` is set.
void drawGlyphButton(const DRAWITEMSTRUCT &item, HICON glyph, bool isDefault);

// The bounds of a child window in its parent's client area.
RECT childBounds(HWND child);
