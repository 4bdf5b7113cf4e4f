// SPDX-License-Identifier: MIT
#include "ui/widgets/MatchSize.h"

#include <gtest/gtest.h>

#include "tests/support/WidgetTestSupport.h"
#include "ui/widgets/MatchSizeSetter.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using widgets_test::WidgetTest;

// Checks how MatchSize copies the size of one rectangle to another, and when. The parameterised
// test covers the four combinations of the width and height flags after one step. The other two
// cover time: whether later changes of the target are followed, and how MatchSizeSetter triggers a
// disabled MatchSize a single time. In each test the target must be assigned before the first
// step, since that step does the copying.
struct MatchCase {
    const char* label;
    bool width, height;
    Vector2 expected;
};

class MatchSizeTest : public WidgetTest {};

class MatchSizeCases : public MatchSizeTest, public ::testing::WithParamInterface<MatchCase> {};

// No side of the target equals a side of the own rectangle, so each expected number tells where it
// came from: {300, 20} is the target's width with the own height.
TEST_P(MatchSizeCases, CopyOnlyTheChosenSides) {
    RectTransform& target = Rect("Target", {300, 700});
    RectTransform& own = Rect("Own", {10, 20});
    auto& match = own.gameObject().AddComponent<MatchSize>();
    match.matchObject = &target;
    match.matchWidth = GetParam().width;
    match.matchHeight = GetParam().height;
    runtime.Step();
    EXPECT_EQ(own.sizeDelta(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Flags, MatchSizeCases,
                         ::testing::Values(MatchCase{"Neither", false, false, {10, 20}},
                                           MatchCase{"Width", true, false, {300, 20}},
                                           MatchCase{"Height", false, true, {10, 700}},
                                           MatchCase{"Both", true, true, {300, 700}}),
                         [](const auto& info) { return std::string(info.param.label); });

// The first step copies 300. The target then grows to 500, but the next step leaves 300 because
// executeAtRuntime is still off; once it is on, one more step brings 500.
TEST_F(MatchSizeTest, MatchSizeFollowsEveryFrameOnlyWhenAskedTo) {
    RectTransform& target = Rect("Target", {300, 700});
    RectTransform& own = Rect("Own", {10, 20});
    auto& match = own.gameObject().AddComponent<MatchSize>();
    match.matchObject = &target;
    match.matchWidth = true;
    runtime.Step();
    target.SetSizeDelta({500, 700});
    runtime.Step();
    EXPECT_EQ(own.sizeDelta().x, 300);
    match.executeAtRuntime = true;
    runtime.Step();
    EXPECT_EQ(own.sizeDelta().x, 500);
}

TEST_F(MatchSizeTest, MatchSizeSetterRunsItsTargetOnce) {
    RectTransform& target = Rect("Target", {300, 700});
    RectTransform& own = Rect("Own", {10, 20});
    auto& match = own.gameObject().AddComponent<MatchSize>();
    match.matchObject = &target;
    match.matchHeight = true;
    // Disabled before its first step, so the height of 700 has to come through the setter and not
    // from the component's own start.
    match.SetEnabled(false);
    auto& setter = engine::GameObject::Create("Setter")->AddComponent<MatchSizeSetter>();
    setter.targetObj = &match;
    runtime.Step();
    EXPECT_EQ(own.sizeDelta().y, 700);
    // With the target now 100 high, a setter that ran again in either of the next two frames would
    // change the 700 checked below.
    target.SetSizeDelta({300, 100});
    runtime.StepFrames(2);
    EXPECT_EQ(own.sizeDelta().y, 700);
    EXPECT_TRUE(setter.isSet);
}

}  // namespace
