// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/assets/AssetManifestFile.h"

namespace content {

// The content manifest: every package with its folder, version hash, crc and size.
class AssetManifest {
  public:
    using ManifestEntry = ManifestEntryData;

    AssetManifest() = default;
    AssetManifest(std::string appVersion, std::string buildVersion);
    // Reads the manifest file; throws engine::nrbf::NrbfError on damaged bytes.
    explicit AssetManifest(std::span<const std::uint8_t> bytes);

    std::vector<std::uint8_t> ExportToBinary() const;
    std::string ExportToString() const;
    // Gzip of the manifest as JSON text, and back; ImportCompressed throws std::runtime_error on bad bytes.
    std::vector<std::uint8_t> ExportToCompressed() const;
    static AssetManifest ImportCompressed(std::span<const std::uint8_t> bytes);

    std::string creationDate;
    std::string appVersion;
    std::vector<ManifestEntry> assetList;
    std::string buildVersion = "0";
};

// Bytes in MiB the way the debug texts show them.
std::string MebibytesText(std::uint32_t bytes);

}  // namespace content
