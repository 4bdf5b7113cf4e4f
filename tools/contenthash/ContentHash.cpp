// SPDX-License-Identifier: MIT
#include "tools/contenthash/ContentHash.h"

#include <stdexcept>

#include "catalogue/manager/CardIdentifier.h"
#include "engine/log/Log.h"
#include "engine/packages/Asset.h"
#include "scanner/HashMatcher.h"

namespace contenthash {

cv::Mat DecodeToRgba(const std::string& encoded) {
    const engine::packages::Texture2D texture("image", encoded);
    if (texture.width() == 0) return {};
    auto pixels = texture.rgbaTopDown();
    return cv::Mat(texture.height(), texture.width(), CV_8UC4, pixels.data()).clone();
}

std::vector<LabelledImage> CardImagesFromPackages(const std::vector<contentpack::PackageSpec>& packages) {
    std::vector<LabelledImage> out;
    for (const auto& package : packages) {
        if (package.assets.size() != 1 || package.assets[0].name != package.name) continue;
        if (package.name.starts_with("thumbs_") || package.name.starts_with("db_")) continue;
        const auto& type = package.assets[0].type;
        if (type != "Sprite" && type != "Texture2D") continue;
        try {
            catalogue::CardIdentifier key(package.name);
        } catch (const std::invalid_argument&) {
            continue;
        }
        cv::Mat rgba = DecodeToRgba(package.assets[0].bytes);
        if (rgba.empty()) {
            engine::Debug::LogWarning("Card image " + package.name +
                                      " does not decode; left out of the hashes");
            continue;
        }
        out.push_back({package.name, std::move(rgba)});
    }
    return out;
}

scanner::HashSaveFile BuildHashTable(const std::vector<LabelledImage>& images) {
    std::vector<std::string> labels;
    std::vector<cv::Mat> full, illustration;
    std::vector<scanner::DHash::Hash> d;
    for (const auto& image : images) {
        const auto hashes = scanner::HashMatcher::ComputeCardHashes(image.rgba.clone());
        labels.push_back(image.label);
        full.push_back(hashes.fullCard);
        illustration.push_back(hashes.illustration);
        d.push_back(hashes.illustrationD);
    }
    return scanner::HashSaveFile(std::move(labels), full, illustration, std::move(d));
}

contentpack::PackageSpec HashesPackage(const scanner::HashSaveFile& table) {
    const auto bytes = table.Serialise();
    return {"hashes", "", {contentpack::TextAssetEntry("hashes", std::string(bytes.begin(), bytes.end()))}};
}

contentpack::PackageSpec HashesPackageFor(const std::vector<contentpack::PackageSpec>& packages) {
    return HashesPackage(BuildHashTable(CardImagesFromPackages(packages)));
}

}  // namespace contenthash
