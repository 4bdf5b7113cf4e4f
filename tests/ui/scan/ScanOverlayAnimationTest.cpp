// SPDX-License-Identifier: MIT
#include "engine/ui/ScriptedInput.h"
#include "tests/ui/scan/ScanTestSupport.h"
#include "ui/scan/CardScanAnimation.h"
#include "ui/scan/PinchToZoomScanCard.h"

namespace scan_test {
namespace {

// Checks the fades, the height tween and the pinch zoom of the scan overlay while a result is
// open. SetUp scans one card and borrows the animation and its pinch handler from the result,
// which keeps ownership. The tests start a motion, step the runtime past its end and compare
// alpha, size, scale and the visible buttons. The close button and the resize button take turns:
// one shows with the controls, the other while they are hidden.
class ScanOverlayAnimation : public ScanTest {
  protected:
    void SetUp() override {
        StartScan();
        Scan(Key(0, "3"));
        animation = parts.result->m_CSAniamtions.get();
        ASSERT_NE(animation, nullptr);
        pinch = animation->pinchZoom.get();
        ASSERT_NE(pinch, nullptr);
    }
    // Moves two fingers about the centre of the card area from one distance to the other within
    // 0.4 seconds; the ratio of the distances is what opens the zoom.
    void PinchCard(float from, float to) {
        auto centre = engine::ScriptedInput::CentreOf("CardArea");
        ASSERT_TRUE(centre);
        RunInput(engine::ScriptedInput::Pinch(*centre, from, to, 0.4f));
    }
    CardScanAnimation* animation = nullptr;
    PinchToZoomScanCard* pinch = nullptr;
};

TEST_F(ScanOverlayAnimation, OnlyPartsSavedFullyShownComeBack) {
    auto& setInfo = *animation->canvasGroups[CardScanAnimation::kSetInfoGroup];
    auto& message = *animation->canvasGroups[CardScanAnimation::kMessageBarGroup];
    setInfo.SetAlpha(1);
    // Partly visible on purpose: only a part saved at full alpha is brought back.
    message.SetAlpha(0.6f);
    animation->SaveUIState();
    animation->HideAllUI();
    runtime.StepSeconds(0.5f);
    EXPECT_EQ(setInfo.alpha(), 0);
    EXPECT_FALSE(Shown("ScanResultClose"));
    EXPECT_TRUE(Shown("ScanResize"));
    // A part whose object is hidden is neither faded out nor in.
    message.gameObject().SetActive(false);
    // Neither fade would end at 0.3, so finding it unchanged proves the part was left out.
    message.SetAlpha(0.3f);
    animation->ShowAllUI();
    runtime.StepSeconds(0.5f);
    EXPECT_EQ(setInfo.alpha(), 1);
    EXPECT_EQ(message.alpha(), 0.3f);
    EXPECT_TRUE(Shown("ScanResultClose"));
    EXPECT_FALSE(Shown("ScanResize"));
    message.gameObject().SetActive(true);
    // The state saved at the start is still in use; nothing has been saved since.
    animation->ShowAllUI();
    runtime.StepSeconds(0.5f);
    EXPECT_EQ(message.alpha(), 0) << "saved at 0.6, so it fades to hidden";
}

TEST_F(ScanOverlayAnimation, TheHeightTweenTurnsZoomOffUntilItEnds) {
    auto& sheet = *animation->target_obj;
    animation->ChangeSizeDeltaYALT(1000);
    runtime.Step();
    EXPECT_FALSE(pinch->enabled());
    // Still under way here, so the height is short of its target; after 0.7 seconds in all it has
    // arrived and zoom is back on.
    runtime.StepSeconds(0.3f);
    EXPECT_FALSE(pinch->enabled());
    EXPECT_NE(sheet.sizeDelta().y, 1000);
    runtime.StepSeconds(0.4f);
    EXPECT_EQ(sheet.sizeDelta().y, 1000);
    EXPECT_TRUE(pinch->enabled());
    // The plain tween leaves zoom alone.
    pinch->SetEnabled(false);
    animation->ChangeSizeDeltaY(800);
    runtime.StepSeconds(0.7f);
    EXPECT_EQ(sheet.sizeDelta().y, 800);
    EXPECT_FALSE(pinch->enabled());
}

TEST_F(ScanOverlayAnimation, APinchBarelyOpenedReturnsToRestWithTheControls) {
    // Opens the fingers by one percent, which raises the scale above 1 but is too little to stay
    // zoomed.
    PinchCard(300, 303);
    EXPECT_GT(pinch->Scale(), 1);
    runtime.StepSeconds(0.5f);
    EXPECT_EQ(pinch->Scale(), 1);
    EXPECT_FALSE(pinch->IsTransitioning());
    runtime.StepSeconds(0.5f);
    EXPECT_TRUE(Shown("ScanResultClose"));
}

TEST_F(ScanOverlayAnimation, APinchPastTheUpperLimitSpringsBackToIt) {
    // The fingers spread to 3.5 times their distance, beyond the limit, so the scale settles at
    // maxScale after release.
    PinchCard(200, 700);
    runtime.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(pinch->Scale(), pinch->limits.maxScale);
    EXPECT_TRUE(Shown("ScanResize")) << "zoomed: the controls make way";
    Tap("ScanResize");
    runtime.StepSeconds(0.6f);
    EXPECT_EQ(pinch->Scale(), 1);
    EXPECT_TRUE(Shown("ScanResultClose"));
}

}  // namespace
}  // namespace scan_test
