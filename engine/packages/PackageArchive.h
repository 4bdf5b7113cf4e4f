// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::packages {

class PackageError : public std::runtime_error {
  public:
    explicit PackageError(const std::string& message) : std::runtime_error(message) {}
};

// One asset of a package: its lower-case name, its type ("TextAsset", "Texture2D", "Sprite", "AudioClip"
// or a data asset type) and the archive file holding it.
struct PackageEntry {
    std::string name;
    std::string type;
    std::string file;
    std::string bytes;
};

// A content package: a zip archive whose "package.json" lists the assets
// ({"assets": [{"name": ..., "type": ..., "file": ...}, ...]}).
class PackageArchive {
  public:
    static constexpr const char* kIndexFile = "package.json";
    // Bounds against archives that inflate without end.
    static constexpr std::uint64_t kMaxEntryBytes = 512ull << 20;
    static constexpr std::uint64_t kMaxTotalBytes = 1ull << 30;

    // Throws PackageError naming what is wrong: not a zip, no or damaged index, a listed file missing,
    // two assets of one name, a file that fails its CRC.
    static PackageArchive Read(std::string_view zipBytes);
    // The archive bytes; the same entries always give the same bytes. Throws PackageError.
    static std::string Write(const std::vector<PackageEntry>& entries);

    const std::vector<PackageEntry>& entries() const { return entries_; }
    std::vector<PackageEntry>& entries() { return entries_; }

  private:
    std::vector<PackageEntry> entries_;
};

}  // namespace engine::packages
