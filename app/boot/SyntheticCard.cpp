// SPDX-License-Identifier: MIT
#include "app/boot/SyntheticCard.h"

#include <cstring>

#include "content/assets/AssetBundleManager.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"

namespace app {
namespace {

// Keeps one lower-case card key for the whole process and supplies that card's picture from its
// image package. SetSyntheticCardKey has to run before SyntheticCardLoader starts, since Start
// reads the key once and does nothing if it is empty. SyntheticCardPicture never loads a package
// itself, so it gives an empty picture until the loader is done.
std::string& Key() {
    static std::string key;
    return key;
}

}  // namespace

void SetSyntheticCardKey(std::string cardKey) {
    Key() = engine::AsciiLower(cardKey);
}

const std::string& SyntheticCardKey() {
    return Key();
}

cv::Mat SyntheticCardPicture(const std::string& cardKey) {
    auto* bundles = content::AssetBundleManager::instance();
    const std::string name = engine::AsciiLower(cardKey);
    if (!bundles || !bundles->IsAssetBundleLoaded(name)) return {};
    auto texture = bundles->LoadAssetFromAssetBundle<engine::packages::Texture2D>(name, name, "");
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {};
    const std::vector<std::uint8_t> rgba = texture->rgbaTopDown();
    cv::Mat picture(texture->height(), texture->width(), CV_8UC4);
    // Four bytes a pixel: a 100 by 50 picture takes 20,000. The smaller size bounds the copy, so
    // it stays inside both buffers.
    std::memcpy(picture.data, rgba.data(), std::min(rgba.size(), picture.total() * 4));
    return picture;
}

void SyntheticCardLoader::Start() {
    if (!Key().empty()) StartRoutine(Load(Key()));
}

engine::Routine SyntheticCardLoader::Load(std::string cardKey) {
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) co_return;
    // Kept: the scan result unloads the card's package when it closes, and the camera needs it again
    // each time it starts.
    co_await bundles->LoadAssetBundle(cardKey, 0, {}, true);
    // Fetched again because the manager may have gone during the wait.
    if (auto* manager = content::AssetBundleManager::instance();
        manager && !manager->IsAssetBundleLoaded(cardKey))
        engine::Debug::LogError("The synthetic camera's card " + cardKey + " is not in the content");
}

}  // namespace app
