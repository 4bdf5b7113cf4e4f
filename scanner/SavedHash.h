// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include <opencv2/core.hpp>

namespace scanner {

// One stored hash.
class SavedHash {
  public:
    SavedHash(cv::Mat hashMat, bool managed);

    void Dispose();
    // Writes the raw hash bytes to {dataFolder}/{subfolder}/{filename}.bytes.
    void Save(const std::filesystem::path& dataFolder, const std::string& subfolder,
              const std::string& filename) const;
    // Throws std::runtime_error when the file does not read, std::invalid_argument unless it holds 8 bytes.
    static SavedHash Load(const std::filesystem::path& path);

    cv::Mat HashMat;
    bool IsManaged = false;
};

}  // namespace scanner
