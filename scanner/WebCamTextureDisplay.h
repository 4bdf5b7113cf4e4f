// SPDX-License-Identifier: MIT
#pragma once

#include <opencv2/core/types.hpp>

namespace scanner {

// How the camera picture is turned, mirrored and sized to stand upright and cover its frame.
struct WebCamTextureDisplay {
    // Degrees about the viewing axis.
    static float Rotation(int videoRotationAngle) { return -static_cast<float>(videoRotationAngle); }
    // (x, y) scale: a vertically mirrored picture is flipped along the axis that shows as vertical.
    static cv::Point2f Scale(int videoRotationAngle, bool verticallyMirrored);
    // The display's size covering a parent of parentSize, keeping the texture's proportions; at a quarter
    // turn the display's own axes lie across the screen's.
    static cv::Size2f EnvelopParent(cv::Size2f parentSize, cv::Size textureSize, int videoRotationAngle);
};

}  // namespace scanner
