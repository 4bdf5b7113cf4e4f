// SPDX-License-Identifier: MIT
#include "tools/contentpack/ContentPack.h"

#include <opencv2/imgcodecs.hpp>

#include "engine/files/FileIO.h"
#include "engine/packages/Asset.h"
#include "engine/packages/PackageChecks.h"
#include "engine/packages/PackageNames.h"

namespace contentpack {

namespace packages = engine::packages;

// The bytes are moved into the entry unread, so the extension must fit their real format; passing
// JPEG data with the default of TextureEntry would still name the file ".png".
packages::PackageEntry TextAssetEntry(const std::string& name, std::string bytes,
                                      const std::string& extension) {
    return {name, packages::TextAsset::kTypeName, name + extension, std::move(bytes)};
}

packages::PackageEntry TextureEntry(const std::string& name, std::string encodedImage,
                                    const std::string& extension) {
    return {name, packages::Texture2D::kTypeName, name + extension, std::move(encodedImage)};
}

packages::PackageEntry SpriteEntry(const std::string& name, std::string encodedImage,
                                   const std::string& extension) {
    return {name, packages::Sprite::kTypeName, name + extension, std::move(encodedImage)};
}

packages::PackageEntry AudioClipEntry(const std::string& name, std::string data,
                                      const std::string& extension) {
    return {name, packages::AudioClip::kTypeName, name + extension, std::move(data)};
}

// Takes the type name from the caller, as data assets have no single type; the form is fixed to
// JSON.
packages::PackageEntry DataAssetEntry(const std::string& name, const std::string& typeName,
                                      std::string json) {
    return {name, typeName, name + ".json", std::move(json)};
}

// Checks both names before the archive is written, so a bad spec fails without producing bytes.
BuiltPackage BuildPackage(const PackageSpec& spec) {
    if (!packages::IsValidPackageName(spec.name))
        throw packages::PackageError("The package name \"" + spec.name + "\" is not a plain lower-case name");
    if (!packages::IsValidPackageFolder(spec.folder))
        throw packages::PackageError("The package folder \"" + spec.folder +
                                     "\" is not a plain relative folder");
    return {spec.name, spec.folder, packages::PackageArchive::Write(spec.assets)};
}

content::ManifestEntryData ManifestEntryFor(const BuiltPackage& package) {
    content::ManifestEntryData entry;
    // Plain joining, which is why a folder must end in "/" or be empty.
    entry.filePath = package.folder + package.name;
    entry.s3Folder = package.folder;
    entry.assetName = package.name;
    entry.crc = packages::Crc32(package.bytes);
    entry.hash = packages::Md5Hex(package.bytes);
    entry.size = static_cast<std::uint32_t>(package.bytes.size());
    // Only a name that ends in "_astc" is a variant: in "sample_variant_astc" the match is at 14,
    // and 14 + 5 equals the length 19. With "_astc" in the middle the sum falls short and variant
    // stays unset.
    const auto suffix = package.name.rfind("_astc");
    if (suffix != std::string::npos && suffix + 5 == package.name.size()) entry.variant = "astc";
    return entry;
}

std::vector<std::uint8_t> BuildManifest(const std::vector<BuiltPackage>& packages, const ManifestInfo& info) {
    // The date comes from the caller, not from the clock, so building does not add a time of its
    // own.
    content::AssetManifestData manifest{info.buildVersion, info.creationDate, info.appVersion, {}};
    for (const auto& p : packages) manifest.assetList.push_back(ManifestEntryFor(p));
    return content::WriteAssetManifest(manifest);
}

std::string WriteContentTree(const std::filesystem::path& root, const std::vector<BuiltPackage>& packages,
                             const ManifestInfo& info) {
    // Packages go first and the manifest last, so a failed package write returns before a manifest
    // naming it is written.
    for (const auto& p : packages) {
        if (auto written = engine::FileIO::WriteAtomic(root / p.folder / p.name, p.bytes); !written)
            return written.error();
    }
    const auto manifest = BuildManifest(packages, info);
    auto written = engine::FileIO::WriteAtomic(
        root / "manifestBin",
        std::string_view(reinterpret_cast<const char*>(manifest.data()), manifest.size()));
    return written.error();
}

// Both packages hold a texture of the same name; only the package name and the colour differ.
std::vector<PackageSpec> SampleVariantPair(const std::string& name, int size) {
    auto picture = [size](const cv::Scalar& bgr) {
        cv::Mat image(size, size, CV_8UC3, bgr);
        std::vector<uchar> png;
        cv::imencode(".png", image, png);
        return std::string(png.begin(), png.end());
    };
    // OpenCV orders colours blue, green, red, so {0, 0, 255} is red and {255, 0, 0} is blue.
    return {{name, "", {TextureEntry(name, picture({0, 0, 255}))}},
            {name + "_astc", "", {TextureEntry(name, picture({255, 0, 0}))}}};
}

}  // namespace contentpack
