// SPDX-License-Identifier: MIT
#pragma once

#include <opencv2/imgcodecs.hpp>

#include <string>
#include <vector>

#include "engine/packages/PackageArchive.h"
#include "tests/support/TempFolder.h"

namespace packages_test {

// A PNG of the given size filled with one BGR(A) colour; channels 3 or 4.
inline std::string Png(int width, int height, cv::Scalar bgra, int channels = 4) {
    // OpenCV takes rows before columns, hence height first. With 3 channels the fourth component
    // of the colour is ignored and the PNG has no alpha.
    cv::Mat image(height, width, channels == 4 ? CV_8UC4 : CV_8UC3, bgra);
    std::vector<uchar> out;
    cv::imencode(".png", image, out);
    return std::string(out.begin(), out.end());
}

// JPEG has no alpha and is lossy, so decoded pixels may differ slightly from the given colour;
// compare them with a tolerance.
inline std::string Jpeg(int width, int height, cv::Scalar bgr) {
    cv::Mat image(height, width, CV_8UC3, bgr);
    std::vector<uchar> out;
    cv::imencode(".jpg", image, out);
    return std::string(out.begin(), out.end());
}

// The order of the arguments is that of the PackageEntry members, since the braces fill them by
// position.
inline engine::packages::PackageEntry Entry(std::string name, std::string type, std::string file,
                                            std::string bytes) {
    return {std::move(name), std::move(type), std::move(file), std::move(bytes)};
}

using engine::testing::TempFolder;
using engine::testing::WriteText;

}  // namespace packages_test
