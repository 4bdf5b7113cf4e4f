// SPDX-License-Identifier: MIT
#include "content/assets/AssetBundleObject.h"

#include "content/assets/AssetBundleRestWorker.h"
#include "content/assets/AssetManifest.h"

namespace content {

// Holds one package's manifest data and loading state, and describes, cancels or unloads it. The
// asset lists are read from the loaded package, so they are empty until SetAssetBundle has
// supplied one and again after Unload. The path is the three parts joined as they are, and
// bundlePath must stay declared before bundleName, since name is moved away right after the path
// is built.
AssetBundleObject::AssetBundleObject(std::string baseUrl, std::string s3Folder, std::string name,
                                     engine::packages::Hash128 hash, std::uint32_t crc, std::uint32_t size,
                                     std::string variant)
    : bundlePath(baseUrl + s3Folder + name),
      bundleName(std::move(name)),
      bundleHash(hash),
      bundleCRC(crc),
      bundleSize(size),
      bundleVariant(std::move(variant)) {}

void AssetBundleObject::CancelRestCall() {
    if (assetBundleRest) assetBundleRest->Cancel();
}

// keepAlive is cleared even when nothing is loaded, and a second call is harmless. A running
// request is left alone; CancelRestCall is for that.
void AssetBundleObject::Unload(bool forceRemove) {
    keepAlive = false;
    if (!assetBundle) return;
    assetBundle->Unload(forceRemove);
    assetBundle.reset();
}

std::vector<std::string> AssetBundleObject::GetAvailiableAssetsList() const {
    if (!assetBundle) return {};
    return assetBundle->GetAllAssetNames();
}

std::string AssetBundleObject::GetAvailiableAssets() const {
    std::string out;
    // The separator goes before each name but the first, so "a" and "b" give "a\nb" with no
    // trailing line feed.
    for (const auto& name : GetAvailiableAssetsList()) out += (out.empty() ? "" : "\n") + name;
    return out;
}

std::string AssetBundleObject::GetBundleDetails() const {
    auto flag = [](bool b) { return b ? std::string("True") : std::string("False"); };
    std::string out = "Bundle Name:" + bundleName + "\nBundle Path:" + bundlePath +
                      "\nBundle Size:" + MebibytesText(bundleSize) +
                      " mb\nBundle CRC:" + std::to_string(bundleCRC) +
                      "\nBundle isLoading:" + flag(isLoading) + "\nBundle keepAlive:" + flag(keepAlive) +
                      "\nBundle bundleHash:" + bundleHash.ToString() + "\nAvailiable Assets:\n";
    out += assetBundle ? GetAvailiableAssets() : std::string("Asset bundle is not loaded");
    return out;
}

}  // namespace content
