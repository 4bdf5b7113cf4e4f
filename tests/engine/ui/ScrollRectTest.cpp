// SPDX-License-Identifier: MIT
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/RectMask2D.h"

namespace engine::test {
namespace {

// A 200 x 200 viewport at (100, 100) over a 200 x 1000 column whose top starts at the viewport's top.
class ScrollRectTest : public UiTest {
  protected:
    // The content is anchored across the viewport's top edge with its pivot at the top left. A
    // size delta of 0 gives it the viewport's width, and its anchored y is then the distance
    // scrolled: 0 at the top, growing as the content moves up.
    ScrollRectTest() {
        RectTransform& view = Box("scroll", {100, 100, 200, 200});
        view.gameObject().AddComponent<RectMask2D>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = &CreateUIObject("content", &view.gameObject());
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v); });
        runtime.Step();
    }
    // Drags by dy over the given number of frames, then releases.
    void Fling(float dy, int frames) {
        // The moves are equal: 300 over 5 frames is 60 a frame, so fewer frames make a faster
        // release. The last one lands exactly on 150 + dy.
        Down({200, 150});
        for (int i = 1; i <= frames; ++i)
            Move({200, 150 + dy * static_cast<float>(i) / static_cast<float>(frames)});
        Up();
    }
    // Steps until the content is at rest: no speed, and no move during the last frame.
    bool SettleWithin(int frames) {
        // Differs from the current y on purpose, so the first check cannot pass before a frame has
        // been compared with another.
        float last = y() + 1;
        return runtime.StepUntil(
            [this, &last] {
                // Speed alone is not enough, because content can still be shifted while its
                // velocity reads zero. Both comparisons are exact.
                const bool still = scroll->velocity() == Vector2{} && y() == last;
                last = y();
                return still;
            },
            frames);
    }
    float y() const { return content->anchoredPosition().y; }

    ScrollRect* scroll;
    RectTransform* content;
    // Each value reported by onValueChanged, in order.
    std::vector<Vector2> changes;
};

TEST_F(ScrollRectTest, DragMovesContentWithThePointerAfterTheThreshold) {
    Down({200, 150});
    Move({200, 170});  // past the 10-pixel threshold: the drag starts here
    Move({200, 230});
    EXPECT_TRUE(scroll->dragging());
    // Only the 230 - 170 after the drag began counts; the first 20 are used up in passing the
    // threshold.
    EXPECT_FLOAT_EQ(y(), 60);
    Up();
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollRectTest, InertiaGlidesOnThenSettlesToExactlyZero) {
    Fling(300, 5);
    const float released = y();
    ASSERT_GT(scroll->velocity().y, 100);
    runtime.Step();
    // The pointer is up, so this movement can only come from inertia.
    EXPECT_GT(y(), released);
    ASSERT_TRUE(SettleWithin(600));
    EXPECT_EQ(scroll->velocity().y, 0.f);
    const float rest = y();
    // Half a second at rest shows that no tiny leftover speed keeps the content creeping.
    runtime.StepFrames(30);
    EXPECT_EQ(y(), rest);
    EXPECT_EQ(scroll->velocity(), Vector2{});
}

TEST_F(ScrollRectTest, WithoutInertiaContentStopsOnRelease) {
    scroll->SetInertia(false);
    Fling(300, 5);
    const float released = y();
    runtime.StepFrames(10);
    EXPECT_EQ(y(), released);
    EXPECT_EQ(scroll->velocity(), Vector2{});
}

TEST_F(ScrollRectTest, LowerDecelerationRateStopsSooner) {
    Fling(300, 5);
    SettleWithin(600);
    const float farGlide = y();
    // Puts the content back at the top so that both flings start from the same place and differ
    // only in the deceleration rate.
    content->SetAnchoredPosition({0, 0});
    runtime.Step();
    scroll->SetDecelerationRate(0.01f);
    Fling(300, 5);
    SettleWithin(600);
    EXPECT_LT(y(), farGlide);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackPastTheTop) {
    Down({200, 150});
    // Already 20 from the press, so the drag starts here and the next move pulls 80 further.
    Move({200, 130});
    Move({200, 50});  // pulls the content down past its top edge
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -100);  // resisted: less than the 100 moved past the start
    Up();
    ASSERT_TRUE(SettleWithin(600));
    // The spring is given half a unit of tolerance in position, while the speed must be exactly
    // zero.
    EXPECT_NEAR(y(), 0, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2{});
}

TEST_F(ScrollRectTest, ClampedContentNeverPassesTheBottom) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // The pointer ends at y 2150, far outside the viewport, and the drag must still be followed.
    Fling(2000, 4);
    SettleWithin(600);
    EXPECT_FLOAT_EQ(y(), 800);  // 1000 tall in a 200 view
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

// The normalized position is 1 at the top and 0 at the bottom, the reverse of y: with 800 hidden,
// y is 800 * (1 - n), so 0.5 gives 400.
TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(y(), 800);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(y(), 400);
    // The setters move the content at once, but the listener's value is read only after a frame
    // has run.
    runtime.Step();
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back().y, 0.5f);
}

// With 50 of content in a 200 view there is nothing to scroll, and the normalized position reads 0
// instead of being divided by a negative length. Content moved off the top is pulled back there.
TEST_F(ScrollRectTest, ContentShorterThanTheViewRestsAtItsTop) {
    content->SetSizeDelta({0, 50});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    content->SetAnchoredPosition({0, 30});
    ASSERT_TRUE(SettleWithin(600));
    EXPECT_NEAR(y(), 0, 0.5f);
}

// The pointer moves 60 sideways as well as up, and x must stay exactly 0.
TEST_F(ScrollRectTest, HorizontalOffLeavesXAlone) {
    Down({200, 150});
    Move({230, 170});
    Move({260, 230});
    Up();
    EXPECT_EQ(content->anchoredPosition().x, 0);
}

TEST_F(ScrollRectTest, ViewportApartFromTheScrollObjectBoundsTheContent) {
    // A viewport 100 tall, its top 75 below the scroll object's: the content's top rests at the viewport's.
    RectTransform& viewport = CreateUIObject("viewport", &scroll->gameObject());
    viewport.SetAnchorMin({0, 0});
    viewport.SetAnchorMax({1, 1});
    viewport.SetPivot({0.5f, 0.5f});
    // Stretched over the 200-tall scroll object, this leaves 200 - 100 = 100. The centre then
    // moves down 25, from 200 to 175, so the viewport spans 125 to 225.
    viewport.SetSizeDelta({0, -100});
    viewport.SetAnchoredPosition({0, -25});
    content->SetParent(&viewport, false);
    scroll->SetViewport(&viewport);
    // Starts 40 below its resting place, so the settling has something to correct.
    content->SetAnchoredPosition({0, -40});
    ASSERT_TRUE(SettleWithin(600));
    EXPECT_NEAR(y(), 0, 0.5f);
    EXPECT_FLOAT_EQ(scroll->viewBounds().height, 100);
    scroll->SetVerticalNormalizedPosition(0);
    // The range now follows the smaller viewport: 1000 - 100 = 900.
    EXPECT_FLOAT_EQ(y(), 900);
}

TEST_F(ScrollRectTest, MaskKeepsScrolledAwayChildrenFromBeingHit) {
    std::vector<std::string> log;
    RectTransform& cell = CreateUIObject("cell", &content->gameObject());
    cell.SetAnchorMin({0, 1});
    cell.SetAnchorMax({0, 1});
    cell.SetPivot({0, 1});
    cell.SetSizeDelta({200, 100});
    cell.SetAnchoredPosition({0, -300});  // below the viewport
    cell.gameObject().AddComponent<Image>();
    cell.gameObject().AddComponent<EventRecorder>(log);
    EXPECT_TRUE(EventSystem::current()->RaycastAll({150, 50}).empty());
}

}  // namespace
}  // namespace engine::test
