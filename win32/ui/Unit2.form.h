// The About window's form definition: the window and every control as
// designed, in creation order. Positions are in the client area, in pixels.
#pragma once

#include <windows.h>

namespace Unit2Form {
inline constexpr char Caption[] = "Автор программы ";
inline constexpr POINT FramePosition{534, 122};
inline constexpr SIZE ClientSize{396, 206};
inline constexpr COLORREF Color = 0x00FECECD;
inline constexpr COLORREF LinkColor = RGB(0, 0, 255);

enum Id { Label1 = 201, Label2, Label3, Label4, Label5, Label6, Label7, Image1 };

struct LabelDesign {
    Id id;
    POINT place;
    const char *caption;  // null: set from the author's addresses
    int fontHeight;
    bool bold;
    bool link;
};

inline constexpr LabelDesign Labels[] = {
    {Label1, {128, 32}, "Автор  : Бортомир", -13, false, false},
    {Label2, {184, 64}, nullptr, -13, false, true},
    {Label3, {208, 96}, nullptr, -13, false, true},
    {Label4, {160, 144}, "г.Нордельск", -13, true, false},
    {Label5, {176, 168}, "2003 г.", -16, false, false},
    {Label6, {128, 64}, "E-mail :", -13, false, false},
    {Label7, {128, 96}, "Home Page :", -13, false, false},
};

inline constexpr RECT Bevel1{6, 30, 6 + 105, 30 + 134};  // a lowered frame
inline constexpr POINT Image1Place{8, 32};               // the portrait, at its natural size
}  // namespace Unit2Form
