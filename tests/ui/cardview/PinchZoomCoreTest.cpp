// SPDX-License-Identifier: MIT
#include "ui/cardview/PinchZoomCore.h"

#include <gtest/gtest.h>

namespace {

using Settle = PinchZoomCore::Settle;

// Full resistance at 1 of the curve: the band gives way less the further the target lies past a limit.
engine::AnimationCurve Resist() {
    return engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
}

TEST(PinchZoomCore, InsideTheLimitsEachFrameClosesTheGapByTheCurvesStartSquared) {
    const PinchZoomCore core;
    const auto half = engine::AnimationCurve::Constant(0, 1, 0.5f);
    EXPECT_FLOAT_EQ(core.Resisted(1.2f, 1.6f, half), 1.2f + 0.4f * 0.25f);
}

TEST(PinchZoomCore, TheRubberBandResistsMoreTheFurtherPastALimit) {
    const PinchZoomCore core;
    const auto resist = Resist();
    struct Case {
        float current, target, expected;
    };
    // Beyond 2 the fraction runs to 2.8; below 1 it runs to 0.3; it stays at full resistance past them.
    for (const Case c :
         {Case{2, 2.4f, 2 + 0.4f * 0.6f}, Case{2, 2.8f, 2 + 0.8f * 0.2f}, Case{2, 4.0f, 2 + 2.0f * 0.2f},
          Case{1, 0.65f, 1 - 0.35f * 0.6f}, Case{1, 0.1f, 1 - 0.9f * 0.2f}, Case{1.5f, 1.8f, 1.8f}})
        EXPECT_NEAR(core.Resisted(c.current, c.target, resist), c.expected, 1e-5) << c.target;
}

TEST(PinchZoomCore, APinchStartedOnOnePointKeepsItsScale) {
    EXPECT_FLOAT_EQ(PinchZoomCore::TargetScale(1.5f, 0, 300), 1.5f);
    EXPECT_FLOAT_EQ(PinchZoomCore::TargetScale(1.5f, 100, 300), 4.5f);
}

TEST(PinchZoomCore, AReleasedPinchSettlesBelow102AtRestAndAbove2AtTheUpperLimit) {
    const PinchZoomCore core;
    struct Case {
        float scale;
        Settle settle;
        bool pans;
    };
    for (const Case c : {Case{1.01f, Settle::ToRest, false}, Case{0.6f, Settle::ToRest, false},
                         Case{1.5f, Settle::Stay, true}, Case{2.0f, Settle::Stay, true},
                         Case{2.3f, Settle::ToMax, false}, Case{1.05f, Settle::Stay, true}}) {
        EXPECT_EQ(core.AfterPinch(c.scale), c.settle) << c.scale;
        EXPECT_EQ(core.CanPan(c.scale), c.pans) << c.scale;
    }
}

TEST(PinchZoomCore, ATapIsAReleaseNearItsPressWhereverOnTheScreen) {
    const PinchZoomCore core;
    EXPECT_TRUE(core.IsTap({0, 0}, {0, 0})) << "a press at the screen's corner";
    EXPECT_TRUE(core.IsTap({500, 900}, {506, 908}));
    EXPECT_FALSE(core.IsTap({500, 900}, {512, 900}));
    EXPECT_FALSE(core.IsTap({10, 10}, {-10, 10}));
}

TEST(PinchZoomCore, ATapWhileZoomedReturnsOverTheScaleTimesAFifteenth) {
    EXPECT_FLOAT_EQ(PinchZoomCore::TapReturnTime(2), 0.3f);
    EXPECT_FLOAT_EQ(PinchZoomCore::TapReturnTime(1.05f), 0.1575f);
}

TEST(PinchZoomCore, RepivotingKeepsTheImageInPlace) {
    // A 200x100 image at scale 2: moving the pivot from the centre to the top-right corner moves the
    // anchored position by the scaled half size.
    const engine::Vector2 pivot = PinchZoomCore::PivotOf({100, 50}, {200, 100});
    EXPECT_EQ(pivot, (engine::Vector2{1, 1}));
    EXPECT_EQ(PinchZoomCore::PivotOf({-500, 0}, {200, 100}), (engine::Vector2{0, 0.5f}));
    EXPECT_EQ(PinchZoomCore::Repivoted({10, 20}, {2, 2}, {0.5f, 0.5f}, pivot, {200, 100}),
              (engine::Vector2{210, 120}));
}

}  // namespace
