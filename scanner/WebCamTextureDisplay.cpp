// SPDX-License-Identifier: MIT
#include "scanner/WebCamTextureDisplay.h"

#include <cstdlib>

namespace scanner {

// Chooses a flip and a covering size for the camera picture from its rotation angle, treating 90
// and -90 alike as a quarter turn.
cv::Point2f WebCamTextureDisplay::Scale(int videoRotationAngle, bool verticallyMirrored) {
    if (!verticallyMirrored) return {1, 1};
    return std::abs(videoRotationAngle) == 90 ? cv::Point2f(1, -1) : cv::Point2f(-1, 1);
}

cv::Size2f WebCamTextureDisplay::EnvelopParent(cv::Size2f parentSize, cv::Size textureSize,
                                               int videoRotationAngle) {
    const float w = parentSize.width, h = parentSize.height;
    // Keeps zero out of the divisions below.
    if (textureSize.width <= 0 || textureSize.height <= 0 || h <= 0) return parentSize;
    if (std::abs(videoRotationAngle) == 90) {
        const float c = static_cast<float>(textureSize.height) / static_cast<float>(textureSize.width);
        // A 1280x720 texture in a 1000x2000 parent has c = 0.5625 and w / h = 0.5, so the size is
        // 2000x1125, which covers the parent once turned.
        return w / h < c ? cv::Size2f(h, c * h) : cv::Size2f(w / c, w);
    }
    const float c = static_cast<float>(textureSize.width) / static_cast<float>(textureSize.height);
    return w / h < c ? cv::Size2f(c * h, h) : cv::Size2f(w, w / c);
}

}  // namespace scanner
