// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/packages/AssetBundle.h"
#include "engine/packages/Hash128.h"

namespace content {

class AssetBundleRestWorker;

// One known package of the manifest, with its loading state; the registry and the loaded map share it.
class AssetBundleObject {
  public:
    AssetBundleObject(std::string baseUrl, std::string s3Folder, std::string name,
                      engine::packages::Hash128 hash, std::uint32_t crc, std::uint32_t size,
                      std::string variant);

    const std::string& GetAssetBundleURL() const { return bundlePath; }
    const std::shared_ptr<engine::packages::AssetBundle>& GetAssetBundle() const { return assetBundle; }
    void SetAssetBundle(std::shared_ptr<engine::packages::AssetBundle> bundle) {
        assetBundle = std::move(bundle);
    }
    void CancelRestCall();
    // Clears keepAlive; a loaded package is unloaded (with its objects when forceRemove) and forgotten.
    void Unload(bool forceRemove);
    // The loaded package's asset names joined by line feeds; empty when not loaded.
    std::string GetAvailiableAssets() const;
    std::vector<std::string> GetAvailiableAssetsList() const;
    std::string GetBundleDetails() const;

    std::string bundlePath;
    std::string bundleName;
    engine::packages::Hash128 bundleHash;
    std::uint32_t bundleCRC = 0;
    std::uint32_t bundleSize = 0;
    std::string bundleVariant;
    bool isLoading = false;
    bool keepAlive = false;
    std::shared_ptr<engine::packages::AssetBundle> assetBundle;
    std::shared_ptr<AssetBundleRestWorker> assetBundleRest;
};

}  // namespace content
