// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "scanner/WarpPerspective.h"

namespace scanner {

// Pixels of a card image that something reads: every (row, column) of rows x cols, in card coordinates.
struct PixelGrid {
    std::vector<int> rows;
    std::vector<int> cols;
};

// The straightened card of a camera frame without turning or flipping the frame itself. A pixel it
// gives is the very value cv::warpPerspective gives for it from the frame turned with cv::rotate: each
// point is computed with the same sums in the same order and interpolated by cv::remap with its
// fixed-point weights, and the four neighbours are fetched from where the turned frame has them.
class CardSampler {
  public:
    // frame: RGBA, bottom row first. rotateFlag: the cv::rotate flag that stands it upright, or -1 for none.
    // grey: the upright grey image of the turned frame, top row first.
    static void UprightGrey(const cv::Mat& frame, int rotateFlag, cv::Mat& grey);
    // The size of the frame once turned.
    static cv::Size TurnedSize(cv::Size frame, int rotateFlag);
    // The card at placement (found in the turned frame). With grids, only their pixels are computed and
    // the others hold whatever canvas held; without, every pixel. The result is a view into canvas,
    // which keeps its storage from call to call.
    static cv::Mat Sample(const cv::Mat& frame, int rotateFlag,
                          const WarpPerspective::CardPlacement& placement,
                          const std::vector<PixelGrid>* grids, cv::Mat& canvas);
};

}  // namespace scanner
