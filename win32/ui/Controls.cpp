/*
 * Builds and draws a form's controls from its design. The DesignedControls constructor makes child
 * windows for labels, buttons and pictures, keeps only the place, font and id of a field, and
 * leaves boxes and frames to paintBevels. The design's positions pass through one scale, and its
 * colours through displayed, which looks up system colours when drawing. The windows are kept by
 * control name, so that a handle leads back to its design for the text colour and glyph. Links and
 * buttons are owner-drawn: their parent has to pass the draw requests on to drawLinkLabel and
 * drawGlyphButton.
 */
#include "Controls.h"

#include "Forms.h"
#include "Text.h"

// The caller owns the font and deletes it. With `outline` the font mapper prefers a TrueType face
// where several share the name.
HFONT createDesignFont(int height, bool bold, bool outline)
{
    // The character set of the program's Russian texts, which is the default
    // one on the Russian systems the forms were designed on: in any other
    // locale the system then still picks the Cyrillic face of the font.
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                       outline ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE,
                       wide(outline ? Forms::OutlineFontFamily : Forms::FontFamily).c_str());
}

HWND createLabel(HWND parent, int id, POINT place, HFONT font, bool visible, bool link)
{
    // SS_NOPREFIX shows an ampersand as it is. A link also needs SS_NOTIFY, without which a static
    // control reports no clicks to its parent.
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | SS_NOPREFIX | (visible ? WS_VISIBLE : 0)
                        | (link ? SS_NOTIFY | SS_OWNERDRAW : SS_LEFT);
    const HWND label = CreateWindowExW(0, L"STATIC", L"", style, place.x, place.y, 1, 1,
                                       parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr);
    // The font goes in before fitLabel, which measures with it and replaces the 1 by 1 size given
    // above.
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    fitLabel(label);
    return label;
}

void setLabelCaption(HWND label, const std::string &caption)
{
    // The text is set first, because fitLabel reads it back from the window. The repaint is asked
    // for separately, since a new caption may have the same size as the old one.
    SetWindowTextW(label, wide(caption).c_str());
    fitLabel(label);
    InvalidateRect(label, nullptr, TRUE);
}

void fitLabel(HWND label)
{
    const HDC dc = GetDC(label);
    // A fresh DC holds the system font, so the label's own is selected for measuring and the
    // former one put back before the release.
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    const std::wstring text = wide(windowText(label));
    SIZE extent{};
    // An empty caption measures no width, but the height comes from the font's metrics and stays
    // one line.
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    // A bold face made from a regular one reaches past the text's extent by
    // its overhang.
    SetWindowPos(label, nullptr, 0, 0, extent.cx + metrics.tmOverhang, metrics.tmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void drawLinkLabel(const DRAWITEMSTRUCT &item, COLORREF colour, HBRUSH ground)
{
    const HDC dc = item.hDC;
    RECT bounds = item.rcItem;
    // The ground is filled first because the text is drawn transparently over it, and the old
    // caption would otherwise show through.
    FillRect(dc, &bounds, ground);
    const std::wstring caption = wide(windowText(item.hwndItem));
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    // DrawFocusRect inverts pixels, so a second call on the same ground would erase the rectangle;
    // the fill above gives it a fresh one.
    if (GetFocus() == item.hwndItem)
        DrawFocusRect(dc, &bounds);
}

HWND createGlyphButton(HWND parent, int id, RECT bounds, HFONT font, bool visible)
{
    // BS_OWNERDRAW sends the drawing to the parent, and BS_NOTIFY makes the button report focus
    // changes as well as clicks.
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_OWNERDRAW | BS_NOTIFY | (visible ? WS_VISIBLE : 0);
    const HWND button = CreateWindowExW(0, L"BUTTON", L"", style, bounds.left, bounds.top,
                                        bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return button;
}

namespace {
// Fills an area without making a brush: an opaque text call with no characters paints the
// rectangle in the background colour. The right and bottom edges are left out, and the DC keeps
// the changed background colour.
void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT area{left, top, right, bottom};
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}
// A one-pixel frame inside `r`: its top and left sides in one colour, its
// bottom and right in another.
void frame(HDC dc, const RECT &r, COLORREF topLeft, COLORREF bottomRight)
{
    // The first two sides stop a pixel short, so the top right and bottom left corners take the
    // second colour. In a square from 0 to 10 the top covers x 0 to 8 and the right side covers x
    // 9.
    fill(dc, r.left, r.top, r.right - 1, r.top + 1, topLeft);
    fill(dc, r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
    fill(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
    fill(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
}
}  // namespace

COLORREF displayed(Forms::Colour colour)
{
    // A plain colour is returned unchanged; a system colour is looked up on each call, so drawing
    // follows a change of the Windows colours.
    if (!Forms::isSystemColour(colour))
        return colour;
    switch (Forms::systemColourOf(colour)) {
    case Forms::SystemColour::WindowText: return GetSysColor(COLOR_WINDOWTEXT);
    case Forms::SystemColour::Window: return GetSysColor(COLOR_WINDOW);
    case Forms::SystemColour::ButtonFace: return GetSysColor(COLOR_BTNFACE);
    case Forms::SystemColour::ButtonText: return GetSysColor(COLOR_BTNTEXT);
    case Forms::SystemColour::ButtonLight: return GetSysColor(COLOR_BTNHIGHLIGHT);
    case Forms::SystemColour::ButtonShadow: return GetSysColor(COLOR_BTNSHADOW);
    case Forms::SystemColour::Highlight: return GetSysColor(COLOR_HIGHLIGHT);
    case Forms::SystemColour::HighlightText: return GetSysColor(COLOR_HIGHLIGHTTEXT);
    case Forms::SystemColour::GrayText: return GetSysColor(COLOR_GRAYTEXT);
    case Forms::SystemColour::Link: return GetSysColor(COLOR_HOTLIGHT);
    }
    // Reached only by a value outside the cases above.
    return GetSysColor(COLOR_WINDOWTEXT);
}

Forms::Scheme systemScheme()
{
    HIGHCONTRASTW contrast{};
    // Windows checks this size before filling the structure. If the query fails, high contrast
    // counts as off.
    contrast.cbSize = sizeof(contrast);
    const bool high = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0)
                      && (contrast.dwFlags & HCF_HIGHCONTRASTON);
    return Forms::schemeOf(high, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
}

// Works from the outside in: the default button's ring, the edges, the face, then glyph and
// caption, and the focus rectangle last. `edge` shrinks with each frame drawn, while `inside`
// starts again from the whole item, so the focus rectangle stays in place when the button is held
// down.
void drawGlyphButton(const DRAWITEMSTRUCT &item, HICON glyph, bool isDefault, const Forms::Palette &colours)
{
    const HDC dc = item.hDC;
    RECT edge = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    const COLORREF text = displayed(colours.buttonText), light = displayed(colours.buttonLight),
                   shadow = displayed(colours.buttonShadow);
    if (isDefault) {
        frame(dc, edge, text, text);
        InflateRect(&edge, -1, -1);
    }
    // Raised: lit above and left, the text's colour and the shadow below and
    // right; held down: a shadow all round, the face and caption a pixel lower.
    if (pressed) {
        frame(dc, edge, shadow, shadow);
        InflateRect(&edge, -1, -1);
    } else {
        frame(dc, edge, light, text);
        InflateRect(&edge, -1, -1);
        frame(dc, edge, light, shadow);
        InflateRect(&edge, -1, -1);
    }
    // Fills what the frames left: two pixels in from the item's edge when raised, one when
    // pressed, and one more for a default button.
    fill(dc, edge.left, edge.top, edge.right, edge.bottom, displayed(colours.buttonFace));
    RECT inside = item.rcItem;
    if (isDefault)
        InflateRect(&inside, -1, -1);

    const std::wstring caption = wide(windowText(item.hwndItem));
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    constexpr int GlyphSize = 18, Spacing = 4;
    const int shift = pressed ? 1 : 0;
    // Glyph, gap and caption are centred as one group. A caption 40 wide makes 18 + 4 + 40 = 62,
    // so in a button from 0 to 100 the glyph starts at 19 and the text at 41, or at 20 and 42 when
    // pressed. The glyph's room is kept even when there is none to draw.
    const int width = GlyphSize + Spacing + extent.cx;
    const int left = (item.rcItem.left + item.rcItem.right - width) / 2 + shift;
    const int middle = (item.rcItem.top + item.rcItem.bottom) / 2 + shift;
    if (glyph)
        DrawIconEx(dc, left, middle - GlyphSize / 2, glyph, GlyphSize, GlyphSize, 0, nullptr, DI_NORMAL);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    TextOutW(dc, left + GlyphSize + Spacing, middle - extent.cy / 2, caption.c_str(), static_cast<int>(caption.size()));
    SelectObject(dc, previous);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = inside;
        // Lies three pixels inside the item, or four for a default button.
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

// Returns a new bitmap that the caller deletes, or null if it cannot be made. The picture must not
// be selected into another DC, as a bitmap can be in only one at a time.
HBITMAP scaledBitmap(HBITMAP picture, SIZE size)
{
    BITMAP natural{};
    GetObjectW(picture, sizeof(natural), &natural);
    const HDC screen = GetDC(nullptr);
    const HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would have no colours.
    const HBITMAP scaled = CreateCompatibleBitmap(screen, size.cx, size.cy);
    if (scaled) {
        const HGDIOBJ oldFrom = SelectObject(from, picture), oldTo = SelectObject(to, scaled);
        SetStretchBltMode(to, HALFTONE);
        // HALFTONE averages the source pixels, and Windows requires the brush origin to be set
        // again after choosing it.
        SetBrushOrgEx(to, 0, 0, nullptr);
        StretchBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, natural.bmWidth, natural.bmHeight, SRCCOPY);
        // Both bitmaps leave their DCs before these are deleted, so the caller can select or
        // delete them freely.
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
    }
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return scaled;
}

RECT childBounds(HWND child)
{
    RECT bounds;
    GetWindowRect(child, &bounds);
    // GetWindowRect answers in screen coordinates; passing the rectangle as two points moves both
    // corners into the parent's client area.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT *>(&bounds), 2);
    return bounds;
}

Forms::Scale screenScale(const Forms::Font &windowFont)
{
    // At the designed DPI the default text height stands. Elsewhere the two minus signs turn
    // negative character heights positive: a design height of -11 scaled to -22 gives 22 * 13 / 11
    // = 26.
    Forms::Scale scale;
    const HDC screen = GetDC(nullptr);
    scale.dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // At another DPI the texts are in the outline face, whose lines lie
    // closer than the design face's: the layout follows the text height the
    // design face has at the new character height (13 pixels for 11).
    if (scale.dpi != Forms::DesignedDpi)
        scale.textHeight = MulDiv(-scale.fontHeight(windowFont.height), Forms::DesignedTextHeight, -windowFont.height);
    return scale;
}

SIZE scaledClientSize(const Forms::Form &form, const Forms::Scale &scale)
{
    return {scale.length(form.clientWidth), scale.length(form.clientHeight)};
}

RECT DesignedControls::boundsOf(const Forms::Control &control) const
{
    const Forms::Bounds bounds = scale_.bounds({control.left, control.top, control.width, control.height});
    return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

DesignedControls::DesignedControls(HWND window, const Forms::Form &form, const Forms::Scale &scale, int firstId,
                                   HICON okGlyph, HICON exitGlyph)
    : form_(form), scale_(scale), okGlyph_(okGlyph), exitGlyph_(exitGlyph)
{
    // Ids follow the design order, and boxes and frames use none. A label, a box, a field and a
    // button counted from 100 get 100, nothing, 101 and 102.
    int id = firstId;
    for (const Forms::Control &control : form.controls) {
        HWND made = nullptr;
        const RECT bounds = boundsOf(control);
        switch (control.kind) {
        case Forms::Kind::Label:
            // Only the place is taken from the bounds, since a label sizes itself to its caption,
            // which is still empty here.
            made = createLabel(window, id, {bounds.left, bounds.top}, font(control.font), control.visible,
                               control.link != Forms::Link::None);
            break;
        case Forms::Kind::Button:
            made = createGlyphButton(window, id, bounds, font(control.font), control.visible);
            break;
        case Forms::Kind::Picture:
            // An SS_BITMAP control takes the size of the bitmap it is given, so a picture of
            // another size would change these bounds.
            made = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | SS_BITMAP | (control.visible ? WS_VISIBLE : 0),
                                   bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                   nullptr);
            break;
        case Forms::Kind::Field:
            // No window is made for the field. The jump to the next control skips the entry by
            // name below, so operator[] answers null for it, and the id is advanced here instead.
            fieldBounds_ = bounds;
            fieldFont_ = font(control.font);
            fieldId_ = id++;
            continue;
        case Forms::Kind::Box:
        case Forms::Kind::Frame:
            continue;  // painted
        }
        // A later control lies above an earlier one.
        SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        windows_[control.name] = made;
        ++id;
    }
}

DesignedControls::~DesignedControls()
{
    // The child windows are destroyed with their parent and the glyphs are left alone; only the
    // fonts made here are deleted, so no control may draw with them afterwards.
    for (const auto &[key, font] : fonts_)
        DeleteObject(font);
}

HFONT DesignedControls::font(const Forms::Font &font)
{
    // A new key starts with a null handle, and the reference stores the font made below in its
    // place. Controls of equal design height and weight thus share one font; the scale is fixed
    // for the object and need not be in the key.
    HFONT &made = fonts_[{font.height, font.bold}];
    if (!made)
        // The bitmap face has the designed sizes only; another DPI takes the
        // outline face, which has every size and a bold.
        made = createDesignFont(scale_.fontHeight(font.height), font.bold, scale_.dpi != Forms::DesignedDpi);
    return made;
}

HWND DesignedControls::operator[](const char *name) const
{
    // Null also for a field, box or frame, which have no entry.
    const auto found = windows_.find(name);
    return found == windows_.end() ? nullptr : found->second;
}

const Forms::Control *DesignedControls::design(HWND control) const
{
    // Searches by handle, the reverse of the map's order by name; a window not made here gives
    // null.
    for (const auto &[name, window] : windows_) {
        if (window == control)
            return &form_.control(name.c_str());
    }
    return nullptr;
}

COLORREF DesignedControls::textColour(HWND label, Forms::Scheme scheme) const
{
    const Forms::Control *control = design(label);
    // A window without a design here takes the form's general text colour.
    return displayed(control ? Forms::textColour(*control, scheme) : Forms::palette(form_, scheme).text);
}

HICON DesignedControls::glyph(HWND button) const
{
    const Forms::Control *control = design(button);
    if (!control)
        return nullptr;
    // With any other glyph value the answer is null, and drawGlyphButton then draws the caption
    // alone.
    return control->glyph == Forms::Glyph::Ok ? okGlyph_ : control->glyph == Forms::Glyph::Exit ? exitGlyph_ : nullptr;
}

void DesignedControls::paintBevels(HDC dc, const Forms::Palette &colours) const
{
    const COLORREF light = displayed(colours.buttonLight), shadow = displayed(colours.buttonShadow);
    // Boxes and frames have no windows, so they must be painted again whenever the form's ground
    // is.
    for (const Forms::Control &control : form_.controls) {
        RECT bounds = boundsOf(control);
        if (control.kind == Forms::Kind::Box) {
            frame(dc, bounds, shadow, light);  // a lowered box
        } else if (control.kind == Forms::Kind::Frame) {
            // A lowered, etched frame: a shaded line with a lit one beside it.
            frame(dc, {bounds.left, bounds.top, bounds.right - 1, bounds.bottom - 1}, shadow, shadow);
            // Drawn second and one pixel further right and down, so the lit line wins where the
            // two cross. For bounds from 0 to 10 the shaded frame covers pixels 0 to 8 and the lit
            // one 1 to 9.
            frame(dc, {bounds.left + 1, bounds.top + 1, bounds.right, bounds.bottom}, light, light);
        }
    }
}

// Takes a point in the form's client coordinates and returns the topmost control there, or null
// over bare ground.
const Forms::Control *DesignedControls::controlAt(POINT point) const
{
    // A later control lies above an earlier one.
    for (auto control = form_.controls.rbegin(); control != form_.controls.rend(); ++control) {
        // The designed bounds serve for controls without an entry: boxes, frames and the field.
        RECT bounds = boundsOf(*control);
        if (const HWND window = (*this)[control->name]) {
            // A hidden control lets the point through to whatever lies below it.
            if (!IsWindowVisible(window))
                continue;
            bounds = childBounds(window);  // labels size themselves to their caption
        }
        // PtInRect leaves out the right and bottom edges, so two controls side by side never both
        // claim a point.
        if (PtInRect(&bounds, point))
            return &*control;
    }
    return nullptr;
}
