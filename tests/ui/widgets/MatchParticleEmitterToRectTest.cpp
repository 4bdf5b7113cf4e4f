// SPDX-License-Identifier: MIT
#include "ui/widgets/MatchParticleEmitterToRect.h"

#include <gtest/gtest.h>

#include "engine/ui/ParticleSystem.h"
#include "tests/support/WidgetTestSupport.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using widgets_test::WidgetTest;

// Runs MatchParticleEmitterToRect on a 300 x 200 rectangle and checks what it writes to the
// emitter's shape. The parameterised test puts an emitter and then the matcher on one object,
// steps the runtime once and compares radius and scale with the case's values. A separate test
// covers an object that has no emitter, where the rectangle must keep its size.
struct EmitterCase {
    const char* label;
    MatchParticleEmitterToRect::shapeType shape;
    bool width, height;
    float radius;
    engine::Vector3 scale;
};

class MatchParticleEmitterToRectTest : public WidgetTest {};

class EmitterCases : public MatchParticleEmitterToRectTest,
                     public ::testing::WithParamInterface<EmitterCase> {};

TEST_P(EmitterCases, TakeTheirSizeFromTheRectangle) {
    const EmitterCase& c = GetParam();
    RectTransform& rect = Rect("Sparkles", {300, 200});
    auto& emitter = rect.gameObject().AddComponent<engine::ParticleSystem>();
    // Three different values that no expected size equals, so an axis the matcher leaves alone can
    // be told from one it writes.
    emitter.shape().scale = {7, 8, 9};
    auto& match = rect.gameObject().AddComponent<MatchParticleEmitterToRect>();
    match.shape = c.shape;
    match.matchWidth = c.width;
    match.matchHeight = c.height;
    // The offsets differ in sign and size, so swapping them would show: 300 + 10 = 310 wide, 200 -
    // 20 = 180 high.
    match.widthOffset = 10;
    match.heightOffset = -20;
    runtime.Step();
    EXPECT_FLOAT_EQ(emitter.shape().radius, c.radius);
    EXPECT_EQ(emitter.shape().scale, c.scale);
}

using Shape = MatchParticleEmitterToRect::shapeType;
// Edge gives radius 300 / 2 + 10 = 160 although both flags are off, and keeps the scale. A box
// with either flag on gets z = 0 and keeps the side not chosen, such as y = 8 in BoxWidth; with
// both off even z stays 9.
INSTANTIATE_TEST_SUITE_P(Shapes, EmitterCases,
                         ::testing::Values(EmitterCase{"Edge", Shape::Edge, false, false, 160, {7, 8, 9}},
                                           EmitterCase{"BoxBoth", Shape::Box, true, true, 1, {310, 180, 0}},
                                           EmitterCase{"BoxWidth", Shape::Box, true, false, 1, {310, 8, 0}},
                                           EmitterCase{"BoxNeither", Shape::Box, false, false, 1, {7, 8, 9}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MatchParticleEmitterToRectTest, AnEmitterMatcherWithoutAnEmitterDoesNothing) {
    RectTransform& rect = Rect("Plain", {300, 200});
    auto& match = rect.gameObject().AddComponent<MatchParticleEmitterToRect>();
    match.executeAtRuntime = true;
    runtime.StepFrames(2);
    EXPECT_EQ(rect.sizeDelta(), Vector2(300, 200));
}

}  // namespace
