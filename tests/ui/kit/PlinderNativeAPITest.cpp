// SPDX-License-Identifier: MIT
#include "ui/kit/PlinderNativeAPI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/object/World.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/APITest.h"

namespace {

using widgets_test::WidgetTest;

// These tests cover the bridge that reports the usable screen band to the UI. A request starts
// from the safe area, pads it vertically towards the desired ratio and returns four edges. The
// vertical edges are measured upwards from the bottom of the screen, so top holds the smaller
// value. The bridge is a single object created on first use, and its ratio settings can be changed
// on the instance.
struct Band {
    int top, bottom, left, right;
    bool operator==(const Band&) const = default;
};

Band Request() {
    Band b{};
    PlinderNativeAPI::Instance()->api().RequestSafeScreenArea(b.top, b.bottom, b.left, b.right);
    return b;
}

struct BandCase {
    const char* label;
    int width, height;
    engine::SafeArea::Insets insets;
    Band expected;
};

class NativeBridgeBands : public WidgetTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(NativeBridgeBands, NarrowTheSafeAreaToOneByTwo) {
    const BandCase& c = GetParam();
    // The screen has to be set before the request, which computes the band from the current size
    // and insets.
    SetScreen(c.width, c.height, c.insets);
    engine::LogCapture log;
    EXPECT_EQ(Request(), c.expected);
}

// For 1080x2400 the wanted height is 1080 * 2 = 2160 and the pad (2400 - 2160) / 2 = 120, giving
// 120 to 2280. With notch insets the pad stays 120: 200 + 120 = 320 and 2400 - 100 - 120 = 2180.
// Side insets reduce the width to 1000, so the pad is (2400 - 2000) / 2 = 200.
INSTANTIATE_TEST_SUITE_P(
    Screens, NativeBridgeBands,
    ::testing::Values(
        // Taller than 1:2: a centred band of positive pad.
        BandCase{"Tall", 1080, 2400, {}, {120, 2280, 0, 1080}},
        // Exactly 1:2: unchanged.
        BandCase{"Exact", 1080, 2160, {}, {0, 2160, 0, 1080}},
        // Wider than 1:2: the pad is negative and the band reaches beyond the screen.
        BandCase{"Wide", 1080, 1920, {}, {-120, 2040, 0, 1080}},
        // The pad comes from the whole screen height, so insets shift the band by their difference.
        BandCase{"Notch", 1080, 2400, {.top = 100, .bottom = 200}, {320, 2180, 0, 1080}},
        BandCase{"SideInsets", 1080, 2400, {.left = 30, .right = 50}, {200, 2200, 30, 1030}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WidgetTest, TheRatioIsLoggedOnlyWhenTheBandIsNarrowed) {
    SetScreen(1080, 2160);
    engine::LogCapture exact;
    Request();
    // Checked before the second request, whose log line must not be mixed up with this one.
    EXPECT_TRUE(exact.Texts().empty());
    SetScreen(1080, 2400);
    engine::LogCapture narrowed;
    Request();
    // 1080 / 2400 is 0.45, against the desired 1 / 2.
    EXPECT_TRUE(narrowed.Contains("0.45 vs 0.5"));
}

TEST_F(WidgetTest, WithoutTheDesiredRatioTheRawSafeAreaIsReturned) {
    SetScreen(1080, 2400, {.top = 90});
    PlinderNativeAPI::Instance()->doUseDeesiredAspectRatio = false;
    // The top inset of 90 lowers the upper edge to 2400 - 90 = 2310, and no pad is added.
    EXPECT_EQ(Request(), (Band{0, 2310, 0, 1080}));
}

TEST_F(WidgetTest, AZeroDivisorLeavesTheRawSafeArea) {
    // An empty safe area (a minimised window) and a ratio with zero height have no narrowed form.
    SetScreen(1080, 0);
    EXPECT_EQ(Request(), (Band{0, 0, 0, 1080}));
    SetScreen(1080, 2400);
    // Width divided by height has no value for this ratio, so the request has to fall back before
    // dividing.
    PlinderNativeAPI::Instance()->desiredAspectRatio = {8, 0};
    EXPECT_EQ(Request(), (Band{0, 2400, 0, 1080}));
}

TEST_F(WidgetTest, InstanceMakesOneTestNativeAPIObjectKeptAcrossLoads) {
    PlinderNativeAPI* first = PlinderNativeAPI::Instance();
    PlinderNativeAPI* second = PlinderNativeAPI::Instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(runtime.world().FindObjectsOfType<PlinderNativeAPI>().size(), 1u);
    EXPECT_EQ(first->gameObject().name(), "TestNativeAPI");
    // Objects in this scene are kept when another scene is loaded, so the bridge and its settings
    // last.
    EXPECT_EQ(first->gameObject().scene(), &runtime.world().dontDestroyOnLoadScene());
}

TEST_F(WidgetTest, ASecondBridgeDestroysItself) {
    PlinderNativeAPI* first = PlinderNativeAPI::Instance();
    engine::GameObject* other = engine::GameObject::Create("Another");
    other->AddComponent<PlinderNativeAPI>();
    // The second bridge is only gone after a frame has run; the first must remain the instance.
    runtime.Step();
    EXPECT_EQ(PlinderNativeAPI::Instance(), first);
    EXPECT_EQ(engine::GameObject::Find("Another"), nullptr);
}

TEST_F(WidgetTest, APITestShowsTheFourValues) {
    auto label = [](const char* name) {
        return &engine::CreateUIObject(name).gameObject().AddComponent<engine::Text>();
    };
    engine::GameObject* holder = engine::GameObject::Create("APITest");
    auto& test = holder->AddComponent<APITest>();
    test.topText = label("Top");
    test.bottomText = label("Bottom");
    test.leftText = label("Left");
    test.rightText = label("Right");
    engine::LogCapture log;
    // The labels are filled during the first frame, so all four must be assigned before it. The
    // values are those of a plain 1080x2400 screen.
    runtime.Step();
    EXPECT_EQ(test.topText->text(), "Top : 120");
    EXPECT_EQ(test.bottomText->text(), "Bottom : 2280");
    EXPECT_EQ(test.leftText->text(), "Left : 0");
    EXPECT_EQ(test.rightText->text(), "Right : 1080");
}

}  // namespace
