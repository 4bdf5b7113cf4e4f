// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/search/RangedSlider.h"
#include "ui/search/RangedSliderLabels.h"
#include "ui/search/RangedSliderPress.h"
#include "ui/search/SelectedSearchIndicator.h"

namespace {

using engine::Vector2;

// A slider 1000 units wide with its labels and press feedback, built from a template as a view
// builds it; `configure` sets the span before the slider wakes.
class RangedSliderTest : public widgets_test::WidgetTest {
  protected:
    // Registers the template, instantiates it under the canvas and runs one step, so a test gets a
    // slider that is awake and laid out. A test may call it more than once: each call registers
    // "TestSlider" again with its own `configure`, and the new slider joins the earlier one on the
    // canvas.
    RangedSlider& Make(std::function<void(RangedSlider&)> configure = {}) {
        // `configure` is captured by value because the world holds the builder, which can outlast
        // the argument passed to Make.
        engine::World::Current()->RegisterTemplate("TestSlider", [this, configure](engine::GameObject& root) {
            auto& rect = engine::EnsureRectTransform(root);
            rect.SetSizeDelta({1000, 100});
            auto& slider = root.AddComponent<RangedSlider>();
            auto& area = engine::CreateUIObject("Area", &root);
            // Anchors at both ends with no extra size make the area as wide as the root, so a
            // share of 0.374 lies 374 units from its left edge.
            area.SetAnchorMin({0, 0});
            area.SetAnchorMax({1, 1});
            area.SetSizeDelta({0, 0});
            area.gameObject().AddComponent<engine::Image>();
            slider.handleSlideArea = &area;
            slider.fillRegion = &engine::CreateUIObject("Fill", &root);
            // Both handles are anchored to a single share of the width, 0 for the low one and 1
            // for the high one, so the slider starts with the whole span chosen.
            for (auto [name, at] : {std::pair{"Low", 0.f}, {"High", 1.f}}) {
                auto& handle = engine::CreateUIObject(name, &root);
                handle.SetAnchorMin({at, 0});
                handle.SetAnchorMax({at, 1});
                (at == 0 ? slider.minHandle : slider.maxHandle) = &handle;
            }
            auto& labels = root.AddComponent<RangedSliderLabels>();
            for (auto* display : {&labels.MinValueDisplay, &labels.MaxValueDisplay, &labels.CurrValueDisplay})
                *display = &engine::CreateUIObject("Label", &root).gameObject().AddComponent<engine::Text>();
            auto& press = root.AddComponent<RangedSliderPress>();
            press.leftHandle = slider.minHandle;
            press.rightHandle = slider.maxHandle;
            press.highlight =
                &engine::CreateUIObject("Highlight", &root).gameObject().AddComponent<engine::Image>();
            press.startColor = engine::Color::white();
            press.endColor = engine::Color(1, 0.7f, 0.2f);
            // Runs last, when the handles, labels and press feedback are wired, so whatever a test
            // sets here is not overwritten by the template.
            if (configure) configure(slider);
        });
        engine::GameObject* made =
            engine::World::Current()->Instantiate("TestSlider", &canvasRect->gameObject());
        runtime.Step();
        return *made->GetComponent<RangedSlider>();
    }
    // The screen point at a share of the slide area's width.
    Vector2 At(const RangedSlider& slider, float share) const {
        // Corners 0 and 3 span the width and corners 0 and 1 the height. Share 0 is the left edge,
        // 1 the right edge, and the point lies halfway up.
        const auto corners = slider.handleSlideArea->GetWorldCorners();
        return {corners[0].x + (corners[3].x - corners[0].x) * share, (corners[0].y + corners[1].y) / 2};
    }
    // The routine needs frames to play the touch; the 0.2 s let both press and release pass before
    // the caller reads the slider.
    void Tap(const RangedSlider& slider, float share) {
        runtime.StartRoutine(engine::ScriptedInput::Tap(At(slider, share)));
        runtime.StepSeconds(0.2);
    }
    // Both points are taken before the drag starts. The extra 0.3 s cover the release, so the
    // range is final on return.
    void Drag(const RangedSlider& slider, float from, float to, float seconds) {
        runtime.StartRoutine(engine::ScriptedInput::Drag(At(slider, from), At(slider, to), seconds));
        runtime.StepSeconds(seconds + 0.3);
    }
    static std::string Shown(const engine::Ref<engine::Text>& text) { return text->text(); }
};

TEST_F(RangedSliderTest, ATapMovesTheNearerHandleToTheNearestStep) {
    RangedSlider& slider = Make();
    std::vector<Vector2> finals;
    slider.AddRangeFinalizedListener([&](Vector2 r) { finals.push_back(r); });
    struct Case {
        float tap;
        float low, high;
    };
    // Span 0..10 in steps of 0.1.
    const Case cases[] = {{0.374f, 3.7f, 10}, {0.376f, 3.8f, 10}, {0.9f, 3.8f, 9}, {0.05f, 0.5f, 9}};
    // The cases share one slider, and each starts from the range the last one left. The tap at 0.9
    // is 0.52 from the low handle at 0.38 and 0.1 from the high one, so the high one moves to 9.
    // The tap at 0.05 is nearer the low handle again and brings it to 0.5.
    for (const Case& c : cases) {
        Tap(slider, c.tap);
        EXPECT_NEAR(slider.CurrMin(), c.low, 1e-4) << c.tap;
        EXPECT_NEAR(slider.CurrMax(), c.high, 1e-4) << c.tap;
    }
    // Four taps give four reports: a tap must finalize the range once, not once for the press and
    // again for the release.
    ASSERT_EQ(finals.size(), 4u);
    EXPECT_NEAR(finals.back().x, 0.5f, 1e-4);
    EXPECT_NEAR(finals.back().y, 9, 1e-4);
    // The fill follows the handles through its anchors, here from 0.05 to 0.9 of the width.
    EXPECT_FLOAT_EQ(slider.fillRegion->anchorMin().x, slider.MinPosition());
    EXPECT_FLOAT_EQ(slider.fillRegion->anchorMax().x, slider.MaxPosition());
}

TEST_F(RangedSliderTest, EqualDistancesChooseByTheSideOfTheLowHandle) {
    RangedSlider& slider = Make();
    // The update methods take a share of the width, not a value: 0.2 stands for the value 2 in the
    // span 0..10.
    slider.UpdateMinHandle(0.2f);
    slider.UpdateMaxHandle(0.6f);
    // 0.4 is 0.2 away from both handles, so distance cannot decide and the side of the low handle
    // does.
    EXPECT_FALSE(slider.ShouldGrabMinHandle(0.4f)) << "right of the low handle: the high one";
    slider.UpdateMinHandle(0.5f);
    slider.UpdateMaxHandle(0.5f);
    EXPECT_FALSE(slider.ShouldGrabMinHandle(0.5f)) << "on two handles together: the high one";
    // Left of two joined handles the low one must be taken, since the high one could not follow
    // the pointer to the left. The drag below shows it: low goes to 3 while high stays at 5.
    EXPECT_TRUE(slider.ShouldGrabMinHandle(0.45f));
    Drag(slider, 0.45f, 0.3f, 0.3f);
    EXPECT_NEAR(slider.CurrMin(), 3, 1e-4);
    EXPECT_NEAR(slider.CurrMax(), 5, 1e-4);
}

TEST_F(RangedSliderTest, AFastDragPastTheOtherHandleStopsOnItsStep) {
    RangedSlider& slider = Make();
    slider.UpdateMaxHandle(0.6f);
    // Two reports: the second already far past the high handle.
    Drag(slider, 0.01f, 0.95f, 0.02f);
    // The low handle ends exactly on the high one's step, neither at 0.95 nor at the last place
    // the pointer was reported before passing it, and the high handle is not pushed along.
    EXPECT_NEAR(slider.MinPosition(), 0.6f, 1e-5);
    EXPECT_NEAR(slider.CurrMax(), 6, 1e-4);
    // Both handles stand at 0.6, so the tie picks the high one. It cannot go below the low one,
    // and a drag to the left therefore moves neither.
    Drag(slider, 0.6f, 0.02f, 0.02f);
    EXPECT_NEAR(slider.MaxPosition(), 0.6f, 1e-5) << "the handles stand together: the high one moves";
    EXPECT_NEAR(slider.MinPosition(), 0.6f, 1e-5);
}

TEST_F(RangedSliderTest, WakeClampsTheInitialRangeAndTheLabelsShowIt) {
    RangedSlider& slider = Make([](RangedSlider& s) { s.initialMin = -5; });
    // The clamped value is written back to the field: -5 lies below the span's start and becomes
    // 0.
    EXPECT_EQ(slider.initialMin, 0);
    // The step as a share of the span: 0.1 / 10 = 0.01.
    EXPECT_FLOAT_EQ(slider.fractionalStep, 0.01f);
    auto* labels = slider.GetComponent<RangedSliderLabels>();
    EXPECT_EQ(Shown(labels->MinValueDisplay), "0");
    EXPECT_EQ(Shown(labels->MaxValueDisplay), "10");
    EXPECT_EQ(Shown(labels->CurrValueDisplay), "0-10");
    // Setting the handles from code must refresh the label as a drag does, and without waiting for
    // a frame: shares 0.3 and 0.8 read as 3 and 8.
    slider.UpdateMinHandle(0.3f);
    slider.UpdateMaxHandle(0.8f);
    EXPECT_EQ(Shown(labels->CurrValueDisplay), "3-8");
}

TEST_F(RangedSliderTest, ResetReportsTheWholeSpanAndTheIndicatorGoesOut) {
    RangedSlider& slider = Make();
    auto& indicator = engine::CreateUIObject("Dot", &canvasRect->gameObject()).gameObject();
    auto& image = indicator.AddComponent<engine::Image>();
    auto& dot = indicator.AddComponent<SelectedSearchIndicator>();
    // The link is set before the step, so the dot's first frame already finds a slider with its
    // whole span chosen and stays dark.
    dot.rangedSlider = &slider;
    runtime.Step();
    EXPECT_FALSE(image.enabled());
    Tap(slider, 0.3f);
    EXPECT_TRUE(image.enabled());
    // A value outside the span 0..10, so the comparison below can hold only if the listener was
    // called. It is added after the tap, which leaves the reset as its one source.
    Vector2 reported{-1, -1};
    slider.AddRangeFinalizedListener([&](Vector2 r) { reported = r; });
    slider.Reset();
    EXPECT_EQ(reported, Vector2(0, 10));
    EXPECT_EQ(slider.MinPosition(), 0);
    EXPECT_EQ(slider.MaxPosition(), 1);
    EXPECT_FALSE(image.enabled());
}

TEST_F(RangedSliderTest, AnEmptySpanOrNoStepNeitherDividesByZeroNorSticks) {
    // Created before the sliders so that it catches whatever they log from waking onwards.
    engine::LogCapture log;
    RangedSlider& empty = Make([](RangedSlider& s) {
        // With both ends at 4 the span is 0, and a share of it would be a division by zero. The
        // start value 0 lies outside and has to end up at 4.
        s.minValue = s.maxValue = 4;
        s.initialMin = 0;
    });
    EXPECT_EQ(empty.CurrMin(), 4);
    EXPECT_EQ(empty.CurrMax(), 4);
    Tap(empty, 0.7f);
    EXPECT_EQ(empty.CurrRange(), Vector2(4, 4));
    EXPECT_TRUE(log.ContainsSubstring("its span is empty"));

    RangedSlider& free = Make([](RangedSlider& s) { s.stepSize = 0; });
    Tap(free, 0.333f);
    // With the usual step of 0.1 the handle would stop at 3.3; without one it keeps 3.33.
    EXPECT_NEAR(free.CurrMin(), 3.33f, 1e-3) << "no steps: the handle goes where it is put";
    EXPECT_TRUE(log.ContainsSubstring("its step is not above 0"));
}

TEST_F(RangedSliderTest, DraggingShrinksTheMovedHandleUntilTheRangeIsFinal) {
    RangedSlider& slider = Make();
    auto* press = slider.GetComponent<RangedSliderPress>();
    // Started directly because the Drag helper returns after the release, while the shrunken
    // handle can be seen only midway.
    runtime.StartRoutine(engine::ScriptedInput::Drag(At(slider, 0.1f), At(slider, 0.3f), 0.3f));
    // Stops 0.2 s into a drag of 0.3 s, with the pointer still down.
    runtime.StepSeconds(0.2);
    EXPECT_EQ(slider.minHandle->localScale(), engine::Vector3(0.85f, 0.85f, 0.85f));
    EXPECT_EQ(slider.maxHandle->localScale(), engine::Vector3::one());
    EXPECT_EQ(press->highlight->color(), press->endColor);
    // Runs past the release: the range is final, and scale and colour must return to where they
    // began.
    runtime.StepSeconds(0.5);
    EXPECT_EQ(slider.minHandle->localScale(), engine::Vector3::one());
    EXPECT_EQ(press->highlight->color(), press->startColor);
}

}  // namespace
