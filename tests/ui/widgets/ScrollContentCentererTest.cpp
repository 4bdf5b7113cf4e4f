// SPDX-License-Identifier: MIT
#include "ui/widgets/ScrollContentCenterer.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/widgets/AutoHideScrollHandle.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using widgets_test::WidgetTest;

// Drives ScrollContentCenterer and AutoHideScrollHandle on a real scroll list under the virtual
// clock. The fixture builds the list, its content and a marker; a test adds a child at a chosen
// depth, starts the centring and lets time run until the routine ends. The normalized position
// falls from 1 at the top to 0 at the bottom. The handle tests reuse the same list for its
// velocity and drag events.
class CentererTest : public WidgetTest {
  protected:
    // A full-screen vertical list with 5000 units of content (3080 to scroll) and a marker at the
    // screen centre; the canvas has 1.25 pixels a unit.
    CentererTest() {
        RectTransform& view = Stretched("List");
        scroll = &view.gameObject().AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        RectTransform& c = engine::CreateUIObject("Content", &view.gameObject());
        // Anchors and pivot on the top edge make the content hang down from the top of the view,
        // with its width following the view and sizeDelta.y giving its height.
        c.SetAnchorMin({0, 1});
        c.SetAnchorMax({1, 1});
        c.SetPivot({0.5f, 1});
        c.SetSizeDelta({0, 5000});
        scroll->SetContent(&c);
        content = &c;
        centerer = &view.gameObject().AddComponent<ScrollContentCenterer>();
        marker = &engine::CreateUIObject("ScreenCenter", &canvasRect->gameObject());
        centerer->screenCenter = marker;
    }
    // Places a child the given number of units below the content's top; y points up, hence the
    // minus sign.
    RectTransform& Child(float fromTop) {
        RectTransform& child = engine::CreateUIObject("Child", &content->gameObject());
        child.SetAnchorMin({0.5f, 1});
        child.SetAnchorMax({0.5f, 1});
        child.SetAnchoredPosition({0, -fromTop});
        return child;
    }
    // The handle is tested first because it may be unset, as before the first centring.
    bool Running() {
        return centerer->adjustCoroutine && runtime.routines().IsRunning(centerer->adjustCoroutine);
    }

    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* marker = nullptr;
    ScrollContentCenterer* centerer = nullptr;
    engine::PointerEventData event{nullptr};
};

// The child must rise 3000 - 960 = 2040 of the 3080 units, about 0.66 of the range or 40 steps.
TEST_F(CentererTest, ScrollsUntilTheChildReachesTheMarker) {
    runtime.Step();
    RectTransform& child = Child(3000);
    centerer->AdjustPivotToCenterChild(&child);
    runtime.StepSeconds(2);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(centerer->isCheckingForDrag);
    // One step is 1/60 of the range, about 64 pixels.
    EXPECT_NEAR(child.position().y, marker->position().y, 70);
    // The list may run past the marker by part of a step, but must not stop short of it.
    EXPECT_GE(child.position().y, marker->position().y);
}

TEST_F(CentererTest, AChildAlreadyAtTheMarkerEndsAfterTheDelayWithoutScrolling) {
    runtime.Step();
    // Half of the 1920 units in view, so the child is level with the marker while the list is at
    // the top.
    RectTransform& child = Child(960);
    const float before = scroll->verticalNormalizedPosition();
    centerer->AdjustPivotToCenterChild(&child);
    // Shorter than the delay before the centring ends; the 0.1 s below carries the clock past it.
    runtime.StepSeconds(0.05);
    EXPECT_TRUE(Running());
    runtime.StepSeconds(0.1);
    EXPECT_FALSE(Running());
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), before);
}

TEST_F(CentererTest, DraggingByHandStopsTheCentring) {
    runtime.Step();
    RectTransform& child = Child(3000);
    centerer->AdjustPivotToCenterChild(&child);
    runtime.StepSeconds(0.3);
    centerer->OnDrag(event);
    EXPECT_TRUE(centerer->didDrag);
    // Gives the routine a frame to notice the drag before the resting position is read.
    runtime.Step();
    const float stopped = scroll->verticalNormalizedPosition();
    runtime.StepSeconds(1);
    EXPECT_FALSE(Running());
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), stopped);
    // Undisturbed, the list would end near 1 - 0.66 = 0.34, so a value above 0.4 shows that the
    // drag cut the run short.
    EXPECT_GT(stopped, 0.4f);
}

TEST_F(CentererTest, TheEndOfTheRangeStopsExactlyThere) {
    runtime.Step();
    // Reaching the marker would take 4990 - 960 = 4030 units, more than the 3080 there are, so
    // only the end of the range can stop the list.
    RectTransform& child = Child(4990);
    // Leftover motion that the centring has to clear, as checked at the end.
    scroll->SetVelocity({0, 50});
    centerer->AdjustPivotToCenterChild(&child);
    runtime.StepSeconds(3);
    EXPECT_FALSE(Running());
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(CentererTest, SetVNPMovesTheList) {
    runtime.Step();
    centerer->SetVNP(0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
}

// ---- Scroll handle

TEST_F(CentererTest, TheHandleFadesOnlyOnceTheListHasSlowed) {
    auto& hide = scroll->gameObject().AddComponent<AutoHideScrollHandle>();
    hide.scrollHandle = &Rect("Handle", {10, 100}).gameObject().AddComponent<engine::Image>();
    hide.startColor = Color(1, 1, 1, 1);
    hide.endColor = Color(1, 1, 1, 0);
    runtime.Step();
    hide.OnBeginDrag(event);
    hide.OnEndDrag(event);
    // Stands for a flick that goes on after the finger lifts. Half a second later the list still
    // moves too fast for the fade to begin.
    scroll->SetVelocity({0, 100});
    runtime.StepSeconds(0.5);
    EXPECT_EQ(hide.scrollHandle->color(), hide.startColor);
    runtime.StepSeconds(3);
    EXPECT_EQ(hide.scrollHandle->color(), hide.endColor);
    hide.OnBeginDrag(event);
    EXPECT_EQ(hide.scrollHandle->color(), hide.startColor);
    EXPECT_TRUE(hide.isDragging);
}

TEST_F(CentererTest, ANewDragDuringTheFadeRestoresTheHandle) {
    auto& hide = scroll->gameObject().AddComponent<AutoHideScrollHandle>();
    hide.scrollHandle = &Rect("Handle", {10, 100}).gameObject().AddComponent<engine::Image>();
    hide.endColor = Color(1, 1, 1, 0);
    runtime.Step();
    hide.OnEndDrag(event);
    runtime.StepSeconds(0.5);
    EXPECT_LT(hide.scrollHandle->color().a, 1);
    hide.OnBeginDrag(event);
    // Long enough for the old fade to finish if the new drag had not stopped it.
    runtime.StepSeconds(2);
    EXPECT_EQ(hide.scrollHandle->color(), hide.startColor);
}

}  // namespace
