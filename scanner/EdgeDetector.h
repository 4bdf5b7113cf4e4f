// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace scanner {

// The edges of a grey image as cv::blur with a 3x3 box (BORDER_REFLECT_101) followed by cv::Canny with a
// 3x3 Sobel and the L1 norm give them, value for value, in one pass over the rows: the blurred image and
// the gradients never exist whole, so the work stays in cache where OpenCV writes and reads back four
// frame-sized images.
class EdgeDetector {
  public:
    // edges: 255 on an edge, 0 elsewhere; it may be grey itself. Gradients above high start an edge, and
    // those above low continue one. A view of a larger image is taken as an image of its own.
    void BlurredCanny(const cv::Mat& grey, cv::Mat& edges, int low, int high);

  private:
    void BlurRow(const cv::Mat& grey, int y);
    void GradientRow(int y);
    void SuppressRow(int y, int low, int high);
    void FollowEdges();

    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t mapStep_ = 0;
    // Rings of three rows, indexed by row % 3.
    std::vector<std::uint16_t> columnSums_;
    std::vector<std::uint8_t> blurred_[3];
    std::vector<std::int16_t> dx_[3], dy_[3];
    std::vector<std::int16_t> magnitude_[3];  // one zero on either side
    std::vector<std::int16_t> smoothed_, difference_;
    // Per pixel, with a border of 1s: 0 may be an edge, 1 is not, 2 is.
    std::vector<std::uint8_t> map_;
    std::vector<std::uint8_t*> stack_;
};

}  // namespace scanner
