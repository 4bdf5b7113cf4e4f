// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/assets/AssetManifestFile.h"
#include "engine/packages/PackageArchive.h"

namespace contentpack {

// A package to write: its name and server folder ("" or segments each ending in "/") and its assets.
struct PackageSpec {
    std::string name;
    std::string folder;
    std::vector<engine::packages::PackageEntry> assets;
};

struct BuiltPackage {
    std::string name;
    std::string folder;
    std::string bytes;
};

struct ManifestInfo {
    std::string buildVersion = "1";
    std::string creationDate;
    std::string appVersion;
};

// Assets of each kind; the file inside the archive is the name with an extension that says its form.
engine::packages::PackageEntry TextAssetEntry(const std::string& name, std::string bytes,
                                              const std::string& extension = ".bytes");
engine::packages::PackageEntry TextureEntry(const std::string& name, std::string encodedImage,
                                            const std::string& extension = ".png");
engine::packages::PackageEntry SpriteEntry(const std::string& name, std::string encodedImage,
                                           const std::string& extension = ".png");
engine::packages::PackageEntry AudioClipEntry(const std::string& name, std::string data,
                                              const std::string& extension = ".wav");
engine::packages::PackageEntry DataAssetEntry(const std::string& name, const std::string& typeName,
                                              std::string json);

// The archive bytes. Throws engine::packages::PackageError on a name or folder the app would refuse.
BuiltPackage BuildPackage(const PackageSpec& spec);
// The manifest entry of a written package: hash = MD5 and crc = CRC-32 of its bytes.
content::ManifestEntryData ManifestEntryFor(const BuiltPackage& package);
// "manifestBin" for the packages, in their order.
std::vector<std::uint8_t> BuildManifest(const std::vector<BuiltPackage>& packages, const ManifestInfo& info);
// Writes each package to root/folder/name and the manifest to root/manifestBin; returns the error text,
// empty on success.
std::string WriteContentTree(const std::filesystem::path& root, const std::vector<BuiltPackage>& packages,
                             const ManifestInfo& info);

// A package `name` and its "_astc" variant, each with one texture `name` of a different colour (red for
// the plain one, blue for the variant), so that a test or a run can tell which one was loaded.
std::vector<PackageSpec> SampleVariantPair(const std::string& name = "sample_variant", int size = 8);

}  // namespace contentpack
