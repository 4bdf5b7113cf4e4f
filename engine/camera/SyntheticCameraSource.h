// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "engine/camera/CameraSource.h"

namespace engine::camera {

struct SyntheticCameraOptions {
    std::uint64_t seed = 1;
    // Size of the delivered picture; the upright scene has width and height exchanged at 90 and 270.
    int width = 640;
    int height = 480;
    // 0, 90, 180 or 270; -1 draws it from the seed.
    int rotation = -1;
    bool mirrored = false;
    double framesPerSecond = 30;
    // A scene without the card (the card picture may then be empty), for what must not be recognised.
    bool withCard = true;
    // Rectangles that are not cards, drawn into the background.
    int decoys = 0;
};

class SceneRandom;

// A card held in front of a camera: the card picture in a seeded scene (textured background, perspective
// up to 30 degrees, blur, lighting) with fresh noise and a slight flicker each frame. The picture is
// delivered turned by the reported rotation (counter-clockwise) and, when mirrored, flipped left to
// right before turning, so that undoing what the texture reports gives the upright scene.
class SyntheticCameraSource : public CameraSource {
  public:
    // card: RGBA top row first (3 channels are taken as RGB, 1 as grey).
    SyntheticCameraSource(cv::Mat card, SyntheticCameraOptions options = {});

    Result<void> Open() override;
    void Close() override {}
    bool Update(double time) override;
    const cv::Mat& Picture() override;
    int videoRotationAngle() const override { return rotation_; }
    bool videoVerticallyMirrored() const override { return options_.mirrored; }

    // The delivered picture of camera frame `index`; the same for the same seed and index.
    cv::Mat RenderFrame(std::int64_t index) const;
    // The upright scene of frame `index`, before mirroring and turning.
    cv::Mat RenderUpright(std::int64_t index) const;
    // The card's corners in the upright scene: top-left, top-right, bottom-right, bottom-left (all zero
    // without a card).
    const std::array<cv::Point2f, 4>& cardCorners() const { return corners_; }
    int uprightWidth() const { return scene_.cols; }
    int uprightHeight() const { return scene_.rows; }

  private:
    void BuildScene(const cv::Mat& card);
    void PlaceCard(const cv::Mat& card, const cv::Mat& cardRgb, SceneRandom& r, int w, int h,
                   const cv::Mat& background, cv::Mat& scene);
    void DrawDecoys(cv::Mat& background) const;

    SyntheticCameraOptions options_;
    int rotation_ = 0;
    std::string error_;
    cv::Mat scene_;  // lit scene, RGB float
    std::array<cv::Point2f, 4> corners_{};
    double bias_ = 0;
    double noiseSigma_ = 0;
    double flickerPhase_ = 0;
    std::int64_t frameIndex_ = -1;
    std::int64_t renderedIndex_ = -1;
    cv::Mat picture_;
};

}  // namespace engine::camera
