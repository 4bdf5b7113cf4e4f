// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include <opencv2/core.hpp>

namespace contenthash {

// A made-up card, upright RGBA, that differs from seed to seed in colours and shapes.
cv::Mat DrawSampleCard(std::uint32_t seed, int width = 630, int height = 880);

struct SceneOptions {
    cv::Size frameSize{640, 480};
    std::uint32_t seed = 1;
    // The card's corners in the upright picture: top-left, top-right, bottom-right, bottom-left.
    std::array<cv::Point2f, 4> corners{};
    bool textured = true;  // a busy background instead of a plain one
    double blurSigma = 0;
    double noiseSigma = 0;
    double lightGain = 1.0;
    int cameraRotation = 0;  // 0, 90, 180 or 270: how the camera's picture is turned
};

// Corners of a card of the given height centred in the frame, tilted by up to tiltDegrees.
std::array<cv::Point2f, 4> CardCorners(cv::Size frameSize, float cardHeight, float tiltDegrees, float skew,
                                       cv::Point2f offset = {0, 0});

// The upright scene, top row first, RGBA.
cv::Mat RenderUprightScene(const cv::Mat& card, const SceneOptions& options);
// What the camera read-back delivers for the scene: turned by cameraRotation and bottom row first, so
// that counter-rotating and flipping give the upright scene back.
cv::Mat CameraFrame(const cv::Mat& uprightScene, int cameraRotation);

}  // namespace contenthash
