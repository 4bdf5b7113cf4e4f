// SPDX-License-Identifier: MIT
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"

namespace engine::test {
namespace {

// A slider 200 wide at (100, 100); its handle area fills it, the handle 20 wide.
class SliderTest : public UiTest {
  protected:
    // The handle area is stretched over the slider by its anchors with no size of its own, so the
    // track runs from x 100 to 300, and a share v puts the handle's centre at 100 + 200 * v. The
    // listener is added last, so nothing from the setup ends up in values.
    SliderTest() {
        RectTransform& root = Box("slider", {100, 100, 200, 20});
        slider = &root.gameObject().AddComponent<Slider>();
        RectTransform& area = CreateUIObject("HandleArea", &root.gameObject());
        area.SetAnchorMin({0, 0});
        area.SetAnchorMax({1, 1});
        area.SetSizeDelta({0, 0});
        handle = &Box("Handle", &area.gameObject(), {0, 0, 0, 0});
        handle->SetPivot({0.5f, 0.5f});
        handle->SetSizeDelta({20, 0});
        slider->SetHandleRect(handle);
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider;
    RectTransform* handle;
    std::vector<float> values;
};

// One row of the table below: the range and rounding to set, the value to assign, then the
// expected value and its share of the range, (value - min) / (max - min).
struct ValueCase {
    float min, max;
    bool whole;
    float set;
    float value;
    float normalized;
};

// The fixture is built anew for each row, so no range or value carries over from one case to the
// next.
class SliderValue : public SliderTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SliderValue, IsClampedAndRounded) {
    const ValueCase& c = GetParam();
    // The limits come before the value, because SetValue works with those in force when it is
    // called: in the default range of 0 to 1, a 3.6 would already be cut to 1 before the maximum
    // became 10.
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderValue,
                         ::testing::Values(ValueCase{0, 1, false, 0.25f, 0.25f, 0.25f},
                                           ValueCase{0, 1, false, 7, 1, 1}, ValueCase{0, 1, false, -2, 0, 0},
                                           ValueCase{0, 10, true, 3.6f, 4, 0.4f},
                                           ValueCase{2, 4, false, 3, 3, 0.5f},
                                           // An empty range: the value sits at it, the share is 0.
                                           ValueCase{5, 5, false, 9, 5, 0}));

TEST_F(SliderTest, SetWithoutNotifyMovesTheHandleSilently) {
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_TRUE(values.empty());
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.5f);
    // The value lives in the handle's anchors: a share of 0.5 on the track from 100 to 300 gives
    // 200.
    EXPECT_FLOAT_EQ(handle->WorldCenter().x, 200);
    slider->SetValue(0.75f);
    EXPECT_EQ(values, (std::vector<float>{0.75f}));
}

TEST_F(SliderTest, PressOnTheTrackJumpsThereAndDragFollows) {
    // At value 0 the handle covers x 90 to 110, so this press misses it and lands on the bare
    // track, 50 of 200 along, which is 0.25.
    Down({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Move({250, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // Beyond the track's end at 300, so the value stops at the maximum.
    Move({500, 110});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Up();
    // One call for each change; the release adds none.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1}));
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotJump) {
    slider->SetValueWithoutNotify(0.5f);  // handle centre at x 200
    // The handle covers 190 to 210, so it is grabbed 5 right of its centre. That offset is kept
    // during the drag: 255 - 5 = 250, which is 150 of 200 along.
    Down({205, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Move({255, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Up();
}

TEST_F(SliderTest, ReversedDirectionCountsFromTheOtherEnd) {
    slider->SetDirection(Slider::Direction::RightToLeft);
    // A quarter from the left is three quarters from the right.
    Down({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Up();
}

TEST_F(SliderTest, VerticalSliderFollowsThePointerUpwards) {
    RectTransform& column = Box("column", {500, 100, 20, 200});
    auto& vertical = column.gameObject().AddComponent<Slider>();
    vertical.SetDirection(Slider::Direction::BottomToTop);
    RectTransform& fill = Box("Fill", &column.gameObject(), {0, 0, 0, 0});
    vertical.SetFillRect(&fill);
    Down({510, 150});
    EXPECT_FLOAT_EQ(vertical.value(), 0.25f);
    // Box put both anchors at the corner, so the slider has moved them: along its axis the fill
    // ends at the value, across it the fill spans the full width.
    EXPECT_FLOAT_EQ(fill.anchorMax().y, 0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1);
    Move({510, 350});
    EXPECT_FLOAT_EQ(vertical.value(), 1);
    Up();
}

TEST_F(SliderTest, WholeNumbersSnapWhileDragging) {
    slider->SetMaxValue(4);
    slider->SetWholeNumbers(true);
    Down({160, 110});  // 0.3 of 4 = 1.2
    // Checked while the pointer is still down, so rounding is not put off until the release.
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Up();
}

}  // namespace
}  // namespace engine::test
