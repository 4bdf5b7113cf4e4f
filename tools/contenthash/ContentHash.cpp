// SPDX-License-Identifier: MIT
#include "tools/contenthash/ContentHash.h"

#include <stdexcept>

#include "catalogue/manager/CardIdentifier.h"
#include "engine/log/Log.h"
#include "engine/packages/Asset.h"
#include "scanner/HashMatcher.h"

namespace contenthash {

// Collects card pictures from package specs and turns them into a table of hashes, packed as a
// text asset. HashesPackageFor runs the whole path: it gathers full images or thumbnails, has
// BuildHashTable hash them, and lets HashesPackage serialise the result. Pictures are decoded on
// the way in, and an empty matrix stands for one that does not decode.
cv::Mat DecodeToRgba(const std::string& encoded) {
    const engine::packages::Texture2D texture("image", encoded);
    if (texture.width() == 0) return {};
    auto pixels = texture.rgbaTopDown();
    // The matrix built on pixels.data() only borrows the vector's memory, which is freed on
    // return, so the clone is needed to give the caller its own pixels.
    return cv::Mat(texture.height(), texture.width(), CV_8UC4, pixels.data()).clone();
}

namespace {

// Validity is tested by constructing the identifier; only invalid_argument means "not a card key",
// and other exceptions pass through.
bool IsCardKey(const std::string& name) {
    try {
        catalogue::CardIdentifier key(name);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

bool IsPicture(const engine::packages::PackageEntry& asset) {
    return asset.type == "Sprite" || asset.type == "Texture2D";
}

// Adds the picture under its card key, unless it does not decode.
void AddDecoded(std::vector<LabelledImage>& out, const std::string& label, const std::string& bytes) {
    cv::Mat rgba = DecodeToRgba(bytes);
    if (rgba.empty()) {
        engine::Debug::LogWarning("Card image " + label + " does not decode; left out of the hashes");
        return;
    }
    out.push_back({label, std::move(rgba)});
}

}  // namespace

std::vector<LabelledImage> CardImagesFromPackages(const std::vector<contentpack::PackageSpec>& packages) {
    std::vector<LabelledImage> out;
    for (const auto& package : packages) {
        // The size test comes first, so assets[0] exists wherever it is read below.
        if (package.assets.size() != 1 || package.assets[0].name != package.name) continue;
        if (package.name.starts_with("thumbs_") || package.name.starts_with("db_")) continue;
        if (!IsPicture(package.assets[0]) || !IsCardKey(package.name)) continue;
        AddDecoded(out, package.name, package.assets[0].bytes);
    }
    return out;
}

std::vector<LabelledImage> ThumbnailImagesFromPackages(const std::vector<contentpack::PackageSpec>& packages,
                                                       const std::string& lang) {
    std::vector<LabelledImage> out;
    // For "en" the suffix is "_en", so "thumbs_x_en" is taken and "thumbs_x_fr" is not.
    const std::string suffix = "_" + lang;
    for (const auto& package : packages) {
        if (!package.name.starts_with("thumbs_") || !package.name.ends_with(suffix)) continue;
        for (const auto& asset : package.assets)
            if (IsPicture(asset) && IsCardKey(asset.name)) AddDecoded(out, asset.name, asset.bytes);
    }
    return out;
}

// The four vectors grow together, so the same index in each belongs to the same image.
scanner::HashSaveFile BuildHashTable(const std::vector<LabelledImage>& images) {
    std::vector<std::string> labels;
    std::vector<cv::Mat> full, illustration;
    std::vector<scanner::DHash::Hash> d;
    for (const auto& image : images) {
        // Copying a cv::Mat shares its pixels, so the clone keeps the hashing from altering the
        // caller's image.
        const auto hashes = scanner::HashMatcher::ComputeCardHashes(image.rgba.clone());
        labels.push_back(image.label);
        full.push_back(hashes.fullCard);
        illustration.push_back(hashes.illustration);
        d.push_back(hashes.illustrationD);
    }
    return scanner::HashSaveFile(std::move(labels), full, illustration, std::move(d));
}

contentpack::PackageSpec HashesPackage(const scanner::HashSaveFile& table) {
    // The string is built from a byte range, so zero bytes inside the table do not cut it short.
    const auto bytes = table.Serialise();
    return {"hashes", "", {contentpack::TextAssetEntry("hashes", std::string(bytes.begin(), bytes.end()))}};
}

contentpack::PackageSpec HashesPackageFor(const std::vector<contentpack::PackageSpec>& packages) {
    auto images = CardImagesFromPackages(packages);
    // The fallback is all or nothing: a single full image is enough to keep thumbnails out. With
    // neither kind present the table is built from no images.
    if (images.empty()) images = ThumbnailImagesFromPackages(packages, "en");
    return HashesPackage(BuildHashTable(images));
}

}  // namespace contenthash
