/*
 * Holds the layout of the game's two windows as constant tables and answers questions about them.
 * Each Form carries its window settings and a span over one of the tables, so lookups return
 * references into static storage that last as long as the program. Captions are stored
 * untranslated; caption() translates them on request, and for link controls caption() and
 * linkAddress() build the result from the configured author address instead. Scale converts the
 * designed pixels to another DPI, with all its arithmetic going through one rounding helper.
 */
#include "Forms.h"

#include "AuthorAddress.h"
#include "GameTexts.h"
#include "Texts.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace Forms {
namespace {
constexpr Colour Lavender = 0x00FECECD;  // red 205, green 206, blue 254

// Order matters: a later entry lies above an earlier one. BitBtn2 has the same rectangle as
// BitBtn1 and starts hidden, so it covers BitBtn1 once GuessRules::evaluate shows it after a hit.
constexpr Control Form1Controls[] = {
    {.name = "Label4", .kind = Kind::Label, .left = 264, .top = 128, .width = 32, .height = 13,
     .caption = "Label4",  // the attempt counter; set to "0" at creation
     .labelledBy = "Label3"},
    {.name = "Label3", .kind = Kind::Label, .left = 248, .top = 104, .width = 51, .height = 13,
     .caption = GAME_TEXT("Попытка :")},
    {.name = "Label2", .kind = Kind::Label, .left = 16, .top = 16, .width = 324, .height = 16,
     .caption = GameTexts::Prompt, .font = {-13, true}},  // the message line
    {.name = "Label1", .kind = Kind::Label, .left = 136, .top = 48, .width = 5, .height = 13,
     .caption = "", .font = {-11, true}, .colour = Green, .visible = false},  // the hidden number
    {.name = "Bevel1", .kind = Kind::Box, .left = 232, .top = 96, .width = 89, .height = 81},
    {.name = "MaskEdit1", .kind = Kind::Field, .left = 104, .top = 96, .width = 94, .height = 21,
     .caption = GameTexts::InitialField, .tabOrder = 0, .accessibleName = GAME_TEXT("Ваше число")},
    {.name = "BitBtn1", .kind = Kind::Button, .left = 112, .top = 136, .width = 75, .height = 25,
     .caption = GameTexts::GuessCaption, .glyph = Glyph::Ok, .tabOrder = 1, .isDefault = true,
     .look = ButtonLook::Win31},
    {.name = "BitBtn2", .kind = Kind::Button, .left = 112, .top = 136, .width = 75, .height = 25,
     .caption = GAME_TEXT("Заново"), .visible = false, .glyph = Glyph::Ok, .tabOrder = 2, .isDefault = true},
    {.name = "BitBtn3", .kind = Kind::Button, .left = 112, .top = 176, .width = 75, .height = 25,
     .caption = GAME_TEXT("Выход"), .glyph = Glyph::Exit, .tabOrder = 3},
};

// The links take the focus, so that keyboard and screen-reader players reach them.
constexpr Control Form2Controls[] = {
    {.name = "Label1", .kind = Kind::Label, .left = 128, .top = 32, .width = 178, .height = 16,
     .caption = GAME_TEXT("Автор  : Бортомир"), .font = {-13}},
    {.name = "Label2", .kind = Kind::Label, .left = 184, .top = 64, .width = 122, .height = 16, .font = {-13},
     .colour = Blue, .link = Link::Mail, .tabOrder = 0},
    {.name = "Label3", .kind = Kind::Label, .left = 208, .top = 96, .width = 132, .height = 16, .font = {-13},
     .colour = Blue, .link = Link::HomePage, .tabOrder = 1},
    {.name = "Label4", .kind = Kind::Label, .left = 160, .top = 144, .width = 67, .height = 16,
     .caption = GAME_TEXT("г.Нордельск"), .font = {-13, true}},
    {.name = "Label5", .kind = Kind::Label, .left = 176, .top = 168, .width = 51, .height = 20,
     .caption = GAME_TEXT("2003 г."), .font = {-16}},
    {.name = "Label6", .kind = Kind::Label, .left = 128, .top = 64, .width = 44, .height = 16,
     .caption = "E-mail :", .font = {-13}},
    {.name = "Label7", .kind = Kind::Label, .left = 128, .top = 96, .width = 79, .height = 16,
     .caption = "Home Page :", .font = {-13}},
    {.name = "Bevel1", .kind = Kind::Frame, .left = 6, .top = 30, .width = 105, .height = 134},
    {.name = "Image1", .kind = Kind::Picture, .left = 8, .top = 32, .width = 100, .height = 129,
     .accessibleName = GAME_TEXT("Портрет автора")},  // the portrait
};
}  // namespace

// With focusFirstControl true, MaskEdit1 (tabOrder 0) gets the focus on first activation, ready
// for typing.
const Form Form1{"TForm1", GAME_TEXT("Угадай число от 0 до 1000"), 104, 122, 352, 228, Lavender, {-11},
                 Border::Dialog, true, Form1Controls};
const Form Form2{"TForm2", GAME_TEXT("Автор программы "), 534, 122, 396, 206, Lavender, {-11},
                 Border::ToolWindow, false, Form2Controls};

// The extern declarations in Forms.h give these const pointers external linkage; without them each
// would be private to this file.
const char *const N1Caption = GAME_TEXT("Автор программы");
const char *const ApplicationTitle = GAME_TEXT("Угадай число");

std::string caption(const Control &control)
{
    switch (control.link) {
    case Link::Mail: return mailCaption(authorEmail());
    case Link::HomePage: return homePageCaption(authorHomePage());
    case Link::None: break;
    }
    // Reached by controls without a link. Link labels leave their table caption empty, since their
    // text comes from the cases above.
    return localized(control.caption);
}

std::string linkAddress(const Control &control)
{
    std::string address;
    switch (control.link) {
    case Link::Mail: address = mailAddress(authorEmail()); break;
    case Link::HomePage: address = homePageAddress(authorHomePage()); break;
    case Link::None: break;
    }
    // A control without a link arrives with an empty address, so both branches give an empty
    // string for it.
    return isOpenableAddress(address) ? address : std::string();
}

const Control &Form::control(const char *controlName) const
{
    // Iterate by reference: the result must refer to the table's own element, because
    // Form::indexOf subtracts addresses and a copy would dangle.
    for (const Control &each : controls) {
        if (std::strcmp(each.name, controlName) == 0)
            return each;
    }
    // A name that is not the form's is a mistake in the program.
#if defined(__cpp_exceptions)
    throw std::out_of_range(controlName);
#else
    // There is no control to refer to and no exception to throw, so the program ends here.
    std::abort();
#endif
}
}  // namespace Forms

namespace Forms {
namespace {
// a * b / c, rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c)
{
    // Widened before multiplying, so that the product of two ints cannot overflow.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    // Division truncates toward zero, so half the divisor is added with the product's sign. This
    // needs a positive c; both callers pass a positive constant.
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}
}  // namespace

int Scale::fontHeight(int designed) const
{
    return mulDiv(designed, dpi, DesignedDpi);
}

// With a text height of 16, a client width of 352 becomes (5632 + 6) / 13 = 433.
int Scale::length(int designed) const
{
    return mulDiv(designed, textHeight, DesignedTextHeight);
}

Bounds Scale::bounds(const Bounds &designed) const
{
    const int left = length(designed.left), top = length(designed.top);
    // Width and height are differences of scaled edges, not scaled themselves. At text height 16,
    // Form1's Bevel1 (left 232, width 89) has edges 286 and 395, so its width is 109, where
    // length(89) would give 110.
    return {left, top, length(designed.left + designed.width) - left, length(designed.top + designed.height) - top};
}
}  // namespace Forms
