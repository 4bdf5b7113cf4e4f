// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/routine/Runtime.h"

namespace engine {
namespace {

// Checks the rays a camera casts through screen points, in perspective and orthographic mode, and
// which camera counts as the main one. The fixture places a camera at (1, 2, -10) with a 200 by
// 100 pixel view, and each test changes only the settings it needs. Expected values are worked out
// by hand from that setup, so altering the fixture means recalculating them.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class CameraRays : public ::testing::Test {
  protected:
    Runtime runtime;
    Camera* camera = nullptr;

    void SetUp() override {
        auto* go = GameObject::Create("Main Camera");
        go->transform().SetPosition({1, 2, -10});
        camera = &go->AddComponent<Camera>();
        // Fixed pixel sizes give an aspect of 2 and keep the expected rays independent of the real
        // screen.
        camera->pixelWidthOverride = 200;
        camera->pixelHeightOverride = 100;
        camera->fieldOfView = 90;
        camera->nearClipPlane = 0.5f;
    }
};

TEST_F(CameraRays, PerspectiveRaysStartOnTheNearPlane) {
    struct Case {
        Vector3 screen;
        Vector3 localOnNearPlane;  // relative to the camera, before normalising
    };
    // fov 90: at distance 1 the half height is 1 and the half width is the aspect, 2.
    for (const Case& c : {Case{{100, 50}, {0, 0, 1}}, Case{{0, 0}, {-2, -1, 1}}, Case{{200, 100}, {2, 1, 1}},
                          Case{{150, 50}, {1, 0, 1}}}) {
        SCOPED_TRACE(c.screen.x);
        const Ray ray = camera->ScreenPointToRay(c.screen);
        // The local point lies at distance 1, so scaling by the near distance 0.5 puts it on the
        // near plane. For screen (0, 0) the offset is (-1, -0.5, 0.5) and the origin is (0, 1.5,
        // -9.5).
        ExpectNear(ray.origin, Vector3{1, 2, -10} + c.localOnNearPlane * 0.5f);
        ExpectNear(ray.direction, c.localOnNearPlane.normalized());
        EXPECT_NEAR(ray.direction.magnitude(), 1.f, 1e-5f);
    }
}

TEST_F(CameraRays, FollowTheCameraRotation) {
    // A yaw of 90 degrees turns forward from +z to +x, so the near plane lies at x = 1 + 0.5.
    camera->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    const Ray ray = camera->ScreenPointToRay({100, 50});
    ExpectNear(ray.direction, {1, 0, 0});
    ExpectNear(ray.origin, {1.5f, 2, -10});
}

TEST_F(CameraRays, OrthographicRaysAreParallel) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    const Ray corner = camera->ScreenPointToRay({0, 100});
    ExpectNear(corner.direction, {0, 0, 1});
    // Size 5 is the half height, and the aspect of 2 makes the half width 10. The top left corner
    // is therefore at (-9, 7), half a unit in front of the camera.
    ExpectNear(corner.origin, {1 - 10, 2 + 5, -9.5f});
}

TEST_F(CameraRays, MainIsTheFirstActiveEnabledCameraAndTheScreenSizeIsTheDefault) {
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Zero means no override, so the width falls back to the screen's.
    camera->pixelWidthOverride = 0;
    EXPECT_EQ(camera->pixelWidth(), Screen::width());
}

}  // namespace
}  // namespace engine
