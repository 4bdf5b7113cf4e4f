// SPDX-License-Identifier: MIT
#include "ui/cardview/PinchToZoom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScriptedInput.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/cardview/FullCardUIAnimations.h"
#include "ui/widgets/DragObj.h"

namespace {

using engine::ScriptedInput;
using engine::Vector2;

// A card image on the app's screen with its zoom, its panning panel and the controls it fades.
class PinchToZoomTest : public widgets_test::WidgetTest {
  protected:
    // The overlay carries the animations and one fading control; the card carries its image, its
    // panning and its zoom. The close and resize buttons are left unset, so the zoom has to work
    // without them.
    PinchToZoomTest() {
        auto& overlay = Stretched("Overlay");
        animations = &overlay.gameObject().AddComponent<FullCardUIAnimations>();
        auto& controls = Rect("Controls", {96, 96}, &overlay.gameObject());
        animations->fadeObjs.emplace_back(&controls.gameObject().AddComponent<engine::CanvasGroup>());
        card = &Rect("Card", {630, 880}, &overlay.gameObject());
        card->gameObject().AddComponent<engine::Image>();
        pan = &card->gameObject().AddComponent<DragObj>();
        pan->dragObj = card;
        centre = &Rect("Centre", {1, 1}, &overlay.gameObject());
        // Set 100 above the middle, so that lifting the card towards it is a movement that can be
        // measured.
        centre->SetAnchoredPosition({0, 100});
        zoom = &card->gameObject().AddComponent<PinchToZoom>();
        zoom->zoomObj = card;
        zoom->dragObj = pan;
        zoom->fullCardUI = animations;
        zoom->centerPoint = centre;
        // Past the fitter's release, with the card at rest.
        runtime.StepSeconds(0.6f);
    }
    // Plays a scripted gesture until its routine ends. It returns with the settling animation
    // still to come, so the tests step further before they check the final scale.
    void Run(engine::Routine input) {
        const engine::RoutineHandle handle = runtime.StartRoutine(std::move(input));
        ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 600));
    }
    float Scale() const { return zoom->Scale(); }
    // Where the gestures touch the screen, not to be confused with `centre`, the transform to
    // which the card is lifted.
    static constexpr Vector2 kCentre{540, 960};

    FullCardUIAnimations* animations = nullptr;
    engine::RectTransform* card = nullptr;
    engine::RectTransform* centre = nullptr;
    DragObj* pan = nullptr;
    PinchToZoom* zoom = nullptr;
};

TEST_F(PinchToZoomTest, APinchPastTheUpperLimitIsResistedAndSettlesOnIt) {
    // Fingers moving from 200 to 800 apart ask for 800 / 200 = 4 times the scale, well past the
    // limit of 2.
    Run(ScriptedInput::Pinch(kCentre, 200, 800, 0.5f));
    const float released = Scale();
    EXPECT_GT(released, 2.0f);
    EXPECT_LT(released, 2.8f) << "the rubber band never lets the scale reach the fingers' 4x";
    runtime.StepSeconds(0.4f);
    // Letting go above the limit animates back to exactly 2.
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_TRUE(pan->enabled()) << "a zoomed card pans";
    EXPECT_FALSE(animations->closeBtn) << "the rig has no buttons to switch";
}

TEST_F(PinchToZoomTest, APinchThatEndsJustAboveRestReturnsToRestAndBringsTheControlsBack) {
    // 404 / 400 gives 1.01, under the 1.02 below which a released pinch returns to rest.
    Run(ScriptedInput::Pinch(kCentre, 400, 404, 0.3f));
    EXPECT_LT(Scale(), 1.02f);
    runtime.StepSeconds(0.4f);
    // At rest the controls take input again, while panning is switched off so that a drag cannot
    // move the card.
    EXPECT_TRUE(animations->fadeObjs[0]->interactable());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(card->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FALSE(pan->enabled());
}

TEST_F(PinchToZoomTest, APinchBelowTheLowerLimitIsResistedAndReturnsToRest) {
    // Asks for 100 / 600, about 0.17, but the band keeps the scale above 0.3.
    Run(ScriptedInput::Pinch(kCentre, 600, 100, 0.5f));
    EXPECT_GT(Scale(), 0.3f);
    EXPECT_LT(Scale(), 1.0f);
    runtime.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PinchToZoomTest, ATapAtRestLiftsTheCardAndAnotherBringsItBack) {
    Run(ScriptedInput::Tap(kCentre));
    runtime.StepSeconds(0.4f);
    // The lift stops at 1.05, above the 1.02 threshold, so the card counts as zoomed and can pan.
    EXPECT_FLOAT_EQ(Scale(), 1.05f);
    EXPECT_NEAR(card->position().y, centre->position().y, 0.01f);
    EXPECT_TRUE(pan->enabled());
    Run(ScriptedInput::Tap(kCentre));
    // The return from 1.05 takes 1.05 * 0.15 = 0.1575 s, so this is long enough.
    runtime.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// A tap is told by how far the release lies from its press, so a press at the screen's corner is no
// special case (measured from the corner it would divide by zero).
TEST_F(PinchToZoomTest, ATapAtTheScreenCornerLiftsAndAReleaseFarFromItsPressDoesNot) {
    // Stretched over the whole overlay, so that a touch in the corner lands on the card.
    card->SetAnchorMin({0, 0});
    card->SetAnchorMax({1, 1});
    card->SetSizeDelta({0, 0});
    Run(ScriptedInput::Tap({0, 0}));
    runtime.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Scale(), 1.05f);
    // Brings the card back to rest, as the drag below has to start from scale 1.
    Run(ScriptedInput::Tap(kCentre));
    runtime.StepSeconds(0.3f);
    ASSERT_FLOAT_EQ(Scale(), 1.0f);
    // Panning is held off, so the zoom alone judges the gesture.
    pan->SetEnabled(false);
    // The release lies 40 from the press, too far for a tap, so no lift may follow.
    Run(ScriptedInput::Drag(kCentre, kCentre + Vector2{0, 40}, 0.3f));
    runtime.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PinchToZoomTest, TouchesAreIgnoredWhileTheCardAnimatesButNotAfterItWasHiddenMidway) {
    Run(ScriptedInput::Tap(kCentre));
    // Lets the lift begin, so that the pinch arrives in the middle of it.
    runtime.Step();
    // Would ask for 2.5 times the scale if it were taken.
    Run(ScriptedInput::Pinch(kCentre, 200, 500, 0.1f));
    runtime.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Scale(), 1.05f) << "the pinch came while the lift ran";
    Run(ScriptedInput::Tap(kCentre));
    // Two frames are well short of the return's 0.1575 s, so the card is hidden while it still
    // moves.
    runtime.Step();
    runtime.Step();
    // Closed while the return runs, then opened again: at rest, and taps work.
    zoom->gameObject().SetActive(false);
    runtime.Step();
    zoom->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Touches are ignored while this is set. If the interrupted return left it on, the card would
    // stay deaf to them, so showing it again has to clear it.
    EXPECT_FALSE(zoom->isTransitioning);
    // Shows that input really works again, beyond the flag alone.
    Run(ScriptedInput::Tap(kCentre));
    runtime.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Scale(), 1.05f);
}

}  // namespace
