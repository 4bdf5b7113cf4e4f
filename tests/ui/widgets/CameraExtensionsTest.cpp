// SPDX-License-Identifier: MIT
#include "ui/widgets/CameraExtensions.h"

#include <gtest/gtest.h>

#include "tests/support/WidgetTestSupport.h"

namespace {

using engine::Vector3;
using widgets_test::WidgetTest;

// Checks where the ray through a screen point meets the plane at a given world z. The camera
// stands at z = -10 looking towards larger z, and the cases cover the axis, an off-centre point, a
// plane behind the camera and a ray that never crosses.
class CameraExtensionsTest : public WidgetTest {
  protected:
    CameraExtensionsTest() {
        auto* o = engine::GameObject::Create("Camera");
        o->transform().SetPosition({0, 0, -10});
        camera = &o->AddComponent<engine::Camera>();
    }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
        EXPECT_NEAR(a.z, b.z, 1e-3);
    }
    engine::Camera* camera;
};

TEST_F(CameraExtensionsTest, TheScreenCentreMeetsThePlaneOnTheAxis) {
    // The middle of a 1080 x 2400 screen. The 99 shows that the screen point's own z has no
    // influence.
    ExpectNear(CameraExtensions::GetWorldPositionOnPlane(*camera, {540, 1200, 99}, 5), {0, 0, 5});
}

TEST_F(CameraExtensionsTest, AnOffCentrePointLandsWhereItsRayCrossesThePlane) {
    // A 60 degree vertical view: at 10 units ahead the upper screen edge is 10 tan 30 above the axis.
    const Vector3 p = CameraExtensions::GetWorldPositionOnPlane(*camera, {540, 2400, 0}, 0);
    EXPECT_NEAR(p.y, 10 * std::tan(3.14159265f / 6), 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-3);
}

TEST_F(CameraExtensionsTest, APlaneBehindTheRayGivesThePointBehindIt) {
    // The camera is at -10, so the crossing lies 10 units backwards along the ray.
    ExpectNear(CameraExtensions::GetWorldPositionOnPlane(*camera, {540, 1200, 0}, -20), {0, 0, -20});
}

TEST_F(CameraExtensionsTest, ARayAlongThePlaneGivesItsStart) {
    // Turned to look along x, the ray keeps its z and has no single crossing to give.
    camera->transform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    const engine::Ray ray = camera->ScreenPointToRay({540, 1200, 0});
    ExpectNear(CameraExtensions::GetWorldPositionOnPlane(*camera, {540, 1200, 0}, 3), ray.origin);
}

}  // namespace
