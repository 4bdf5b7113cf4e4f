// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/img_hash.hpp>

namespace scanner {

class SavedHash;

// pHash of card regions. The hash object keeps working buffers, so each thread has its own.
class ImageHasher {
  public:
    static cv::img_hash::ImgHashBase& hashMethod();

    // blur true blurs texMat in place first.
    static cv::Mat ComputeHash(cv::Mat& texMat, bool blur);
    // Differing bits, 0 to 64.
    static double CompareHash(const cv::Mat& hashA, const cv::Mat& hashB);
    // A 1 x 8 byte matrix over a copy of bytes; throws std::invalid_argument unless there are 8.
    static cv::Mat BytesToHashMat(std::span<const std::uint8_t> bytes);
    static SavedHash BytesToSavedHash(std::span<const std::uint8_t> bytes);
    static void ReleaseMarshalledMat(cv::Mat& unmanagedMat);
    static std::vector<std::uint8_t> HashMatToBytes(const cv::Mat& hashResult);
};

}  // namespace scanner
