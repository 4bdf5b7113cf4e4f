// SPDX-License-Identifier: MIT
#include "scanner/IllustrationCrop.h"

namespace scanner {

// Cuts the illustration out of an upright card, using fixed fractions of the card's size.
cv::Mat IllustrationCrop::CropOutIllustration(const cv::Mat& fullCard) {
    return fullCard(IllustrationRect(fullCard.size()));
}

// Fractions of a pixel are dropped: a 630 x 880 card gives x 50, y 124, width 529 and height 279.
cv::Rect IllustrationCrop::IllustrationRect(cv::Size fullCard) {
    const auto w = static_cast<float>(fullCard.width);
    const auto h = static_cast<float>(fullCard.height);
    return {static_cast<int>(w * 0.08F), static_cast<int>(h * 0.142F), static_cast<int>(w * 0.8412F),
            static_cast<int>(h * 0.31818F)};
}

}  // namespace scanner
