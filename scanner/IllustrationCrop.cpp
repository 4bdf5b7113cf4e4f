// SPDX-License-Identifier: MIT
#include "scanner/IllustrationCrop.h"

namespace scanner {

cv::Mat IllustrationCrop::CropOutIllustration(const cv::Mat& fullCard) {
    const auto w = static_cast<float>(fullCard.cols);
    const auto h = static_cast<float>(fullCard.rows);
    const cv::Rect window(static_cast<int>(w * 0.08F), static_cast<int>(h * 0.142F),
                          static_cast<int>(w * 0.8412F), static_cast<int>(h * 0.31818F));
    return fullCard(window);
}

}  // namespace scanner
