// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <opencv2/core.hpp>

namespace scanner {

// Difference hash: one bit per neighbour pair of a 9 x 8 grey thumbnail. Not shared between threads.
class DHash {
  public:
    using Hash = std::array<std::uint8_t, 8>;
    // The grey picture is shrunk to this many columns and rows.
    static constexpr int kCols = 9;
    static constexpr int kRows = 8;

    DHash();

    Hash Compute(const cv::Mat& img);
    bool GetHashedBitFromReadableMatrix(int targetX, int targetY) const;

    // Counts over the length of hashOne; throws std::out_of_range when hashTwo is shorter.
    static int Compare(std::span<const std::uint8_t> hashOne, std::span<const std::uint8_t> hashTwo);
    static int GetHammingDistance(std::uint8_t a, std::uint8_t b);
    static int CountSetBits(std::uint8_t b);

  private:
    cv::Mat readableMatrix;
    cv::Mat grey_;
};

}  // namespace scanner
