// SPDX-License-Identifier: MIT
#include "engine/device/SafeArea.h"

#include <gtest/gtest.h>

#include "engine/object/Screen.h"

namespace engine {
namespace {

// Checks how device insets cut the usable rectangle out of the screen. Screen and SafeArea hold
// process-wide state, so each test starts at 1080 x 2400, and the teardown clears the insets and
// the size before it applies both again.
class SafeAreaTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(1080, 2400); }
    void TearDown() override {
        SafeArea::SetInsets({});
        Screen::SetSize(1080, 1920);
        SafeArea::ApplyToScreen();
    }
};

TEST_F(SafeAreaTest, WithoutInsetsTheWholeScreenIsSafe) {
    SafeArea::SetInsets({});
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2400));
}

TEST_F(SafeAreaTest, ANotchAtTheTopShortensTheAreaFromAbove) {
    // Width is 1080 - 10 - 20 = 1050 and height is 2400 - 90 - 30 = 2280.
    SafeArea::SetInsets({.top = 90, .bottom = 30, .left = 10, .right = 20});
    // y grows upward: the bottom inset moves the lower edge, the top inset only shortens it.
    EXPECT_EQ(Screen::safeArea(), Rect(10, 30, 1050, 2280));
}

TEST_F(SafeAreaTest, AResizeKeepsTheInsets) {
    SafeArea::SetInsets({.top = 100});
    Screen::SetSize(800, 600);
    // The new size has to be combined with the stored insets again: 600 - 100 = 500.
    SafeArea::ApplyToScreen();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 800, 500));
}

TEST_F(SafeAreaTest, InsetsLargerThanTheScreenLeaveAnEmptyAreaNotANegativeOne) {
    // 2400 - 2000 - 1000 would be -600, so the height stops at 0. The negative left inset counts
    // as 0, which keeps the full width.
    SafeArea::SetInsets({.top = 2000, .bottom = 1000, .left = -5});
    EXPECT_EQ(SafeArea::insets().left, 0);
    const Rect area = Screen::safeArea();
    EXPECT_EQ(area.height, 0);
    EXPECT_EQ(area.width, 1080);
}

}  // namespace
}  // namespace engine
