// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The library the content tools' manifest classes belong to.
inline constexpr const char* kContentToolsLibrary =
    "ContentTools, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kManifestEntryClass = "AssetManifest+ManifestEntry";

// One package of the content manifest; a null text in a stream reads as "".
struct ManifestEntryData {
    std::string filePath;
    std::string s3Folder;
    std::string assetName;
    std::uint32_t crc = 0;
    std::string hash;
    std::string variant;
    std::uint32_t size = 0;

    bool operator==(const ManifestEntryData&) const = default;
};

struct AssetManifestData {
    std::string buildVersion;
    std::string creationDate;
    std::string appVersion;
    std::vector<ManifestEntryData> assetList;

    bool operator==(const AssetManifestData&) const = default;
};

// Four streams one after another: the three texts, then the array of entries.
std::vector<std::uint8_t> WriteAssetManifest(const AssetManifestData& manifest,
                                             std::string_view libraryName = kContentToolsLibrary);

// Throws engine::nrbf::NrbfError on damaged or foreign bytes; null entries of the array describe no package
// and are left out.
AssetManifestData ReadAssetManifest(std::span<const std::uint8_t> bytes);

}  // namespace content
