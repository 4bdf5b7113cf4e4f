// SPDX-License-Identifier: MIT
#include "ui/widgets/CameraEdgeDependent.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/LogCapture.h"
#include "engine/object/Camera.h"
#include "tests/support/WidgetTestSupport.h"

namespace {

using widgets_test::WidgetTest;

// Checks that an object is placed at a set distance from an edge of the camera's view, in pixels
// or as a share of the view. This base has no camera, for the case where that is reported; the
// derived fixture adds an orthographic one, and the table of cases runs on top of it.
class CameraEdgeDependentTest : public WidgetTest {};

class CameraEdgeTest : public CameraEdgeDependentTest {
  protected:
    CameraEdgeTest() {
        auto* camObject = engine::GameObject::Create("Camera");
        camObject->transform().SetPosition({0, 0, -10});
        camera = &camObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 12;  // 24 world units over 2400 pixels: 100 px a unit
    }
    engine::Camera* camera;
};

struct EdgeCase {
    const char* label;
    CameraEdgeDependent::Region region;
    CameraEdgeDependent::Measurement measurement;
    // Pixels or a fraction of the view, depending on the measurement.
    engine::Vector2 d;
    engine::Vector3 expected;
};

class CameraEdgePlacement : public CameraEdgeTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(CameraEdgePlacement, PutsTheObjectAtItsDistanceFromTheEdge) {
    const EdgeCase& c = GetParam();
    engine::GameObject* o = engine::GameObject::Create("Follower");
    // Three different coordinates, so that the ones a region should leave alone can be recognised:
    // Top and Bottom keep x = 1, Left keeps y = 2, and z stays 3 throughout.
    o->transform().SetPosition({1, 2, 3});
    auto& edge = o->AddComponent<CameraEdgeDependent>();
    edge.region = c.region;
    edge.measurement = c.measurement;
    edge.distanceRelativeToEdge = c.d;
    edge.renderingCamera = camera;
    // All fields are set by now; the first step does the placing.
    runtime.Step();
    const engine::Vector3 p = o->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    EXPECT_NEAR(p.z, c.expected.z, 1e-3);
}

using R = CameraEdgeDependent::Region;
using M = CameraEdgeDependent::Measurement;
// The view is 10.8 by 24 units. Left: -5.4 + 0.4 = -5. BottomRight by ratio: 5.4 - 0.5 x 10.8 = 0
// across and 12 - 0.25 x 24 = 6 up.
INSTANTIATE_TEST_SUITE_P(Regions, CameraEdgePlacement,
                         ::testing::Values(
                             // 50 px above the lower edge: 1200 - 50 px below the centre, 11.5 units.
                             EdgeCase{"Top", R::Top, M::InPixels, {0, 50}, {1, -11.5f, 3}},
                             EdgeCase{"Bottom", R::Bottom, M::InPixels, {0, 50}, {1, 11.5f, 3}},
                             EdgeCase{"Left", R::Left, M::InPixels, {40, 0}, {-5, 2, 3}},
                             EdgeCase{"BottomRight", R::BottomRight, M::InRatio, {0.5f, 0.25f}, {0, 6, 3}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CameraEdgeDependentTest, ACameraEdgeDependentWithoutACameraSaysSo) {
    engine::GameObject::Create("Follower")->AddComponent<CameraEdgeDependent>();
    // Capturing starts after the component is added, so the message has to come from the step.
    engine::LogCapture log;
    runtime.Step();
    EXPECT_TRUE(log.Contains("There is no Camera available to reposition this object relative to."));
}

}  // namespace
