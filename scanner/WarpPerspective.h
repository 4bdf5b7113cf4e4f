// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace scanner {

// Finds the outline of a card in a frame and straightens it to an upright 63 x 88 rectangle.
class WarpPerspective {
  public:
    static inline const int chainApproxMethod = cv::CHAIN_APPROX_SIMPLE;
    static inline const int contourType = cv::RETR_EXTERNAL;
    static inline const int blurKernelSize = 3;
    static inline const double lowThreshold = 50.0;
    static inline const double highThreshold = 255.0;
    static inline const int apertureSize = 3;
    static inline const bool l2gradient = false;
    static inline const float epsilonPct = 10.0F;

    using PointFList = std::vector<cv::Point2f>;

    // Where a found card lies: its upright rectangle in the frame, and the map that takes a pixel of the
    // straightened card to a point of the frame as given (bottom row first), for cv::warpPerspective with
    // WARP_INVERSE_MAP.
    struct CardPlacement {
        cv::Rect target;
        cv::Matx33d map;
    };

    // The frame is RGBA, bottom row first, and is left as it is. On success outputMat is the upright card
    // at the outline's bounding position and width, warped straight out of the frame: neither the whole
    // frame nor a flipped copy of it is made. polygonPoints holds the approximated outline in upright
    // coordinates, empty when the frame has no contour.
    static bool GetPerspectiveCorrectedCroppedCard(const cv::Mat& originalImage, cv::Mat& outputMat,
                                                   std::vector<std::vector<cv::Point>>& polygonPoints);
    // The card's placement from the upright edge image of a frame of frameSize; polygonPoints as above.
    static std::optional<CardPlacement> PlaceCard(const cv::Mat& edges, cv::Size frameSize,
                                                  std::vector<std::vector<cv::Point>>& polygonPoints);
    // The straightened card at its placement, every pixel computed.
    static void WarpCard(const cv::Mat& bottomUpFrame, const CardPlacement& placement, cv::Mat& outputMat);
    // Flips the frame in place to upright and makes its edge image.
    static void ProcessOriginalImage(cv::Mat& originalImage, cv::Mat& processed);
    // The same edge image without touching the frame: grey is taken first and flipped, which gives the
    // same pixels at a quarter of the flipping.
    static void EdgeImage(const cv::Mat& bottomUpFrame, cv::Mat& processed);
    // Blurs the upright grey image in place and turns it into the edge image.
    static void CloseEdges(cv::Mat& processed);
    static cv::Rect CorrectAspectRatio(const cv::Rect& initialRect);
    static std::vector<PointFList> RectToVectorOfVectorOfPointF(const cv::Rect& rect);
    static bool AllPointsInBounds(const std::vector<PointFList>& orthoRectPoints, const cv::Mat& image);
    static bool AllPointsInBounds(const std::vector<PointFList>& orthoRectPoints, cv::Size image);
    static std::optional<PointFList> OrderPoints(const std::vector<cv::Point>& points);

  private:
    static void FindContours(const cv::Mat& edges, std::vector<std::vector<cv::Point>>& contours);
};

}  // namespace scanner
