#include "Forms.h"

#include "AuthorAddress.h"
#include "GameTexts.h"
#include "Texts.h"

#include <cstring>
#include <stdexcept>

namespace Forms {
namespace {
constexpr Colour Lavender = 0x00FECECD;  // red 205, green 206, blue 254

constexpr Control Form1Controls[] = {
    {"Label4", Kind::Label, 264, 128, 32, 13, "Label4"},  // the attempt counter; set to "0" at creation
    {"Label3", Kind::Label, 248, 104, 51, 13, GAME_TEXT("Попытка :")},
    {"Label2", Kind::Label, 16, 16, 324, 16, GameTexts::Prompt, {-13, true}},  // the message line
    {"Label1", Kind::Label, 136, 48, 5, 13, "", {-11, true}, Green, false},    // the hidden number
    {"Bevel1", Kind::Box, 232, 96, 89, 81},
    {"MaskEdit1", Kind::Field, 104, 96, 94, 21, GameTexts::InitialField},
    {"BitBtn1", Kind::Button, 112, 136, 75, 25, GameTexts::GuessCaption, {}, WindowText, true, Glyph::Ok},
    {"BitBtn2", Kind::Button, 112, 136, 75, 25, GAME_TEXT("Заново"), {}, WindowText, false, Glyph::Ok},
    {"BitBtn3", Kind::Button, 112, 176, 75, 25, GAME_TEXT("Выход"), {}, WindowText, true, Glyph::Exit},
};

constexpr Control Form2Controls[] = {
    {"Label1", Kind::Label, 128, 32, 178, 16, GAME_TEXT("Автор  : Бортомир"), {-13}},
    {"Label2", Kind::Label, 184, 64, 122, 16, "", {-13}, Blue, true, Glyph::None, Link::Mail},
    {"Label3", Kind::Label, 208, 96, 132, 16, "", {-13}, Blue, true, Glyph::None, Link::HomePage},
    {"Label4", Kind::Label, 160, 144, 67, 16, GAME_TEXT("г.Нордельск"), {-13, true}},
    {"Label5", Kind::Label, 176, 168, 51, 20, GAME_TEXT("2003 г."), {-16}},
    {"Label6", Kind::Label, 128, 64, 44, 16, "E-mail :", {-13}},
    {"Label7", Kind::Label, 128, 96, 79, 16, "Home Page :", {-13}},
    {"Bevel1", Kind::Frame, 6, 30, 105, 134},
    {"Image1", Kind::Picture, 8, 32, 100, 129},  // the portrait
};
}  // namespace

const Form Form1{"TForm1", GAME_TEXT("Угадай число от 0 до 1000"), 104, 122, 352, 228, Lavender, {-11},
                 Form1Controls};
const Form Form2{"TForm2", GAME_TEXT("Автор программы "), 534, 122, 396, 206, Lavender, {-11}, Form2Controls};

const char *const N1Caption = GAME_TEXT("Автор программы");
const char *const FieldName = GAME_TEXT("Ваше число");
const char *const PortraitName = GAME_TEXT("Портрет автора");
const char *const ApplicationTitle = GAME_TEXT("Угадай число");

std::string caption(const Control &control)
{
    switch (control.link) {
    case Link::Mail: return mailCaption(authorEmail());
    case Link::HomePage: return homePageCaption(authorHomePage());
    case Link::None: break;
    }
    return localized(control.caption);
}

std::string linkAddress(const Control &control)
{
    switch (control.link) {
    case Link::Mail: return mailAddress(authorEmail());
    case Link::HomePage: return homePageAddress(authorHomePage());
    case Link::None: break;
    }
    return {};
}

const Control &Form::control(const char *controlName) const
{
    for (const Control &each : controls) {
        if (std::strcmp(each.name, controlName) == 0)
            return each;
    }
    throw std::out_of_range(controlName);
}
}  // namespace Forms

namespace Forms {
namespace {
// a * b / c, rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}
}  // namespace

int Scale::fontHeight(int designed) const
{
    return mulDiv(designed, dpi, DesignedDpi);
}

int Scale::length(int designed) const
{
    return mulDiv(designed, textHeight, DesignedTextHeight);
}

Bounds Scale::bounds(const Bounds &designed) const
{
    const int left = length(designed.left), top = length(designed.top);
    return {left, top, length(designed.left + designed.width) - left, length(designed.top + designed.height) - top};
}
}  // namespace Forms
