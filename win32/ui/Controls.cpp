#include "Controls.h"

#include "Forms.h"
#include "Text.h"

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
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | SS_NOPREFIX | (visible ? WS_VISIBLE : 0)
                        | (link ? SS_NOTIFY | SS_OWNERDRAW : SS_LEFT);
    const HWND label = CreateWindowExW(0, L"STATIC", L"", style, place.x, place.y, 1, 1,
                                       parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    fitLabel(label);
    return label;
}

void setLabelCaption(HWND label, const std::string &caption)
{
    SetWindowTextW(label, wide(caption).c_str());
    fitLabel(label);
    InvalidateRect(label, nullptr, TRUE);
}

void fitLabel(HWND label)
{
    const HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    const std::wstring text = wide(windowText(label));
    SIZE extent{};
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
    FillRect(dc, &bounds, ground);
    const std::wstring caption = wide(windowText(item.hwndItem));
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    if (GetFocus() == item.hwndItem)
        DrawFocusRect(dc, &bounds);
}

HWND createGlyphButton(HWND parent, int id, RECT bounds, HFONT font, bool visible)
{
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_OWNERDRAW | BS_NOTIFY | (visible ? WS_VISIBLE : 0);
    const HWND button = CreateWindowExW(0, L"BUTTON", L"", style, bounds.left, bounds.top,
                                        bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return button;
}

void drawGlyphButton(const DRAWITEMSTRUCT &item, HICON glyph, bool isDefault)
{
    const HDC dc = item.hDC;
    RECT frame = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    if (isDefault) {
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&frame, -1, -1);
    }
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    const std::wstring caption = wide(windowText(item.hwndItem));
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    constexpr int GlyphSize = 18, Spacing = 4;
    const int shift = pressed ? 1 : 0;
    const int width = GlyphSize + Spacing + extent.cx;
    const int left = (item.rcItem.left + item.rcItem.right - width) / 2 + shift;
    const int middle = (item.rcItem.top + item.rcItem.bottom) / 2 + shift;
    if (glyph)
        DrawIconEx(dc, left, middle - GlyphSize / 2, glyph, GlyphSize, GlyphSize, 0, nullptr, DI_NORMAL);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOutW(dc, left + GlyphSize + Spacing, middle - extent.cy / 2, caption.c_str(), static_cast<int>(caption.size()));
    SelectObject(dc, previous);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = frame;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

HBITMAP scaledBitmap(HBITMAP picture, SIZE size)
{
    BITMAP natural{};
    GetObjectW(picture, sizeof(natural), &natural);
    const HDC screen = GetDC(nullptr);
    const HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    const HBITMAP scaled = CreateCompatibleBitmap(screen, size.cx, size.cy);
    if (scaled) {
        const HGDIOBJ oldFrom = SelectObject(from, picture), oldTo = SelectObject(to, scaled);
        SetStretchBltMode(to, HALFTONE);
        SetBrushOrgEx(to, 0, 0, nullptr);
        StretchBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, natural.bmWidth, natural.bmHeight, SRCCOPY);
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
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT *>(&bounds), 2);
    return bounds;
}

Forms::Scale screenScale(const Forms::Font &windowFont)
{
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
    int id = firstId;
    for (const Forms::Control &control : form.controls) {
        HWND made = nullptr;
        const RECT bounds = boundsOf(control);
        switch (control.kind) {
        case Forms::Kind::Label:
            made = createLabel(window, id, {bounds.left, bounds.top}, font(control.font), control.visible,
                               control.link != Forms::Link::None);
            break;
        case Forms::Kind::Button:
            made = createGlyphButton(window, id, bounds, font(control.font), control.visible);
            break;
        case Forms::Kind::Picture:
            made = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | SS_BITMAP | (control.visible ? WS_VISIBLE : 0),
                                   bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                   nullptr);
            break;
        case Forms::Kind::Field:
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
    for (const auto &[key, font] : fonts_)
        DeleteObject(font);
}

HFONT DesignedControls::font(const Forms::Font &font)
{
    HFONT &made = fonts_[{font.height, font.bold}];
    if (!made)
        // The bitmap face has the designed sizes only; another DPI takes the
        // outline face, which has every size and a bold.
        made = createDesignFont(scale_.fontHeight(font.height), font.bold, scale_.dpi != Forms::DesignedDpi);
    return made;
}

HWND DesignedControls::operator[](const char *name) const
{
    const auto found = windows_.find(name);
    return found == windows_.end() ? nullptr : found->second;
}

const Forms::Control *DesignedControls::design(HWND control) const
{
    for (const auto &[name, window] : windows_) {
        if (window == control)
            return &form_.control(name.c_str());
    }
    return nullptr;
}

COLORREF DesignedControls::textColour(HWND label) const
{
    const Forms::Control *control = design(label);
    return control && control->colour != Forms::WindowText ? control->colour : GetSysColor(COLOR_WINDOWTEXT);
}

HICON DesignedControls::glyph(HWND button) const
{
    const Forms::Control *control = design(button);
    if (!control)
        return nullptr;
    return control->glyph == Forms::Glyph::Ok ? okGlyph_ : control->glyph == Forms::Glyph::Exit ? exitGlyph_ : nullptr;
}

void DesignedControls::paintBevels(HDC dc) const
{
    for (const Forms::Control &control : form_.controls) {
        RECT bounds = boundsOf(control);
        if (control.kind == Forms::Kind::Box)
            DrawEdge(dc, &bounds, BDR_SUNKENOUTER, BF_RECT);  // a lowered box
        else if (control.kind == Forms::Kind::Frame)
            DrawEdge(dc, &bounds, EDGE_ETCHED, BF_RECT);  // a lowered frame
    }
}

const Forms::Control *DesignedControls::controlAt(POINT point) const
{
    // A later control lies above an earlier one.
    for (auto control = form_.controls.rbegin(); control != form_.controls.rend(); ++control) {
        RECT bounds = boundsOf(*control);
        if (const HWND window = (*this)[control->name]) {
            if (!IsWindowVisible(window))
                continue;
            bounds = childBounds(window);  // labels size themselves to their caption
        }
        if (PtInRect(&bounds, point))
            return &*control;
    }
    return nullptr;
}
