// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/build/UDateTime.h"
#include "engine/resources/SettingsAsset.h"

namespace content {

// The content manager's built-in settings ("AssetBundleSettings" in the resources).
class AssetBundleSettings : public engine::SettingsAsset {
  public:
    static constexpr const char* kResourceName = "AssetBundleSettings";

    enum class LoadMethod {
        AssetBundlesOnly = 0,
        AssetBundlesThenResources = 1,
        ResourcesOnly = 2,
        ResourcesThenAssetBundles = 3
    };

    struct localBundleInfo {
        // "{}" stands for the language tag.
        std::string bundleID;
    };

    struct ReleaseGroupInfo {
        ::UDateTime releaseDate;
        std::vector<std::string> addedAssets;
    };

    // Loaded from the resources on first use; without the asset, defaults (no message).
    static std::shared_ptr<AssetBundleSettings> instance();
    // Tests put their own settings in place; none goes back to the resources.
    static void SetInstance(std::shared_ptr<AssetBundleSettings> settings);

    // Parsed once from releaseGroupsJson ({"releases": [{"releaseDateUTC", "assetBundles"}]}).
    const std::vector<ReleaseGroupInfo>& releaseGroups();

    // The name of a built-in text resource holding the release groups; empty for none.
    std::string releaseGroupsJson;
    LoadMethod loadMethod = LoadMethod::AssetBundlesThenResources;
    std::string webAssetBundleURL;
    enum class AssetBundleLogLevel {
        None = 0,
        Verbose = 1,
        Warning = 2,
        Error = 3
    } logLevel = AssetBundleLogLevel::Error;
    std::vector<localBundleInfo> localBundles;

  protected:
    void ReadFields(const Json& json) override;
    void WriteFields(Json& json) const override;

  private:
    std::optional<std::vector<ReleaseGroupInfo>> releaseGroups_;
};

using AssetBundleLogLevel = AssetBundleSettings::AssetBundleLogLevel;

const char* ToString(AssetBundleSettings::LoadMethod method);
const char* ToString(AssetBundleLogLevel level);

}  // namespace content
