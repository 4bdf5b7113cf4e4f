// SPDX-License-Identifier: MIT
#include "scanner/EdgeDetector.h"

#include <algorithm>
#include <cstdlib>

#include <opencv2/imgproc.hpp>

namespace scanner {

namespace {

// tan(22.5 degrees) in 15-bit fixed point: the sector bounds cv::Canny tells gradient directions by.
constexpr int kTan22 = 13573;

// The sum of nine pixels divided by nine and rounded: what cv::blur's multiply and shift give over the
// whole range of sums.
inline std::uint8_t NinthOf(std::uint16_t sum) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(sum + 4) / 9);
}

}  // namespace

void EdgeDetector::BlurRow(const cv::Mat& grey, int y) {
    // BORDER_REFLECT_101: the row above the first is the second, and so on at every edge.
    const int above = y == 0 ? 1 : y - 1;
    const int below = y == height_ - 1 ? height_ - 2 : y + 1;
    const std::uint8_t* __restrict a = grey.ptr<std::uint8_t>(above);
    const std::uint8_t* __restrict b = grey.ptr<std::uint8_t>(y);
    const std::uint8_t* __restrict c = grey.ptr<std::uint8_t>(below);
    std::uint16_t* __restrict sums = columnSums_.data();
    const int width = width_;
    for (int x = 0; x < width; ++x) sums[x] = static_cast<std::uint16_t>(a[x] + b[x] + c[x]);
    std::uint8_t* __restrict out = blurred_[y % 3].data();
    const int last = width - 1;
    out[0] = NinthOf(static_cast<std::uint16_t>(2 * sums[1] + sums[0]));
    for (int x = 1; x < last; ++x)
        out[x] = NinthOf(static_cast<std::uint16_t>(sums[x - 1] + sums[x] + sums[x + 1]));
    out[last] = NinthOf(static_cast<std::uint16_t>(2 * sums[last - 1] + sums[last]));
}

void EdgeDetector::GradientRow(int y) {
    // Sobel's BORDER_REPLICATE: past an edge the edge row or column again.
    const std::uint8_t* __restrict a = blurred_[std::max(y - 1, 0) % 3].data();
    const std::uint8_t* __restrict b = blurred_[y % 3].data();
    const std::uint8_t* __restrict c = blurred_[std::min(y + 1, height_ - 1) % 3].data();
    std::int16_t* __restrict smoothed = smoothed_.data();
    std::int16_t* __restrict difference = difference_.data();
    const int width = width_;
    for (int x = 0; x < width; ++x) {
        smoothed[x] = static_cast<std::int16_t>(a[x] + 2 * b[x] + c[x]);
        difference[x] = static_cast<std::int16_t>(c[x] - a[x]);
    }
    std::int16_t* __restrict dx = dx_[y % 3].data();
    std::int16_t* __restrict dy = dy_[y % 3].data();
    std::int16_t* __restrict magnitude = magnitude_[y % 3].data() + 1;
    const int last = width - 1;
    const auto at = [&](int x) {
        dx[x] = static_cast<std::int16_t>(smoothed[std::min(x + 1, last)] - smoothed[std::max(x - 1, 0)]);
        dy[x] = static_cast<std::int16_t>(difference[std::max(x - 1, 0)] + 2 * difference[x] +
                                          difference[std::min(x + 1, last)]);
    };
    at(0);
    for (int x = 1; x < last; ++x) {
        dx[x] = static_cast<std::int16_t>(smoothed[x + 1] - smoothed[x - 1]);
        dy[x] = static_cast<std::int16_t>(difference[x - 1] + 2 * difference[x] + difference[x + 1]);
    }
    at(last);
    for (int x = 0; x < width; ++x)
        magnitude[x] = static_cast<std::int16_t>(std::abs(dx[x]) + std::abs(dy[x]));
}

void EdgeDetector::SuppressRow(int y, int low, int high) {
    // Rows outside the image have no gradient.
    const std::int16_t* previous = magnitude_[(y + 2) % 3].data() + 1;
    const std::int16_t* current = magnitude_[y % 3].data() + 1;
    const std::int16_t* next = magnitude_[(y + 1) % 3].data() + 1;
    const std::int16_t* dx = dx_[y % 3].data();
    const std::int16_t* dy = dy_[y % 3].data();
    std::uint8_t* map = map_.data() + (y + 1) * mapStep_ + 1;
    const auto mark = [&](int x) {
        const int m = current[x];
        if (m <= low) return std::uint8_t{1};
        // Only a gradient larger than its two neighbours across the edge's direction is kept.
        const int gx = std::abs(dx[x]);
        const int gy = std::abs(dy[x]) << 15;
        const int tan22 = gx * kTan22;
        bool peak;
        if (gy < tan22) {
            peak = m > current[x - 1] && m >= current[x + 1];
        } else if (gy > tan22 + (gx << 16)) {
            peak = m > previous[x] && m >= next[x];
        } else {
            const int s = (dx[x] ^ dy[x]) < 0 ? -1 : 1;
            peak = m > previous[x - s] && m > next[x + s];
        }
        if (!peak) return std::uint8_t{1};
        if (m <= high) return std::uint8_t{0};
        stack_.push_back(map + x);
        return std::uint8_t{2};
    };
    // Most of a camera picture is smooth: runs with no gradient above low are marked at once.
    constexpr int kRun = 16;
    const int width = width_;
    int x = 0;
    for (; x + kRun <= width; x += kRun) {
        std::int16_t top = 0;
        for (int i = 0; i < kRun; ++i) top = std::max(top, current[x + i]);
        if (top <= low) {
            std::fill_n(map + x, kRun, std::uint8_t{1});
            continue;
        }
        for (int i = 0; i < kRun; ++i) map[x + i] = mark(x + i);
    }
    for (; x < width; ++x) map[x] = mark(x);
}

void EdgeDetector::FollowEdges() {
    const std::ptrdiff_t s = mapStep_;
    const std::ptrdiff_t neighbours[] = {-s - 1, -s, -s + 1, -1, 1, s - 1, s, s + 1};
    while (!stack_.empty()) {
        std::uint8_t* pixel = stack_.back();
        stack_.pop_back();
        for (const std::ptrdiff_t d : neighbours) {
            if (pixel[d] == 0) {
                pixel[d] = 2;
                stack_.push_back(pixel + d);
            }
        }
    }
}

void EdgeDetector::BlurredCanny(const cv::Mat& grey, cv::Mat& edges, int low, int high) {
    CV_Assert(grey.type() == CV_8UC1);
    if (low > high) std::swap(low, high);
    if (grey.rows < 3 || grey.cols < 3) {
        // Borders fold onto themselves there; not worth a path of our own.
        cv::blur(grey, edges, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
        cv::Canny(edges, edges, low, high, 3, false);
        return;
    }
    if (grey.cols != width_ || grey.rows != height_) {
        width_ = grey.cols;
        height_ = grey.rows;
        mapStep_ = width_ + 2;
        columnSums_.assign(static_cast<std::size_t>(width_), 0);
        smoothed_.assign(static_cast<std::size_t>(width_), 0);
        difference_.assign(static_cast<std::size_t>(width_), 0);
        for (int i = 0; i < 3; ++i) {
            blurred_[i].assign(static_cast<std::size_t>(width_), 0);
            dx_[i].assign(static_cast<std::size_t>(width_), 0);
            dy_[i].assign(static_cast<std::size_t>(width_), 0);
            magnitude_[i].assign(static_cast<std::size_t>(width_) + 2, 0);
        }
        // Rows write only inside the border, so the border's 1s stay from call to call.
        map_.assign(static_cast<std::size_t>(mapStep_) * static_cast<std::size_t>(height_ + 2), 1);
    }
    // The row above the first has no gradient.
    std::fill(magnitude_[2].begin(), magnitude_[2].end(), 0);
    stack_.clear();

    BlurRow(grey, 0);
    BlurRow(grey, 1);
    for (int y = 0; y < height_; ++y) {
        GradientRow(y);
        if (y + 2 < height_) BlurRow(grey, y + 2);
        if (y >= 1) SuppressRow(y - 1, low, high);
    }
    // Nor has the row below the last.
    std::fill(magnitude_[height_ % 3].begin(), magnitude_[height_ % 3].end(), 0);
    SuppressRow(height_ - 1, low, high);
    FollowEdges();

    edges.create(height_, width_, CV_8UC1);
    const int width = width_;  // a local bound: the byte stores below could otherwise alias the member
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* __restrict map = map_.data() + (y + 1) * mapStep_ + 1;
        std::uint8_t* __restrict out = edges.ptr<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(-(map[x] >> 1));
    }
}

}  // namespace scanner
