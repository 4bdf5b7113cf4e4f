// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/resources/SettingsAsset.h"

namespace content {

// The built-in settings of the web configuration's address ("ConfigSetup" in the resources).
class ConfigSetup : public engine::SettingsAsset {
  public:
    enum class PlatformOverride { NONE = 0, iphoneplayer = 1, android = 2 };

    // The parts of the address that come from the build settings.
    struct BuildParts {
        std::string contentPath;
        std::string abbreviation;
        std::string envName;
        std::string appDisplayVersion;
        std::string appDisplayName;
    };

    static constexpr const char* kResourceName = "ConfigSetup";

    // None (with an error logged) when the resources hold no such asset.
    static std::shared_ptr<ConfigSetup> instance();

    // The build settings in force: the active server environment and the app's versions.
    static BuildParts ActiveBuildParts();

    // The configuration's address for the active server environment and the app's display version.
    std::string GetConfigPath(bool fromFilesystem) const;
    // The same from given build settings; logs the version it settled on.
    std::string GetConfigPath(bool fromFilesystem, const BuildParts& build) const;
    // The version part of the address: versionOverride without blanks, else the display version.
    std::string ConfigVersion(const std::string& appDisplayVersion) const;
    bool useLocalFilePath() const { return false; }

    PlatformOverride platformOverride = PlatformOverride::NONE;
    std::string versionOverride;
    bool useConfigService = false;
    bool _useLocalFilePath = false;
    std::string clientTypeAccessKey;

  protected:
    void ReadFields(const Json& json) override;
    void WriteFields(Json& json) const override;
};

}  // namespace content
