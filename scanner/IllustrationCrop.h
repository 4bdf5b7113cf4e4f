// SPDX-License-Identifier: MIT
#pragma once

#include <opencv2/core.hpp>

namespace scanner {

// The illustration window of an upright card region.
class IllustrationCrop {
  public:
    // A view sharing the card's data.
    static cv::Mat CropOutIllustration(const cv::Mat& fullCard);
    // Where the illustration lies on a card of that size.
    static cv::Rect IllustrationRect(cv::Size fullCard);
};

}  // namespace scanner
