// SPDX-License-Identifier: MIT
#include "tools/contenthash/SyntheticScene.h"

#include <cmath>
#include <random>

#include <opencv2/imgproc.hpp>

#include "scanner/ClassifyCard.h"

namespace contenthash {

namespace {

// Draws made-up cards and places them in pictures like those a camera would deliver.
// DrawSampleCard makes the flat card and CardCorners works out where its corners land; the caller
// puts these into SceneOptions for RenderUprightScene, which warps the card over a background and
// then applies light, blur and noise. CameraFrame finally flips and turns the scene.
cv::Scalar RandomColour(std::mt19937& rng) {
    std::uniform_int_distribution<int> c(20, 235);
    return {static_cast<double>(c(rng)), static_cast<double>(c(rng)), static_cast<double>(c(rng)), 255};
}

}  // namespace

cv::Mat DrawSampleCard(std::uint32_t seed, int width, int height) {
    // The unsigned product wraps, and its odd multiplier keeps different seeds different; seed 0
    // gives 17.
    std::mt19937 rng(seed * 2654435761U + 17U);
    // A light outer frame, as printed cards have, that stands out from a table or a hand.
    std::uniform_int_distribution<int> light(205, 250);
    // The third channel is blue; lowering it by 30 to a range of 175 to 220 gives the frame a warm
    // tint.
    cv::Mat card(height, width, CV_8UC4, cv::Scalar(light(rng), light(rng), light(rng) - 30, 255));
    const int border = width / 25;
    cv::rectangle(card, cv::Rect(border, border, width - 2 * border, height - 2 * border), RandomColour(rng),
                  cv::FILLED);
    // The illustration window: the part the scanner compares most closely.
    const cv::Rect art(static_cast<int>(width * 0.08), static_cast<int>(height * 0.142),
                       static_cast<int>(width * 0.8412), static_cast<int>(height * 0.31818));
    // The window shares the card's pixels, so drawing into it changes the card while shapes are
    // clipped at its edges. At 630 x 880 it is 529 x 279 pixels, starting at (50, 124).
    cv::Mat window = card(art);
    window.setTo(RandomColour(rng));
    std::uniform_int_distribution<int> px(0, art.width), py(0, art.height),
        radius(art.height / 10, art.height / 2);
    for (int i = 0; i < 9; ++i) {
        const cv::Point a(px(rng), py(rng)), b(px(rng), py(rng));
        // Nine rounds give three circles, three rectangles and three lines, with later shapes
        // covering earlier ones.
        switch (i % 3) {
            case 0:
                cv::circle(window, a, radius(rng), RandomColour(rng), cv::FILLED, cv::LINE_AA);
                break;
            case 1:
                cv::rectangle(window, a, b, RandomColour(rng), cv::FILLED);
                break;
            default:
                cv::line(window, a, b, RandomColour(rng), art.height / 12, cv::LINE_AA);
                break;
        }
    }
    // Name bar and text blocks below the illustration.
    std::uniform_int_distribution<int> len(width / 5, width * 3 / 4);
    cv::rectangle(card, cv::Rect(border * 2, border * 2, len(rng), height / 20), RandomColour(rng),
                  cv::FILLED);
    for (int line = 0; line < 6; ++line) {
        // Multiplying before dividing keeps rounding from adding up over the lines. At height 880
        // the first bar starts at 457 and the last at 457 + 314 = 771.
        const int y = static_cast<int>(height * 0.52) + line * height / 14;
        cv::rectangle(card, cv::Rect(border * 2, y, len(rng), height / 30), RandomColour(rng), cv::FILLED);
    }
    return card;
}

std::array<cv::Point2f, 4> CardCorners(cv::Size frameSize, float cardHeight, float tiltDegrees, float skew,
                                       cv::Point2f offset) {
    // Width follows from a 63:88 card shape: a height of 440 gives 315.
    const float h = cardHeight, w = cardHeight * 63.0F / 88.0F;
    const cv::Point2f centre(frameSize.width / 2.0F + offset.x, frameSize.height / 2.0F + offset.y);
    const float a = tiltDegrees * static_cast<float>(CV_PI) / 180.0F;
    const float c = std::cos(a), s = std::sin(a);
    // Skew narrows the top edge and widens the bottom one, as if the card leaned away. With width
    // 315 and skew 0.1 they measure 283.5 and 346.5.
    std::array<cv::Point2f, 4> corners{
        cv::Point2f(-w / 2 * (1 - skew), -h / 2), cv::Point2f(w / 2 * (1 - skew), -h / 2),
        cv::Point2f(w / 2 * (1 + skew), h / 2), cv::Point2f(-w / 2 * (1 + skew), h / 2)};
    // Corners are turned about the card's centre before being moved into the frame; as y grows
    // downwards, a positive tilt turns clockwise.
    for (auto& p : corners) p = centre + cv::Point2f(p.x * c - p.y * s, p.x * s + p.y * c);
    return corners;
}

cv::Mat RenderUprightScene(const cv::Mat& card, const SceneOptions& options) {
    std::mt19937 rng(options.seed);
    cv::Mat scene(options.frameSize, CV_8UC4, cv::Scalar(90, 96, 88, 255));
    if (options.textured) {
        // Soft, low-contrast blobs: a table top or a wall, not a second card outline.
        cv::Mat grey(options.frameSize.height / 16 + 1, options.frameSize.width / 16 + 1, CV_8UC1);
        cv::randu(grey, 60, 130);
        cv::Mat rgba;
        cv::cvtColor(grey, rgba, cv::COLOR_GRAY2RGBA);
        // Enlarging a grid of about one cell per 16 pixels, 41 x 31 for a 640 x 480 frame, is what
        // makes the blobs soft.
        cv::resize(rgba, scene, options.frameSize, 0, 0, cv::INTER_CUBIC);
        cv::GaussianBlur(scene, scene, cv::Size(0, 0), 6);
    }
    // An empty card is allowed and leaves just the background.
    if (!card.empty()) {
        const std::array<cv::Point2f, 4> from{
            cv::Point2f(0, 0), cv::Point2f(static_cast<float>(card.cols), 0),
            cv::Point2f(static_cast<float>(card.cols), static_cast<float>(card.rows)),
            cv::Point2f(0, static_cast<float>(card.rows))};
        // Both corner lists must run in the same order, or the card comes out twisted or mirrored.
        // The corners default to zeros, so a caller passing a card has to set them.
        const cv::Mat m = cv::getPerspectiveTransform(from.data(), options.corners.data());
        // The transparent border mode leaves pixels outside the card untouched, which keeps the
        // background already in the scene.
        cv::warpPerspective(card, scene, m, scene.size(), cv::INTER_AREA, cv::BORDER_TRANSPARENT);
    }
    if (options.lightGain != 1.0) scene.convertTo(scene, -1, options.lightGain, 0);
    if (options.blurSigma > 0) cv::GaussianBlur(scene, scene, cv::Size(0, 0), options.blurSigma);
    if (options.noiseSigma > 0) {
        // Noise can be negative, so the sum is made in signed 16-bit values; converting back
        // clamps, so 250 + 20 becomes 255 instead of wrapping.
        cv::Mat noise(scene.size(), CV_16SC4);
        cv::randn(noise, cv::Scalar::all(0),
                  cv::Scalar(options.noiseSigma, options.noiseSigma, options.noiseSigma, 0));
        cv::Mat wide;
        scene.convertTo(wide, CV_16SC4);
        wide += noise;
        wide.convertTo(scene, CV_8UC4);
    }
    std::vector<cv::Mat> channels;
    cv::split(scene, channels);
    // The light gain scales alpha along with the colours, so the scene is made opaque again at the
    // end.
    channels[3].setTo(255);
    cv::merge(channels, scene);
    return scene;
}

cv::Mat CameraFrame(const cv::Mat& uprightScene, int cameraRotation) {
    cv::Mat frame;
    // The flip comes before the turn because the reader undoes them in reverse: counter-rotation
    // first, then the flip.
    cv::flip(uprightScene, frame, 0);
    // Turning by the camera's own rotation is undone by the scanner's counter-rotation.
    if (cameraRotation % 360 != 0) cv::rotate(frame, frame, scanner::GetFlagForRotation(cameraRotation));
    return frame;
}

}  // namespace contenthash
