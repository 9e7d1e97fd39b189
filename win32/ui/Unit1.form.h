// The main window's form definition: the window and every control as
// designed, in creation order. Positions are in the client area, in pixels.
#pragma once

#include <windows.h>

namespace Unit1Form {
inline constexpr char Caption[] = "Угадай число от 0 до 1000";
inline constexpr POINT FramePosition{104, 122};
inline constexpr SIZE ClientSize{352, 228};
inline constexpr COLORREF Color = 0x00FECECD;  // a pale lavender blue
inline constexpr COLORREF HiddenNumberColor = RGB(0, 128, 0);
inline constexpr int FontHeight = -11;  // "MS Sans Serif", 8 pt

enum Id { Label4 = 101, Label3, Label2, Label1, MaskEdit1, BitBtn1, BitBtn2, BitBtn3, N1 };

inline constexpr POINT Label4Place{264, 128};
inline constexpr char Label4Caption[] = "Label4";
inline constexpr POINT Label3Place{248, 104};
inline constexpr char Label3Caption[] = "Попытка :";
inline constexpr POINT Label2Place{16, 16};
inline constexpr char Label2Caption[] = "Компьютер загадал число, угадайте какое!";
inline constexpr int Label2FontHeight = -13;  // bold
inline constexpr POINT Label1Place{136, 48};  // bold, green, hidden
inline constexpr RECT Bevel1{232, 96, 232 + 89, 96 + 81};
inline constexpr RECT MaskEdit1Bounds{104, 96, 104 + 94, 96 + 21};
inline constexpr char MaskEdit1Text[] = "000";
inline constexpr RECT BitBtn1Bounds{112, 136, 112 + 75, 136 + 25};
inline constexpr char BitBtn1Caption[] = "OK";
inline constexpr RECT BitBtn2Bounds = BitBtn1Bounds;
inline constexpr char BitBtn2Caption[] = "Заново";
inline constexpr RECT BitBtn3Bounds{112, 176, 112 + 75, 176 + 25};
inline constexpr char BitBtn3Caption[] = "Выход";
inline constexpr char N1Caption[] = "Автор программы";
}  // namespace Unit1Form
