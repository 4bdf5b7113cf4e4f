// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/camera/SyntheticCameraSource.h"
#include "engine/ui/RawImage.h"
#include "tests/support/WidgetTestSupport.h"
#include "tools/contenthash/SyntheticScene.h"
#include "ui/scan/WebCamTextureDisplay.h"

namespace {

// Checks how the camera picture is turned, flipped and sized inside its frame. Each row starts a
// synthetic 320x240 camera with one rotation and mirroring, hands it to a display on a 540x960
// frame, steps the runtime, and then reads the layout back from the picture's transform.
class WebCamTextureDisplayTest : public widgets_test::WidgetTest {};

TEST_F(WebCamTextureDisplayTest, ShowsTheCameraUprightUnmirroredAndCoveringItsFrame) {
    struct Row {
        int rotation;
        bool mirrored;
        // Mirroring flips x at 180 degrees but y at 90, because after a quarter turn the picture's
        // own y axis lies across the screen.
        engine::Vector3 scale;
    };
    for (const Row& row : {Row{0, false, {1, 1, 1}}, Row{90, true, {1, -1, 1}}, Row{180, true, {-1, 1, 1}},
                           Row{270, false, {1, 1, 1}}}) {
        SCOPED_TRACE(row.rotation);
        engine::camera::SyntheticCameraOptions options;
        options.width = 320;
        options.height = 240;
        options.rotation = row.rotation;
        options.mirrored = row.mirrored;
        engine::camera::WebCamTexture camera(std::make_unique<engine::camera::SyntheticCameraSource>(
            contenthash::DrawSampleCard(3, 63, 88), options));
        camera.Play();
        runtime.Step();
        engine::RectTransform& frame = Rect("Frame", {540, 960});
        engine::RectTransform& picture = Rect("Picture", {10, 10}, &frame.gameObject());
        auto& display = frame.gameObject().AddComponent<WebCamTextureDisplay>();
        display.display = &picture.gameObject().AddComponent<engine::RawImage>();
        display.SetWebcamTexture(camera);
        runtime.Step();
        ASSERT_NE(display.display->texture(), nullptr);
        EXPECT_EQ(display.display->texture()->width(), camera.width());
        EXPECT_EQ(display.display->texture()->height(), camera.height());
        const auto expected = engine::Quaternion::Euler(0, 0, -static_cast<float>(row.rotation));
        const auto turned = picture.gameObject().transform().localRotation();
        // Magnitudes are compared because a quaternion and its negation are the same rotation:
        // -270 degrees gives z and w near -0.707, and 90 degrees gives both near 0.707.
        EXPECT_NEAR(std::abs(turned.z), std::abs(expected.z), 1e-4);
        EXPECT_NEAR(std::abs(turned.w), std::abs(expected.w), 1e-4);
        const auto scale = picture.gameObject().transform().localScale();
        EXPECT_EQ(scale.x, row.scale.x);
        EXPECT_EQ(scale.y, row.scale.y);
        // The display covers its frame: its upright size reaches both of the frame's sides.
        const bool quarter = row.rotation % 180 == 90;
        // After a quarter turn the picture's height lies across the frame, so the sides swap.
        // Unrotated, 320x240 needs a factor of 4 to reach 960 in height, which makes it 1280 wide.
        const float width = quarter ? picture.sizeDelta().y : picture.sizeDelta().x;
        const float height = quarter ? picture.sizeDelta().x : picture.sizeDelta().y;
        EXPECT_GE(width + 0.5f, 540);
        EXPECT_GE(height + 0.5f, 960);
        // Tight on one side, except at 270 degrees, which the cover treats as upright.
        if (row.rotation != 270) EXPECT_TRUE(width <= 540.5f || height <= 960.5f);
        // Takes the picture, a child of the frame, with it, so the next row starts with a fresh
        // pair.
        engine::Destroy(&frame.gameObject());
        runtime.Step();
    }
}

}  // namespace
