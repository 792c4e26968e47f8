/*
 * Checks the arithmetic that turns mouse pixels into field cells and arrow positions, and the
 * clock that counts time in days. No window or GL context is needed. Pixels count down from the
 * top of the panel, while rows and scene heights count up from the bottom, which is why the
 * expected values run the other way.
 */
#include <picking.h>
#include <scene_clock.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

namespace {

// W and H are the panel's size in pixels, w and h the field's in cells, x and y the pixel. Clicks
// and hovers have separate answers because they round the cell size differently.
struct PickCase {
    const char* name;
    int W, H, w, h, x, y;
    TPanelCell click, hover;
};

// In the remainder case a cell is 433 / 5 = 86 pixels wide. Pixel 432 gives index 5, one past the
// last, and is held to column 5.
const PickCase PickCases[] = {
    {"bottom-left pixel", 433, 377, 5, 5, 0, 376, {1, 1}, {1, 1}},
    {"top row", 433, 377, 5, 5, 10, 0, {1, 5}, {1, 5}},
    {"top-right pixel", 433, 377, 5, 5, 432, 0, {5, 5}, {5, 5}},
    {"remainder strip held to the last column", 433, 377, 5, 5, 432, 200, {5, 3}, {5, 3}},
    {"left of the panel", 433, 377, 5, 5, -40, 200, {1, 3}, {1, 3}},
    {"far left of the panel", 433, 377, 5, 5, -400, 200, {1, 3}, {1, 3}},
    {"below the panel", 433, 377, 5, 5, 100, 900, {2, 1}, {2, 1}},
    {"above and right of the panel", 433, 377, 5, 5, 2000, -500, {5, 5}, {5, 5}},
    // 45 / 2 = 22.5 rounds to 22 (half-up would give 23 and put x 22 in cell 1).
    {"half to even keeps 22", 45, 40, 2, 2, 22, 39, {2, 1}, {2, 1}},
    // 50 / 4 = 12.5 gives 12, as the click's integer division does.
    {"half to even rounds down", 50, 40, 4, 2, 24, 39, {3, 1}, {3, 1}},
    // 70 / 4 = 17.5 gives 18: x 17 hovers cell 1 but clicks cell 2 (size 17).
    {"half to even rounds up", 70, 40, 4, 2, 17, 39, {2, 1}, {1, 1}},
    {"panel narrower than the field", 5, 4, 11, 9, 3, 2, {4, 3}, {4, 3}},
    {"panel of no size", 0, 0, 11, 9, 0, 0, {1, 1}, {1, 1}},
    {"field of no size", 433, 377, 0, 0, 100, 100, {1, 1}, {1, 1}},
    {"11 by 9 centre", 433, 377, 11, 9, 216, 188, {6, 5}, {6, 5}},
};

class Picking : public ::testing::TestWithParam<PickCase> {};

TEST_P(Picking, ClickAndHoverCells)
{
    const PickCase& p = GetParam();
    EXPECT_EQ(ClickCell(p.W, p.H, p.w, p.h, p.x, p.y), p.click);
    EXPECT_EQ(HoverCell(p.W, p.H, p.w, p.h, p.x, p.y), p.hover);
}

INSTANTIATE_TEST_SUITE_P(Cases, Picking, ::testing::ValuesIn(PickCases), [](const auto& info) {
    // Test names allow no spaces or hyphens, so "top-right pixel" becomes "top_right_pixel".
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(ArrowSpot, FollowsThePointerAndStaysOverThePanel)
{
    // The 400 by 300 panel covers 5 by 3 units around the origin, so its middle is 0, 0 and its
    // top-left pixel is -2.5, 1.5.
    const TArrowSpot centre = ArrowSpot(400, 300, 5, 3, 200, 150);
    EXPECT_FLOAT_EQ(centre.X, 0);
    EXPECT_FLOAT_EQ(centre.Y, 0);
    const TArrowSpot corner = ArrowSpot(400, 300, 5, 3, 0, 0);
    EXPECT_FLOAT_EQ(corner.X, -2.5f);
    EXPECT_FLOAT_EQ(corner.Y, 1.5f);
    const TArrowSpot outside = ArrowSpot(400, 300, 5, 3, 5000, -5000);
    EXPECT_FLOAT_EQ(outside.X, 2.5f);
    EXPECT_FLOAT_EQ(outside.Y, 1.5f);
    // A panel without size must not lead to a division by zero.
    const TArrowSpot empty = ArrowSpot(0, 0, 5, 3, 0, 0);
    EXPECT_TRUE(std::isfinite(empty.X) && std::isfinite(empty.Y));
}

TEST(SceneClock, LocalDaysCountFrom30December1899)
{
    EXPECT_DOUBLE_EQ(LocalDays(1899, 12, 30, 0, 0, 0, 0), 0.0);
    // 31 December 1899 is day 1, so the new year begins on day 2.
    EXPECT_DOUBLE_EQ(LocalDays(1900, 1, 1, 0, 0, 0, 0), 2.0);
    EXPECT_DOUBLE_EQ(LocalDays(2000, 1, 1, 12, 0, 0, 0), 36526.5);
    // Half a second is about 5.8e-6 of a day; the tolerance of 1e-9 is below a tenth of a
    // millisecond.
    EXPECT_NEAR(LocalDays(2026, 12, 22, 7, 3, 24, 500) - LocalDays(2026, 12, 22, 7, 3, 24, 0), 0.5 / 86400, 1e-9);
}

TEST(SceneClock, NeverGoesBack)
{
    const TSceneClock clock;
    double last = clock.Now();
    EXPECT_GT(last, LocalDays(2020, 1, 1, 0, 0, 0, 0));
    for (int i = 0; i < 10000; ++i) {
        const double now = clock.Now();
        // Equal readings are allowed, as two calls can fall within one step of the clock.
        ASSERT_GE(now, last);
        last = now;
    }
}

} // namespace
