// SPDX-License-Identifier: MIT
#include "scanner/WebCamTextureDisplay.h"

#include <gtest/gtest.h>

namespace {

using scanner::WebCamTextureDisplay;

struct EnvelopCase {
    cv::Size2f parent;
    cv::Size texture;
    int angle;
    cv::Size2f expected;
};

TEST(WebCamTextureDisplayTest, EnvelopsTheParent) {
    for (const auto& c : std::vector<EnvelopCase>{
             // A tall screen and a wide picture: as high as the screen, wider than it.
             {{400, 800}, {640, 480}, 0, {800 * 640.0F / 480.0F, 800}},
             // A wide screen: as wide as it.
             {{1000, 400}, {640, 480}, 180, {1000, 1000 * 480.0F / 640.0F}},
             // A quarter turn: the display's axes lie across the screen's.
             {{400, 800}, {640, 480}, 90, {800, 600}},
             {{1000, 400}, {640, 480}, -90, {1000 / 0.75F, 1000}},
         }) {
        const auto size = WebCamTextureDisplay::EnvelopParent(c.parent, c.texture, c.angle);
        EXPECT_FLOAT_EQ(size.width, c.expected.width) << c.angle;
        EXPECT_FLOAT_EQ(size.height, c.expected.height) << c.angle;
    }
}

TEST(WebCamTextureDisplayTest, TurnsAgainstTheCameraAndUndoesMirroring) {
    EXPECT_FLOAT_EQ(WebCamTextureDisplay::Rotation(90), -90);
    EXPECT_EQ(WebCamTextureDisplay::Scale(90, false), cv::Point2f(1, 1));
    EXPECT_EQ(WebCamTextureDisplay::Scale(90, true), cv::Point2f(1, -1));
    EXPECT_EQ(WebCamTextureDisplay::Scale(-90, true), cv::Point2f(1, -1));
    EXPECT_EQ(WebCamTextureDisplay::Scale(270, true), cv::Point2f(-1, 1));
    EXPECT_EQ(WebCamTextureDisplay::Scale(0, true), cv::Point2f(-1, 1));
}

}  // namespace
