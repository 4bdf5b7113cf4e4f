// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Toggle.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/SFXManager.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/CustomToggleDisplay.h"
#include "ui/widgets/ToggleExtensions.h"
#include "ui/widgets/TogglePress.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using widgets_test::Clip;
using widgets_test::WidgetTest;

// Checks the look and sound of pressed buttons and changed toggles. Button tests build a button,
// step once so that it starts, send pointer events and let the virtual clock run before reading
// scale, anchors and colour; one test sends a scripted tap through the event system instead.
// Toggle tests reuse the same effects player and compare the clips played with the values the
// toggle reported. Both halves read sounds from the audio backend's list of played clips, so the
// player must exist before a widget makes a sound.
constexpr Color kRest{1, 1, 1, 0};
// Differs from the resting colour in all four channels, so a fade that misses a channel fails
// ExpectColor.
constexpr Color kPressed{0.2f, 0.4f, 0.6f, 1};

class PressFeedbackTest : public WidgetTest {
  protected:
    // Sets up the effects player that clicks and toggle sounds go through. The tests never hand
    // this object to a widget; it only has to exist.
    PressFeedbackTest() {
        engine::GameObject* s = engine::GameObject::Create("SFX");
        s->AddComponent<engine::AudioSource>();
        s->AddComponent<SFXManager>()._audioSource = s->GetComponent<engine::AudioSource>();
    }

    // Builds a button with art, a highlight and a click clip, and returns it before any step, so
    // that a test can still change fields such as duration before the component starts. The art is
    // kept in the fixture because the tests read its scale.
    ButtonPress& Button() {
        engine::RectTransform& rect = engine::CreateUIObject("Button", &canvasRect->gameObject());
        rect.SetSizeDelta({200, 100});
        rect.gameObject().AddComponent<engine::Image>();
        art = &engine::CreateUIObject("Art", &rect.gameObject());
        // A resting scale other than 1 shows that the animation works from the art's own scale: a
        // restore to a fixed 1 would fail.
        art->SetLocalScale({2, 2, 2});
        engine::RectTransform& light = engine::CreateUIObject("Highlight", &rect.gameObject());
        auto& press = rect.gameObject().AddComponent<ButtonPress>();
        press.ButtonArt = &art->gameObject();
        press.highlight = &light.gameObject().AddComponent<engine::Image>();
        press.startColor = kRest;
        press.endColor = kPressed;
        press.SetOnClickAudioClip(Clip("click"));
        return press;
    }

    engine::PointerEventData& Event() { return event; }

    // One event object serves all the handler calls of a test, since the handlers are called
    // directly and not by the event system.
    engine::PointerEventData event{nullptr};
    engine::RectTransform* art = nullptr;
};

// Compares with a tolerance because the colours are the result of float interpolation.
void ExpectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4);
    EXPECT_NEAR(a.g, b.g, 1e-4);
    EXPECT_NEAR(a.b, b.b, 1e-4);
    EXPECT_NEAR(a.a, b.a, 1e-4);
}

// The art goes from 2 to 1.9, which is 5 percent smaller, while the highlight's anchors spread
// from the centre point to the full button. The 0.2 seconds have to outlast the default duration.
TEST_F(PressFeedbackTest, APressShrinksTheArtAndGrowsTheHighlight) {
    ButtonPress& press = Button();
    runtime.Step();
    // The resting scale is taken by the end of the first step, so that step has to come before the
    // press.
    EXPECT_EQ(press.initScale, Vector3(2, 2, 2));
    press.OnPointerDown(Event());
    // The first step runs at once, at the very start of the animation.
    EXPECT_EQ(art->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(press.highlight->rectTransform().anchorMin(), Vector2(0.5f, 0.5f));
    runtime.StepSeconds(0.2);
    EXPECT_NEAR(art->localScale().x, 1.9f, 1e-5);
    EXPECT_EQ(press.highlight->rectTransform().anchorMin(), Vector2(0, 0));
    EXPECT_EQ(press.highlight->rectTransform().anchorMax(), Vector2(1, 1));
    ExpectColor(press.highlight->color(), kPressed);
    EXPECT_TRUE(press.buttonPressed);
}

// With a duration of 0.1 s, or 6 frames, three frames are half the way: the scale is midway
// between 2 and 1.9, the anchor midway between 0.5 and 0. The tolerances are tighter than one
// frame's change (about 0.017 and 0.083), so being a frame off fails.
TEST_F(PressFeedbackTest, HalfWayThroughThePressTheValuesAreHalfWay) {
    ButtonPress& press = Button();
    press.duration = 0.1f;
    runtime.Step();
    press.OnPointerDown(Event());
    runtime.StepFrames(3);  // t = 0.05 s at 60 frames a second
    EXPECT_NEAR(art->localScale().x, 1.95f, 2e-3);
    EXPECT_NEAR(press.highlight->rectTransform().anchorMin().x, 0.25f, 0.01f);
}

// The release comes one frame after the press, while the shrinking still runs. The press animation
// must not win over the release and leave the art small.
TEST_F(PressFeedbackTest, ATapShorterThanTheAnimationEndsAtRest) {
    ButtonPress& press = Button();
    runtime.Step();
    press.OnPointerDown(Event());
    runtime.Step();
    press.OnPointerUp(Event());
    press.OnPointerClick(Event());
    runtime.StepSeconds(0.5);
    EXPECT_EQ(art->localScale(), Vector3(2, 2, 2));
    ExpectColor(press.highlight->color(), kRest);
    EXPECT_FALSE(press.buttonPressed);
}

TEST_F(PressFeedbackTest, AClickPlaysTheClickSoundThroughTheEffectsPlayer) {
    ButtonPress& press = Button();
    runtime.Step();
    press.OnPointerClick(Event());
    // Stops the test here if nothing was played, as played[0] would then read past the end.
    ASSERT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(audio->played[0].clip, "click");
}

// Goes through input and the event system, so it also covers finding the button under the pointer.
// Exactly one sound means that press and release add none to that of the click.
TEST_F(PressFeedbackTest, ARealTapOnTheButtonRunsTheWholeFeedback) {
    ButtonPress& press = Button();
    runtime.Step();
    runtime.StartRoutine(
        engine::ScriptedInput::Tap(press.GetComponent<engine::RectTransform>()->WorldCenter()));
    runtime.StepSeconds(0.5);
    EXPECT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(art->localScale(), Vector3(2, 2, 2));
    ExpectColor(press.highlight->color(), kRest);
}

// No OnPointerUp is sent, so the button still counts as held when the pointer leaves. That is why
// entering again shrinks the art once more, unlike in the next test.
TEST_F(PressFeedbackTest, LeavingReleasesAndComingBackWhilePressedPressesAgain) {
    ButtonPress& press = Button();
    runtime.Step();
    press.OnPointerDown(Event());
    runtime.StepSeconds(0.2);
    press.OnPointerExit(Event());
    runtime.StepSeconds(0.2);
    EXPECT_EQ(art->localScale(), Vector3(2, 2, 2));
    press.OnPointerEnter(Event());
    runtime.StepSeconds(0.2);
    EXPECT_NEAR(art->localScale().x, 1.9f, 1e-5);
}

TEST_F(PressFeedbackTest, EnteringWithoutAPressForgetsTheAnimation) {
    ButtonPress& press = Button();
    runtime.Step();
    press.OnPointerEnter(Event());
    EXPECT_FALSE(press.inTransition);
    press.OnPointerExit(Event());
    runtime.StepSeconds(0.2);
    EXPECT_EQ(art->localScale(), Vector3(2, 2, 2));
}

// The highlight must be back as soon as the component is disabled, with no step between. The scale
// is checked only after enabling again.
TEST_F(PressFeedbackTest, DisablingRestoresTheHighlightAndEnablingTheScale) {
    ButtonPress& press = Button();
    runtime.Step();
    press.OnPointerDown(Event());
    runtime.StepSeconds(0.2);
    press.SetEnabled(false);
    ExpectColor(press.highlight->color(), kRest);
    press.SetEnabled(true);
    EXPECT_EQ(art->localScale(), Vector3(2, 2, 2));
}

// A refused null must leave the earlier clip in place, and a real clip afterwards must still be
// accepted.
TEST_F(PressFeedbackTest, ANullClickSoundIsRefused) {
    ButtonPress& press = Button();
    engine::LogCapture log;
    press.OverrideOnClickAudioClip(nullptr);
    EXPECT_TRUE(log.Contains("Cannot override an existing audio clip with a null or destroyed audio clip."));
    EXPECT_EQ(press.onClickAudioClip()->name, "click");
    press.OverrideOnClickAudioClip(Clip("confirm"));
    EXPECT_EQ(press.onClickAudioClip()->name, "confirm");
}

// Inherits the effects player from the button fixture and adds a record of what the toggle
// reports.
class ToggleFeedbackTest : public PressFeedbackTest {
  protected:
    // Ends with a step so that TogglePress has started before the test changes the toggle. Passing
    // false leaves TogglePress out, for the tests of a toggle without feedback.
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
    // Values from onValueChanged in the order they arrived; the tests use it to tell a silent
    // change from no change.
    std::vector<bool> heard;
};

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

// The flag mutes the sound only: listeners still get the new value.
TEST_F(ToggleFeedbackTest, WithTheSoundFlagOffTheChangeIsSilent) {
    engine::Toggle& toggle = MakeToggle();
    TogglePress& press = *toggle.GetComponent<TogglePress>();
    press.SetDoPlaySFX(false);
    press.SetIsOn(true);
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(ToggleFeedbackTest, SetIsOnWithoutSFXNotifiesButPlaysNothingAndRestoresTheFlag) {
    engine::Toggle& toggle = MakeToggle();
    ToggleExtensions::SetIsOnWithoutSFX(toggle, true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(audio->played.empty());
    EXPECT_TRUE(ToggleExtensions::GetDoPlaySFX(toggle));
}

// The helper must put back the value it found. Setting the flag to true afterwards would pass the
// test above but fail here.
TEST_F(ToggleFeedbackTest, SetIsOnWithoutSFXLeavesAnOffFlagOff) {
    engine::Toggle& toggle = MakeToggle();
    ToggleExtensions::TogglePressDoPlaySfx(toggle, false);
    ToggleExtensions::SetIsOnWithoutSFX(toggle, true);
    EXPECT_FALSE(ToggleExtensions::GetDoPlaySFX(toggle));
}

TEST_F(ToggleFeedbackTest, AToggleWithoutFeedbackLogsTwiceAndStillChanges) {
    engine::Toggle& toggle = MakeToggle(false);
    engine::LogCapture log;
    ToggleExtensions::SetIsOnWithoutSFX(toggle, true);
    EXPECT_TRUE(toggle.isOn());
    int lines = 0;
    for (const auto& text : log.Texts())
        if (text == "OwnedToggle Doesn't have a TogglePress so it can't play SFX.") ++lines;
    // Counted before GetDoPlaySFX is called below, so that call can't add to the two lines.
    EXPECT_EQ(lines, 2);
    EXPECT_FALSE(ToggleExtensions::GetDoPlaySFX(toggle));
}

TEST_F(ToggleFeedbackTest, FeedbackWithoutAToggleRemovesItself) {
    engine::GameObject* o = engine::GameObject::Create("Lonely");
    o->AddComponent<TogglePress>();
    // Opened after the component is added, so the message has to come from the steps that follow.
    engine::LogCapture log;
    runtime.StepFrames(2);
    EXPECT_TRUE(log.ContainsSubstring("Lonely has no Toggle"));
    EXPECT_EQ(o->GetComponent<TogglePress>(), nullptr);
}

TEST_F(ToggleFeedbackTest, DestroyedFeedbackStopsListening) {
    engine::Toggle& toggle = MakeToggle();
    engine::Destroy(toggle.GetComponent<TogglePress>());
    runtime.Step();
    // Changes the toggle itself, as the TogglePress is gone; a listener it had left behind would
    // play the clip.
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
    // The state objects and colours are assigned before this step, which shows the initial off
    // state. The later change must show at once, without another step.
    runtime.Step();
    EXPECT_FALSE(display.onState->activeSelf());
    EXPECT_TRUE(display.offState->activeSelf());
    ExpectColor(image.color(), kRest);
    toggle.SetIsOn(true);
    EXPECT_TRUE(display.onState->activeSelf());
    EXPECT_FALSE(display.offState->activeSelf());
    ExpectColor(image.color(), kPressed);
}

}  // namespace
