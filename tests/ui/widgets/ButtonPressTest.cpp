// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScriptedInput.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/widgets/ButtonPress.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using widgets_test::Clip;
using widgets_test::ExpectColor;
using widgets_test::WidgetTest;

// Checks the feedback of a button: a press shrinks its art and grows and colours its highlight,
// and a release, an exit or disabling brings them back. The fixture builds one button with art and
// highlight, and most tests call its pointer handlers directly, while one sends a real tap through
// the input. Tests of the animation step the clock once before the first event, so that the button
// has started and noted its resting scale.
constexpr Color kRest{1, 1, 1, 0};
// Differs from the resting colour in every channel, so a colour that is mixed up or only partly
// blended can't pass.
constexpr Color kPressed{0.2f, 0.4f, 0.6f, 1};

class PressFeedbackTest : public WidgetTest {
  protected:
    // Sets up the player through which clicks sound, and whose list of played clips the tests
    // read.
    PressFeedbackTest() { AddSoundEffects(); }

    ButtonPress& Button() {
        engine::RectTransform& rect = engine::CreateUIObject("Button", &canvasRect->gameObject());
        rect.SetSizeDelta({200, 100});
        rect.gameObject().AddComponent<engine::Image>();
        art = &engine::CreateUIObject("Art", &rect.gameObject());
        // A resting scale other than 1 shows that the animation works from the scale it found and
        // not from a fixed one.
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

    engine::PointerEventData event{nullptr};
    engine::RectTransform* art = nullptr;
};

TEST_F(PressFeedbackTest, APressShrinksTheArtAndGrowsTheHighlight) {
    ButtonPress& press = Button();
    // The first step starts the button, which records the art's scale; the press must come after
    // it.
    runtime.Step();
    EXPECT_EQ(press.initScale, Vector3(2, 2, 2));
    press.OnPointerDown(Event());
    // The first step runs at once, at the very start of the animation.
    EXPECT_EQ(art->localScale(), Vector3(2, 2, 2));
    // Both anchors at the centre give the highlight no extent. Fully pressed they are at (0, 0)
    // and (1, 1), so it covers the button.
    EXPECT_EQ(press.highlight->rectTransform().anchorMin(), Vector2(0.5f, 0.5f));
    runtime.StepSeconds(0.2);
    // Fully pressed, the art is at 95 percent of its resting scale: 2 x 0.95 = 1.9.
    EXPECT_NEAR(art->localScale().x, 1.9f, 1e-5);
    EXPECT_EQ(press.highlight->rectTransform().anchorMin(), Vector2(0, 0));
    EXPECT_EQ(press.highlight->rectTransform().anchorMax(), Vector2(1, 1));
    ExpectColor(press.highlight->color(), kPressed);
    EXPECT_TRUE(press.buttonPressed);
}

TEST_F(PressFeedbackTest, HalfWayThroughThePressTheValuesAreHalfWay) {
    ButtonPress& press = Button();
    press.duration = 0.1f;
    runtime.Step();
    press.OnPointerDown(Event());
    runtime.StepFrames(3);  // t = 0.05 s at 60 frames a second
    // Half way from 2 to 1.9 is 1.95, and half way from the centre anchor 0.5 to 0 is 0.25. The
    // tolerances allow for small errors in the summed frame times.
    EXPECT_NEAR(art->localScale().x, 1.95f, 2e-3);
    EXPECT_NEAR(press.highlight->rectTransform().anchorMin().x, 0.25f, 0.01f);
}

TEST_F(PressFeedbackTest, ATapShorterThanTheAnimationEndsAtRest) {
    ButtonPress& press = Button();
    runtime.Step();
    press.OnPointerDown(Event());
    // A single frame puts the release in the middle of the shrinking, which must not leave the
    // button partly pressed.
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
    // No press comes before it: the sound belongs to the click alone.
    press.OnPointerClick(Event());
    ASSERT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(audio->played[0].clip, "click");
}

TEST_F(PressFeedbackTest, ARealTapOnTheButtonRunsTheWholeFeedback) {
    ButtonPress& press = Button();
    runtime.Step();
    runtime.StartRoutine(
        engine::ScriptedInput::Tap(press.GetComponent<engine::RectTransform>()->WorldCenter()));
    runtime.StepSeconds(0.5);
    // Exactly one, so the press and the release of the same tap don't each add a sound.
    EXPECT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(art->localScale(), Vector3(2, 2, 2));
    ExpectColor(press.highlight->color(), kRest);
}

TEST_F(PressFeedbackTest, LeavingReleasesAndComingBackWhilePressedPressesAgain) {
    ButtonPress& press = Button();
    runtime.Step();
    press.OnPointerDown(Event());
    runtime.StepSeconds(0.2);
    // There is no release before the exit, so the button still counts as held and coming back
    // presses it again.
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
    // Without a press before it, entering must not start anything, and the exit that follows has
    // nothing to undo.
    press.OnPointerEnter(Event());
    EXPECT_FALSE(press.inTransition);
    press.OnPointerExit(Event());
    runtime.StepSeconds(0.2);
    EXPECT_EQ(art->localScale(), Vector3(2, 2, 2));
}

TEST_F(PressFeedbackTest, DisablingRestoresTheHighlightAndEnablingTheScale) {
    ButtonPress& press = Button();
    runtime.Step();
    press.OnPointerDown(Event());
    runtime.StepSeconds(0.2);
    // No step follows either switch: the highlight is restored within the disabling and the scale
    // by the time enabling returns.
    press.SetEnabled(false);
    ExpectColor(press.highlight->color(), kRest);
    press.SetEnabled(true);
    EXPECT_EQ(art->localScale(), Vector3(2, 2, 2));
}

TEST_F(PressFeedbackTest, ANullClickSoundIsRefused) {
    ButtonPress& press = Button();
    engine::LogCapture log;
    // Refusing means a log line and no change: the clip set at first stays in use.
    press.OverrideOnClickAudioClip(nullptr);
    EXPECT_TRUE(log.Contains("Cannot override an existing audio clip with a null or destroyed audio clip."));
    EXPECT_EQ(press.onClickAudioClip()->name, "click");
    press.OverrideOnClickAudioClip(Clip("confirm"));
    EXPECT_EQ(press.onClickAudioClip()->name, "confirm");
}

}  // namespace
