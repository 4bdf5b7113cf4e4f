// SPDX-License-Identifier: MIT
#include "scanner/DHash.h"

#include <bit>
#include <stdexcept>

#include <opencv2/imgproc.hpp>

namespace scanner {

// Reduces an image to eight bytes, one per thumbnail row, and measures how far apart two hashes
// are by counting differing bits. Compute leaves its thumbnail in readableMatrix, where
// GetHashedBitFromReadableMatrix reads it; before the first Compute it is all zero and each bit
// reads false.
DHash::DHash() : readableMatrix(kRows, kCols, CV_8UC1, cv::Scalar(0)) {}

DHash::Hash DHash::Compute(const cv::Mat& img) {
    // A fourth channel is ignored.
    cv::cvtColor(img, grey_, cv::COLOR_RGB2GRAY);
    cv::resize(grey_, grey_, cv::Size(kCols, kRows), 0, 0, cv::INTER_LINEAR);
    grey_.copyTo(readableMatrix);
    Hash hash{};
    // Each row's bits compare its neighbouring columns.
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kCols - 1; ++x) {
            // Column x sets bit x when the right neighbour is strictly brighter: 10, 20, 20 sets
            // bit 0 and leaves bit 1 clear.
            if (GetHashedBitFromReadableMatrix(x, y)) hash[static_cast<std::size_t>(y)] |= 1U << x;
        }
    }
    return hash;
}

bool DHash::GetHashedBitFromReadableMatrix(int targetX, int targetY) const {
    return readableMatrix.at<std::uint8_t>(targetY, targetX) <
           readableMatrix.at<std::uint8_t>(targetY, targetX + 1);
}

int DHash::Compare(std::span<const std::uint8_t> hashOne, std::span<const std::uint8_t> hashTwo) {
    if (hashTwo.size() < hashOne.size())
        throw std::out_of_range("Index was outside the bounds of the array.");
    int total = 0;
    for (std::size_t i = 0; i < hashOne.size(); ++i) total += GetHammingDistance(hashOne[i], hashTwo[i]);
    return total;
}

int DHash::GetHammingDistance(std::uint8_t a, std::uint8_t b) {
    // XOR leaves a 1 where the bits differ: 1100 and 1010 give 0110, a distance of 2.
    return CountSetBits(a ^ b);
}

int DHash::CountSetBits(std::uint8_t b) {
    return std::popcount(b);
}

}  // namespace scanner
