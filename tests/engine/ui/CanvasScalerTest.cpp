// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace engine::test {
namespace {

// Checks the canvas scale that CanvasScaler sets on an 800 x 600 screen. The table covers scaling
// with the screen size, and a separate test covers the constant pixel size mode. Both step the
// runtime once before reading the canvas, then check its rectangle as well as its factor.
struct ScalerCase {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    Vector2 reference;
    float expected;  // on the 800 x 600 test screen
};

class CanvasScalerTest : public UiTest {};

class ScalerFactor : public CanvasScalerTest, public ::testing::WithParamInterface<ScalerCase> {};

// For a 400 x 600 reference the width asks for 800 / 400 = 2 and the height for 600 / 600 = 1;
// Expand takes the smaller and Shrink the larger. The canvas shrinks by the same factor, so at 2
// it is 400 units wide. A reference side of 0 gives 1.
TEST_P(ScalerFactor, ScalesTheCanvasToTheScreen) {
    const ScalerCase& c = GetParam();
    auto& scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(c.reference);
    scaler.SetScreenMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    runtime.Step();
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.name;
    EXPECT_NEAR(canvasRect->rect().width, 800 / c.expected, 1e-2f) << c.name;
}

using Match = CanvasScaler::ScreenMatchMode;
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerFactor,
    ::testing::Values(ScalerCase{"match width", Match::MatchWidthOrHeight, 0, {400, 600}, 2},
                      ScalerCase{"match height", Match::MatchWidthOrHeight, 1, {400, 600}, 1},
                      // Halfway on the log scale: the geometric mean of 2 and 1.
                      ScalerCase{"blend", Match::MatchWidthOrHeight, 0.5f, {400, 600}, 1.41421f},
                      ScalerCase{"expand", Match::Expand, 0, {400, 600}, 1},
                      ScalerCase{"shrink", Match::Shrink, 0, {400, 600}, 2},
                      ScalerCase{"zero reference side", Match::MatchWidthOrHeight, 0, {0, 600}, 1}));

TEST_F(CanvasScalerTest, ConstantPixelSizeUsesItsScaleFactor) {
    auto& scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler.SetScaleFactor(2);
    // The earlier 2 stays in force, so the canvas is 600 / 2 = 300 units high.
    scaler.SetScaleFactor(0);  // refused
    runtime.Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_FLOAT_EQ(canvasRect->rect().height, 300);
}

}  // namespace
}  // namespace engine::test
