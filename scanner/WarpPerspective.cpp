// SPDX-License-Identifier: MIT
#include "scanner/WarpPerspective.h"

#include "scanner/CardSampler.h"
#include "scanner/EdgeDetector.h"

namespace scanner {

// Finds a card in a camera frame and cuts it out as an upright, perspective-corrected picture. The
// frame becomes an edge image, PlaceCard picks the outline with the largest bounding box, reduces
// it to four corners and works out a mapping, and WarpCard samples the frame through that mapping.
// Edges and corners are in upright coordinates while the frame keeps its bottom row first, so the
// mapping includes the vertical flip. Placing and warping are separate steps, and the edge image
// passed to PlaceCard must match the frame size given with it.
void WarpPerspective::FindContours(const cv::Mat& edges, std::vector<std::vector<cv::Point>>& contours) {
    cv::findContours(edges, contours, contourType, chainApproxMethod);
}

// Flips the caller's image in place and leaves it that way, whereas EdgeImage takes its frame as
// const.
void WarpPerspective::ProcessOriginalImage(cv::Mat& originalImage, cv::Mat& processed) {
    // The camera delivers the bottom row first.
    cv::flip(originalImage, originalImage, 0);
    cv::cvtColor(originalImage, processed, cv::COLOR_RGBA2GRAY);
    CloseEdges(processed);
}

void WarpPerspective::EdgeImage(const cv::Mat& bottomUpFrame, cv::Mat& processed) {
    CardSampler::UprightGrey(bottomUpFrame, -1, processed);
    CloseEdges(processed);
}

void WarpPerspective::CloseEdges(cv::Mat& processed) {
    static_assert(blurKernelSize == 3 && apertureSize == 3 && !l2gradient,
                  "the edge detector blurs and differentiates over 3x3 with the L1 norm");
    // Kept per thread: its rows and map are sized once.
    thread_local EdgeDetector detector;
    detector.BlurredCanny(processed, processed, cvFloor(lowThreshold), cvFloor(highThreshold));
    std::vector<std::vector<cv::Point>> contours;
    FindContours(processed, contours);
    // Drawing the outer contours back thick closes small gaps in the card's edge.
    cv::drawContours(processed, contours, -1, cv::Scalar(255, 255, 255, 0), 3, cv::LINE_8, cv::noArray(),
                     INT_MAX, cv::Point(0, 0));
}

// The height follows from the width alone and the incoming height is ignored: width 200 gives
// 279.37, cut to 279. The top-left corner stays put.
cv::Rect WarpPerspective::CorrectAspectRatio(const cv::Rect& initialRect) {
    const float ratio = 1.3968254F;
    return {initialRect.x, initialRect.y, initialRect.width,
            static_cast<int>(static_cast<float>(initialRect.width) * ratio)};
}

std::vector<WarpPerspective::PointFList> WarpPerspective::RectToVectorOfVectorOfPointF(const cv::Rect& rect) {
    const auto x = static_cast<float>(rect.x), y = static_cast<float>(rect.y);
    const auto w = static_cast<float>(rect.width), h = static_cast<float>(rect.height);
    // The order is top-left, bottom-left, bottom-right, top-right. OrderPoints must return the
    // same order, because the perspective transform pairs corners by index.
    return {{{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}}};
}

bool WarpPerspective::AllPointsInBounds(const std::vector<PointFList>& orthoRectPoints,
                                        const cv::Mat& image) {
    return AllPointsInBounds(orthoRectPoints, image.size());
}

bool WarpPerspective::AllPointsInBounds(const std::vector<PointFList>& orthoRectPoints, cv::Size image) {
    for (const auto& list : orthoRectPoints) {
        for (const auto& p : list) {
            // Corners lie at x + width, one past the last pixel, so a box that ends exactly at the
            // frame's right or bottom edge is refused.
            if (p.x < 0 || p.x >= static_cast<float>(image.width) || p.y < 0 ||
                p.y >= static_cast<float>(image.height)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<WarpPerspective::PointFList> WarpPerspective::OrderPoints(
    const std::vector<cv::Point>& points) {
    std::vector<cv::Point> left, right;
    for (std::size_t i = 0; i < points.size(); ++i) {
        int greater = 0;
        for (std::size_t j = 0; j < points.size(); ++j) {
            // A point with at least two others strictly to its right counts as left. For x values
            // 10, 12, 70, 72 the counts are 3, 2, 1, 0, giving two on each side. A diamond with x
            // values 50, 0, 50, 100 gives 1, 3, 1, 0, only one left point, and so no result.
            if (j != i && points[j].x > points[i].x) ++greater;
        }
        (greater >= 2 ? left : right).push_back(points[i]);
    }
    if (left.size() != 2 || right.size() != 2) return std::nullopt;
    // On equal rows the second of the pair is the top one.
    const auto split = [](const std::vector<cv::Point>& pair) {
        return pair[0].y < pair[1].y ? std::pair{pair[0], pair[1]} : std::pair{pair[1], pair[0]};
    };
    const auto [topLeft, bottomLeft] = split(left);
    const auto [topRight, bottomRight] = split(right);
    return PointFList{cv::Point2f(topLeft), cv::Point2f(bottomLeft), cv::Point2f(bottomRight),
                      cv::Point2f(topRight)};
}

bool WarpPerspective::GetPerspectiveCorrectedCroppedCard(const cv::Mat& originalImage, cv::Mat& outputMat,
                                                         std::vector<std::vector<cv::Point>>& polygonPoints) {
    // The output is emptied first, so a false return never leaves an earlier card in it.
    outputMat = cv::Mat();
    cv::Mat edges;
    EdgeImage(originalImage, edges);
    const auto placement = PlaceCard(edges, originalImage.size(), polygonPoints);
    if (!placement) return false;
    WarpCard(originalImage, *placement, outputMat);
    return true;
}

std::optional<WarpPerspective::CardPlacement> WarpPerspective::PlaceCard(
    const cv::Mat& edges, cv::Size frameSize, std::vector<std::vector<cv::Point>>& polygonPoints) {
    polygonPoints.clear();
    std::vector<std::vector<cv::Point>> contours;
    FindContours(edges, contours);
    if (contours.empty()) return std::nullopt;

    std::size_t largest = 0;
    int bestArea = 0;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const cv::Rect box = cv::boundingRect(contours[i]);
        // The bounding box is compared rather than the area inside the contour, so a broken
        // outline still counts at its full extent. On a tie the earlier contour stays.
        if (box.width * box.height > bestArea) {
            bestArea = box.width * box.height;
            largest = i;
        }
    }
    const float ratio = epsilonPct / 100.0F;
    // The tolerance grows with the outline's length, so near and distant cards are simplified
    // alike: at 2 percent, a perimeter of 1000 allows 20 pixels.
    const double epsilon = cv::arcLength(contours[largest], true) * ratio;
    std::vector<cv::Point> polygon;
    cv::approxPolyDP(contours[largest], polygon, epsilon, true);
    // Stored before the remaining checks, so the caller gets the outline even when no card is
    // placed.
    polygonPoints.push_back(polygon);
    if (polygon.size() != 4) return std::nullopt;

    const cv::Rect target = CorrectAspectRatio(cv::boundingRect(polygon));
    const auto targetCorners = RectToVectorOfVectorOfPointF(target);
    if (!AllPointsInBounds(targetCorners, frameSize)) return std::nullopt;
    const auto sourceCorners = OrderPoints(polygon);
    if (!sourceCorners) return std::nullopt;

    // Card pixel (u, v) comes from upright point M^-1 (u + x, v + y), which is row (rows - 1 - y') of the
    // bottom-up frame; only the card's rectangle is computed.
    cv::Mat inverse = cv::getPerspectiveTransform(*sourceCorners, targetCorners[0]).inv();
    // Card pixels start at (0, 0), so this moves them to the target box's place in the frame.
    const cv::Matx33d shift(1, 0, target.x, 0, 1, target.y, 0, 0, 1);
    // Turns an upright row into a stored one: at height 480, row 0 becomes 479.
    const cv::Matx33d flip(1, 0, 0, 0, -1, frameSize.height - 1, 0, 0, 1);
    // The product applies from right to left: shift, then the inverse perspective, then the flip.
    // Another order would sample the wrong pixels.
    return CardPlacement{target, flip * cv::Matx33d(inverse) * shift};
}

void WarpPerspective::WarpCard(const cv::Mat& bottomUpFrame, const CardPlacement& placement,
                               cv::Mat& outputMat) {
    // The map already leads from card pixel to frame pixel; without WARP_INVERSE_MAP OpenCV would
    // invert it again. Points outside the frame become zero in all channels.
    cv::warpPerspective(bottomUpFrame, outputMat, cv::Mat(placement.map), placement.target.size(),
                        cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0, 0));
}

}  // namespace scanner
