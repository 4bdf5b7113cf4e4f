// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScriptedInput.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/widgets/DragObj.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using widgets_test::WidgetTest;

// Checks a panel that is dragged through the area around it. Soft bounds may be passed while
// dragging, against a resistance and up to a hard bound, and on release the panel springs back to
// the soft one. Some tests send a real drag through the input; others call the handlers in the
// order of a drag to look between its steps.
class PanelTest : public WidgetTest {
  protected:
    PanelTest() {
        RectTransform& area = Stretched("Area");
        area.gameObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
        panel = &engine::CreateUIObject("Panel", &area.gameObject());
        panel->SetSizeDelta({400, 600});
        drag = &area.gameObject().AddComponent<DragObj>();
        drag->dragObj = panel;
        drag->resistance = 100;
    }
    void Run(engine::Routine input) {
        const engine::RoutineHandle handle = runtime.StartRoutine(std::move(input));
        ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 600));
    }
    RectTransform* panel = nullptr;
    DragObj* drag = nullptr;
};

TEST_F(PanelTest, BoundsComeFromThePanelSize) {
    runtime.Step();
    EXPECT_FLOAT_EQ(drag->minValueX, -300);
    EXPECT_FLOAT_EQ(drag->maxValueX, 300);
    EXPECT_FLOAT_EQ(drag->minValueY, -550);
    EXPECT_FLOAT_EQ(drag->maxValueY, 350);
    // The hard bounds lie 400 beyond the soft ones: -300 - 400 = -700 and 350 + 400 = 750.
    EXPECT_FLOAT_EQ(drag->absMinValueX, -700);
    EXPECT_FLOAT_EQ(drag->absMaxValueY, 750);
}

TEST_F(PanelTest, ReleasedInsideItsSoftBoundsItStaysWhereItIs) {
    runtime.Step();
    // The pointer moves by (200, -100) and the panel by the same, so one pixel is one unit here.
    // Both values are inside the soft bounds.
    Run(engine::ScriptedInput::Drag({540, 1200}, {740, 1100}, 0.3f));
    EXPECT_EQ(panel->anchoredPosition(), Vector2(200, -100));
    EXPECT_FALSE(drag->isDragging);
    runtime.StepSeconds(0.5);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(200, -100));
}

TEST_F(PanelTest, ReleasedPastASoftBoundItSpringsBackToItInAThirdOfASecond) {
    runtime.Step();
    // Placed 50 past the upper bound by hand, so the release alone has to cause the return.
    panel->SetAnchoredPosition({0, 400});
    engine::PointerEventData event{nullptr};
    event.position = {540, 1200};
    drag->OnInitializePotentialDrag(event);
    // Without the threshold the drag begins at the first movement; its end turns it on again for
    // other uses of the event.
    EXPECT_FALSE(event.useDragThreshold);
    drag->OnBeginDrag(event);
    drag->OnEndDrag(event);
    EXPECT_TRUE(event.useDragThreshold);
    EXPECT_TRUE(drag->isTransistioning);
    // 0.15 s is within the third of a second the return takes, and 0.35 s in total is past it.
    runtime.StepSeconds(0.15);
    EXPECT_GT(panel->anchoredPosition().y, 350);
    EXPECT_LT(panel->anchoredPosition().y, 400);
    runtime.StepSeconds(0.2);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 350));
    EXPECT_FALSE(drag->isTransistioning);
}

TEST_F(PanelTest, ItNeverGoesMoreThan400UnitsPastASoftBound) {
    runtime.Step();
    engine::PointerEventData event{nullptr};
    event.position = {0, 0};
    drag->OnInitializePotentialDrag(event);
    drag->OnBeginDrag(event);
    // The last position would carry the panel far beyond the hard bound, which holds it at 300 +
    // 400 = 700.
    for (float x : {200.f, 600.f, 1200.f, 3000.f}) {
        event.position = {x, 0};
        drag->OnDrag(event);
        EXPECT_LE(panel->anchoredPosition().x, drag->maxValueX + DragObj::kHardMargin);
    }
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 700);
    // Once outside, the pull-back resists: 100 units at the hard bound with a linear curve.
    EXPECT_FLOAT_EQ(drag->offsetX, -100);
    drag->OnEndDrag(event);
    // The release drops the resistance at once, before the panel has moved back.
    EXPECT_EQ(drag->offsetX, 0);
    runtime.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 300);
}

}  // namespace
