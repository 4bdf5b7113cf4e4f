// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "scanner/DHash.h"
#include "scanner/SavedHash.h"

namespace scanner {

class HashTableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The hash table: labels and three hashes per entry, parallel arrays.
class HashSaveFile {
  public:
    HashSaveFile() = default;
    // A table for writing from computed hashes.
    HashSaveFile(std::vector<std::string> inputLabels, const std::vector<cv::Mat>& FullCardPHashes,
                 const std::vector<cv::Mat>& IllustrationPHashes,
                 std::vector<DHash::Hash> IllustrationDHashes);

    // Throws HashTableError on bytes that are not a hash table, arrays of unequal length or a hash
    // that is not 8 bytes long, so that nothing reads past a stored hash.
    static HashSaveFile Load(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> Serialise() const;

    std::vector<SavedHash> GetFullImagePHashMats() const;
    std::vector<SavedHash> GetIllustrationPHashMats() const;
    void LogInfo() const;

    std::vector<std::string> labels;
    std::vector<std::vector<std::uint8_t>> fullCardPHashes;
    std::vector<std::vector<std::uint8_t>> illustrationPHashes;
    std::vector<std::vector<std::uint8_t>> illustrationDHashes;
};

}  // namespace scanner
