// SPDX-License-Identifier: MIT
#include "app/window/Viewport.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Checks how a 1080 x 1920 screen is fitted into windows of other shapes and how window points map
// back to screen points. The table-driven cases cover the fitted rectangle, and the plain tests
// below cover ToScreen, clamping and empty sizes.
struct FitCase {
    const char* name;
    int windowW, windowH;
    int x, y, width, height;
};

class ViewportFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFitTest, ScreenFitsWholeAndCentred) {
    const FitCase& c = GetParam();
    const Viewport v = Viewport::Fit(c.windowW, c.windowH, 1080, 1920);
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
    EXPECT_EQ(v.width, c.width);
    EXPECT_EQ(v.height, c.height);
}

// Wide is limited by its height: 960 / 1920 gives a scale of 0.5, so the picture is 540 wide and
// each side bar is (1000 - 540) / 2 = 230. Tiny shows that the picture keeps at least one pixel
// each way.
INSTANTIATE_TEST_SUITE_P(Windows, ViewportFitTest,
                         ::testing::Values(FitCase{"SameShape", 540, 960, 0, 0, 540, 960},
                                           FitCase{"Wide", 1000, 960, 230, 0, 540, 960},
                                           FitCase{"Tall", 540, 1200, 0, 120, 540, 960},
                                           FitCase{"Tiny", 1, 1, 0, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewportTest, WindowPointsBecomeScreenPointsFromTheBottomLeft) {
    const Viewport v = Viewport::Fit(1000, 960, 1080, 1920);  // picture at x 230, 540 wide
    // Window y runs down and screen y runs up, so the picture's top edge maps to 1920.
    EXPECT_EQ(v.ToScreen(230, 0), engine::Vector2(0, 1920));
    EXPECT_EQ(v.ToScreen(770, 960), engine::Vector2(1080, 0));
    EXPECT_EQ(v.ToScreen(500, 480), engine::Vector2(540, 960));
    EXPECT_FLOAT_EQ(v.scale(), 2);
}

TEST(ViewportTest, PointsOnTheBarsClampToTheScreenEdge) {
    const Viewport v = Viewport::Fit(1000, 960, 1080, 1920);
    EXPECT_EQ(v.ToScreen(0, 480), engine::Vector2(0, 960));
    EXPECT_EQ(v.ToScreen(999, -50), engine::Vector2(1080, 1920));
}

TEST(ViewportTest, EmptyWindowOrScreenMapsNothing) {
    for (const Viewport& v : {Viewport::Fit(0, 600, 1080, 1920), Viewport::Fit(800, 600, 0, 0)}) {
        EXPECT_EQ(v.width, 0);
        EXPECT_EQ(v.ToScreen(10, 10), engine::Vector2());
    }
}

}  // namespace
}  // namespace app
