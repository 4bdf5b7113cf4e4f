// SPDX-License-Identifier: MIT
#include "tools/contentscan/ScanTipPictures.h"

#include <cmath>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace contentscan {
namespace {

// Draws the scan-tip diagrams with OpenCV on a fixed canvas and packs them as PNG sprites.
// ScanTipsPackage asks DrawTipPicture for each tip number; that paints the ground, places cards
// through DrawCard and, for some tips, frame corners through Corners, then encodes the canvas.
// Later shapes cover earlier ones, so the order of the drawing calls is part of each picture.
// Colours are in OpenCV's blue, green, red, alpha order: kAccent has red 242, green 184 and blue
// 46, a warm yellow.
constexpr int kWidth = 560, kHeight = 460;
const cv::Scalar kGround(34, 26, 24, 255);
const cv::Scalar kCard(235, 240, 245, 255);
const cv::Scalar kArt(200, 140, 60, 255);
const cv::Scalar kAccent(46, 184, 242, 255);
const cv::Scalar kPaper(230, 240, 245, 255);

// A card at 63:88, its art box and text lines, centred on c.
void DrawCard(cv::Mat& image, cv::Point c, int height, double angle = 0) {
    // The height is cast to float before the division, so the ratio keeps its fraction: a height
    // of 300 gives a width of about 214.8.
    const cv::Size2f size(static_cast<float>(height) * 63 / 88, static_cast<float>(height));
    const cv::RotatedRect card(c, size, static_cast<float>(angle));
    cv::Point2f corners[4];
    card.points(corners);
    std::vector<cv::Point> outline(corners, corners + 4);
    cv::fillConvexPoly(image, outline, kCard, cv::LINE_AA);
    // Image y grows downwards, so subtracting moves the art box up. At height 360 its centre is 45
    // pixels above the card's and it is 162 tall.
    const cv::RotatedRect art(c - cv::Point(0, height / 8), {size.width * 0.8f, size.height * 0.45f},
                              static_cast<float>(angle));
    art.points(corners);
    std::vector<cv::Point> box(corners, corners + 4);
    cv::fillConvexPoly(image, box, kArt, cv::LINE_AA);
}

void Corners(cv::Mat& image, cv::Rect frame) {
    // Each corner gets two arms a fifth of the frame's width long, 60 pixels for a width of 300.
    // The sign of an arm depends on the side, so both point into the frame.
    const int arm = frame.width / 5;
    for (int sx : {0, 1})
        for (int sy : {0, 1}) {
            const cv::Point p(frame.x + sx * frame.width, frame.y + sy * frame.height);
            cv::line(image, p, p + cv::Point(sx ? -arm : arm, 0), kAccent, 8, cv::LINE_AA);
            cv::line(image, p, p + cv::Point(0, sy ? -arm : arm), kAccent, 8, cv::LINE_AA);
        }
}

}  // namespace

std::string DrawTipPicture(int tip) {
    cv::Mat image(kHeight, kWidth, CV_8UC4, kGround);
    const cv::Point centre(kWidth / 2, kHeight / 2);
    switch (tip) {
        case 1: {
            // A lamp shining on the card.
            cv::circle(image, {kWidth / 4, kHeight / 4}, 48, kAccent, cv::FILLED, cv::LINE_AA);
            // Eight rays, 45 degrees apart, run from radius 64 to 92, which leaves a gap around
            // the lamp's disc of radius 48.
            for (int i = 0; i < 8; ++i) {
                const double a = i * CV_PI / 4;
                const cv::Point from(kWidth / 4 + static_cast<int>(64 * std::cos(a)),
                                     kHeight / 4 + static_cast<int>(64 * std::sin(a)));
                const cv::Point to(kWidth / 4 + static_cast<int>(92 * std::cos(a)),
                                   kHeight / 4 + static_cast<int>(92 * std::sin(a)));
                cv::line(image, from, to, kAccent, 8, cv::LINE_AA);
            }
            DrawCard(image, centre + cv::Point(90, 40), 300);
            break;
        }
        case 2:
            // A dark table under the card, a busy one struck out beside it.
            cv::rectangle(image, {20, 60, 250, 340}, cv::Scalar(60, 60, 70, 255), cv::FILLED);
            DrawCard(image, {145, 230}, 240);
            // Three columns by two rows: i % 3 picks the column and i / 3 the row, so i = 4 lands
            // at (410, 320).
            for (int i = 0; i < 6; ++i)
                cv::circle(image, {330 + (i % 3) * 80, 120 + (i / 3) * 200}, 40,
                           cv::Scalar(60 + 30 * i, 180 - 20 * i, 90 + 25 * i, 255), cv::FILLED);
            // Drawn after the circles so that the card lies on top of them, and before the line
            // that strikes both out.
            DrawCard(image, {410, 230}, 240);
            cv::line(image, {300, 80}, {530, 380}, cv::Scalar(60, 60, 230, 255), 12, cv::LINE_AA);
            break;
        case 3:
            DrawCard(image, centre, 360);
            // The card is about 258 by 360 here, so the 300 by 400 frame leaves some 20 pixels on
            // each side.
            Corners(image, {centre.x - 150, centre.y - 200, 300, 400});
            break;
        // Tip 4 and also every number outside 1 to 4 get this picture.
        default:
            // The card held still while the frame lights up.
            DrawCard(image, centre - cv::Point(0, 30), 300);
            Corners(image, {centre.x - 130, centre.y - 210, 260, 360});
            cv::rectangle(image, {centre.x - 150, kHeight - 60, 300, 44}, kAccent, cv::FILLED);
            break;
    }
    std::vector<unsigned char> png;
    cv::Mat bgra;
    image.copyTo(bgra);
    cv::imencode(".png", bgra, png);
    // The string is a byte container here: it is built from iterators, so zero bytes inside the
    // PNG do not cut it short.
    return std::string(png.begin(), png.end());
}

contentpack::PackageSpec ScanTipsPackage() {
    contentpack::PackageSpec spec{"scantips", "", {}};
    for (int tip = 1; tip <= kTipCount; ++tip)
        spec.assets.push_back(
            contentpack::SpriteEntry("scan_tip_" + std::to_string(tip), DrawTipPicture(tip)));
    return spec;
}

}  // namespace contentscan
