// SPDX-License-Identifier: MIT
#include "ui/widgets/TogglePress.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/ui/Toggle.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/widgets/CustomToggleDisplay.h"
#include "ui/widgets/ToggleExtensions.h"

namespace {

using engine::Color;
using widgets_test::Clip;
using widgets_test::ExpectColor;
using widgets_test::WidgetTest;

// Checks the sounds, the change events and the display of toggles. MakeToggle builds a toggle that
// records each reported value, adds TogglePress if wanted and steps once, so the feedback is
// running when a test changes the value. Tests then compare the clips played with the recorded
// values, which separates a muted change from one that never happened. The remaining tests cover
// feedback that lacks a toggle or has been destroyed, and the on and off display.
constexpr Color kRest{1, 1, 1, 0};
constexpr Color kPressed{0.2f, 0.4f, 0.6f, 1};

class ToggleFeedbackTest : public WidgetTest {
  protected:
    ToggleFeedbackTest() { AddSoundEffects(); }

    // The clips are set before the step that starts TogglePress. With withPress false the toggle
    // still reports its changes but has nothing to play them.
    engine::Toggle& MakeToggle(bool withPress = true) {
        engine::RectTransform& rect = engine::CreateUIObject("OwnedToggle", &canvasRect->gameObject());
        rect.gameObject().AddComponent<engine::Image>();
        auto& toggle = rect.gameObject().AddComponent<engine::Toggle>();
        toggle.onValueChanged.AddListener([this](bool v) { heard.push_back(v); });
        if (withPress) {
            auto& press = rect.gameObject().AddComponent<TogglePress>();
            press._onToggleTrueAudioClip = Clip("on");
            press._onToggleFalseAudioClip = Clip("off");
        }
        runtime.Step();
        return toggle;
    }
    // Holds the reported values in order, one entry for each notification.
    std::vector<bool> heard;
};

// Both changes go through TogglePress, and the order of the clips must follow the order of the
// values.
TEST_F(ToggleFeedbackTest, SettingThroughIsOnPlaysTheMatchingSound) {
    engine::Toggle& toggle = MakeToggle();
    TogglePress& press = *toggle.GetComponent<TogglePress>();
    press.SetIsOn(true);
    press.SetIsOn(false);
    ASSERT_EQ(audio->played.size(), 2u);
    EXPECT_EQ(audio->played[0].clip, "on");
    EXPECT_EQ(audio->played[1].clip, "off");
    EXPECT_FALSE(press.isOn());
}

TEST_F(ToggleFeedbackTest, WithTheSoundFlagOffTheChangeIsSilent) {
    engine::Toggle& toggle = MakeToggle();
    TogglePress& press = *toggle.GetComponent<TogglePress>();
    press.SetDoPlaySFX(false);
    press.SetIsOn(true);
    EXPECT_TRUE(audio->played.empty());
    // Shows that the value did change, so the empty list of sounds comes from the flag and not
    // from a call that did nothing.
    EXPECT_EQ(heard, std::vector<bool>{true});
}

// The flag is on without being set here, so reading true at the end means the call left it as it
// was.
TEST_F(ToggleFeedbackTest, SetIsOnWithoutSFXNotifiesButPlaysNothingAndRestoresTheFlag) {
    engine::Toggle& toggle = MakeToggle();
    ToggleExtensions::SetIsOnWithoutSFX(toggle, true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(audio->played.empty());
    EXPECT_TRUE(ToggleExtensions::GetDoPlaySFX(toggle));
}

// Starts from an off flag, which catches a helper that switches the sound on afterwards whatever
// it was before.
TEST_F(ToggleFeedbackTest, SetIsOnWithoutSFXLeavesAnOffFlagOff) {
    engine::Toggle& toggle = MakeToggle();
    ToggleExtensions::TogglePressDoPlaySfx(toggle, false);
    ToggleExtensions::SetIsOnWithoutSFX(toggle, true);
    EXPECT_FALSE(ToggleExtensions::GetDoPlaySFX(toggle));
}

TEST_F(ToggleFeedbackTest, AToggleWithoutFeedbackLogsTwiceAndStillChanges) {
    engine::Toggle& toggle = MakeToggle(false);
    engine::LogCapture log;
    // Without a TogglePress the helper logs the same message twice, yet still has to change the
    // value.
    ToggleExtensions::SetIsOnWithoutSFX(toggle, true);
    EXPECT_TRUE(toggle.isOn());
    int lines = 0;
    for (const auto& text : log.Texts())
        if (text == "OwnedToggle Doesn't have a TogglePress so it can't play SFX.") ++lines;
    EXPECT_EQ(lines, 2);
    // A toggle without feedback reports its sound flag as off.
    EXPECT_FALSE(ToggleExtensions::GetDoPlaySFX(toggle));
}

TEST_F(ToggleFeedbackTest, FeedbackWithoutAToggleRemovesItself) {
    engine::GameObject* o = engine::GameObject::Create("Lonely");
    o->AddComponent<TogglePress>();
    engine::LogCapture log;
    // Covers both the start, where the missing toggle is logged, and the removal of the component.
    runtime.StepFrames(2);
    EXPECT_TRUE(log.ContainsSubstring("Lonely has no Toggle"));
    EXPECT_EQ(o->GetComponent<TogglePress>(), nullptr);
}

TEST_F(ToggleFeedbackTest, DestroyedFeedbackStopsListening) {
    engine::Toggle& toggle = MakeToggle();
    engine::Destroy(toggle.GetComponent<TogglePress>());
    // Lets the destruction take effect before the toggle changes.
    runtime.Step();
    toggle.SetIsOn(true);
    EXPECT_TRUE(audio->played.empty());
}

TEST_F(ToggleFeedbackTest, CustomDisplayShowsTheState) {
    engine::RectTransform& rect = engine::CreateUIObject("Display", &canvasRect->gameObject());
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    auto& toggle = rect.gameObject().AddComponent<engine::Toggle>();
    auto& display = rect.gameObject().AddComponent<CustomToggleDisplay>();
    display.onState = engine::GameObject::Create("On", &rect.gameObject());
    display.offState = engine::GameObject::Create("Off", &rect.gameObject());
    display.onColor = kPressed;
    display.offColor = kRest;
    runtime.Step();
    EXPECT_FALSE(display.onState->activeSelf());
    EXPECT_TRUE(display.offState->activeSelf());
    ExpectColor(image.color(), kRest);
    // The display must react to the change itself, as no step follows before the checks.
    toggle.SetIsOn(true);
    EXPECT_TRUE(display.onState->activeSelf());
    EXPECT_FALSE(display.offState->activeSelf());
    ExpectColor(image.color(), kPressed);
}

}  // namespace
