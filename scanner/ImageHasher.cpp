// SPDX-License-Identifier: MIT
#include "scanner/ImageHasher.h"

#include <stdexcept>

#include <opencv2/imgproc.hpp>

#include "engine/log/Log.h"
#include "scanner/SavedHash.h"

namespace scanner {

// Turns image regions into perceptual hashes, measures how far apart two hashes are, and converts
// them between matrices and plain bytes for storage. Computing and comparing share one hash object
// per thread, created on that thread's first call, so the reference returned here must stay on the
// thread that asked for it.
cv::img_hash::ImgHashBase& ImageHasher::hashMethod() {
    thread_local cv::Ptr<cv::img_hash::PHash> method = cv::img_hash::PHash::create();
    return *method;
}

cv::Mat ImageHasher::ComputeHash(cv::Mat& texMat, bool blur) {
    // The border is mirrored without repeating the edge pixel. Hashing the same matrix twice with
    // blur on blurs it twice.
    if (blur) cv::blur(texMat, texMat, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
    cv::Mat hash;
    hashMethod().compute(texMat, hash);
    return hash;
}

double ImageHasher::CompareHash(const cv::Mat& hashA, const cv::Mat& hashB) {
    return hashMethod().compare(hashA, hashB);
}

cv::Mat ImageHasher::BytesToHashMat(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != 8) {
        throw std::invalid_argument("a hash has " + std::to_string(bytes.size()) + " bytes, not 8");
    }
    cv::Mat mat(1, 8, CV_8UC1);
    std::copy(bytes.begin(), bytes.end(), mat.ptr<std::uint8_t>());
    return mat;
}

SavedHash ImageHasher::BytesToSavedHash(std::span<const std::uint8_t> bytes) {
    return SavedHash(BytesToHashMat(bytes), false);
}

void ImageHasher::ReleaseMarshalledMat(cv::Mat& unmanagedMat) {
    unmanagedMat.release();
}

std::vector<std::uint8_t> ImageHasher::HashMatToBytes(const cv::Mat& hashResult) {
    engine::Debug::Log("HashW, HashH: (" + std::to_string(hashResult.rows) + ", " +
                       std::to_string(hashResult.cols) +
                       ")\nHashDepthType:" + cv::depthToString(hashResult.depth()) +
                       "\nHashChannels:" + std::to_string(hashResult.channels()));
    // A pointer to row 0 reaches the later rows only when the matrix has no gaps between rows;
    // clone packs them.
    const cv::Mat bytes = hashResult.isContinuous() ? hashResult : hashResult.clone();
    const auto* data = bytes.ptr<std::uint8_t>();
    // One byte is counted per element, which fits a single-channel 8-bit matrix: 1 x 8 gives 8
    // bytes.
    return {data, data + static_cast<std::size_t>(bytes.rows) * static_cast<std::size_t>(bytes.cols)};
}

}  // namespace scanner
