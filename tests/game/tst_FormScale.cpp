// The forms on screens of other DPIs: fonts by the DPI ratio, the layout by
// the ratio of the new text height to 13, with MulDiv's rounding.
#include "Check.h"
#include "Forms.h"

#include <vector>

TEST_CASE("font heights")
{
    struct Row {
        std::string name;
        int dpi, designed, scaled;
    };
    const Row rows[] = {
        {"96 keeps 8 pt", 96, -11, -11},
        {"120: 8 pt", 120, -11, -14},           // -13.75
        {"120: 10 pt", 120, -13, -16},          // -16.25
        {"144: 8 pt, a half", 144, -11, -17},   // -16.5, away from zero
        {"144: 12 pt", 144, -16, -24},
        {"72 shrinks", 72, -13, -10},           // -9.75
        {"192 doubles", 192, -13, -26},
        // The product is taken in 64 bits, as MulDiv does, also where long
        // has 32: 1,000,000,000 * 192 and -1,000,000,001 * 144 do not fit 32 bits.
        {"a product past 32 bits", 192, 1'000'000'000, 2'000'000'000},
        {"a negative product past 32 bits, a half", 144, -1'000'000'001, -1'500'000'002},  // -1,500,000,001.5
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        const Forms::Scale scale{row.dpi, 13};
        CHECK(scale.fontHeight(row.designed) == row.scaled);
    }
}

// The layout follows the text height, not the DPI: a 120 DPI screen
// whose font comes out 16 pixels high scales by 16/13.
TEST_CASE("layout")
{
    struct Row {
        std::string name;
        int textHeight;
        Forms::Bounds designed, scaled;
    };
    const Row rows[] = {
        {"13 keeps it", 13, {16, 16, 324, 16}, {16, 16, 324, 16}},
        {"16/13", 16, {16, 16, 324, 16}, {20, 20, 398, 19}},
        {"16/13, the client area", 16, {0, 0, 352, 228}, {0, 0, 433, 281}},
        {"20/13, the client area", 20, {0, 0, 352, 228}, {0, 0, 542, 351}},
        // Edges scale as positions: the width is what lies between them.
        {"edges, not widths", 20, {1, 1, 1, 1}, {2, 2, 1, 1}},
        // 26/13 doubles: 1,000,000,000 * 26 does not fit 32 bits.
        {"a product past 32 bits", 26, {0, 0, 1'000'000'000, 500'000'000}, {0, 0, 2'000'000'000, 1'000'000'000}},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        const Forms::Scale scale{120, row.textHeight};
        const Forms::Bounds got = scale.bounds(row.designed);
        CHECK(std::vector<int>{got.left, got.top, got.width, got.height}
              == std::vector<int>{row.scaled.left, row.scaled.top, row.scaled.width, row.scaled.height});
    }
}

// Two controls that meet at 96 DPI still meet when scaled.
TEST_CASE("neighbours still meet")
{
    const Forms::Scale scale{144, 20};
    for (int left = 0; left < 60; ++left) {
        CAPTURE(left);
        const Forms::Bounds first = scale.bounds({left, 0, 7, 7});
        const Forms::Bounds second = scale.bounds({left + 7, 0, 7, 7});
        CHECK(first.left + first.width == second.left);
    }
}
