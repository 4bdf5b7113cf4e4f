// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/build/BuildEnv.h"
#include "core/build/BuildStep.h"
#include "core/build/ServerEnv.h"
#include "core/collections/ReorderableDictionary.h"
#include "core/collections/ReorderableList.h"
#include "engine/resources/SettingsAsset.h"

namespace Oxel::Build {

// What a build is: versions, development flag, copyright line and the server environments, one of them
// in force. Loaded once from the built-in settings asset "GameVersion".
class GameVersionInfo : public engine::SettingsAsset {
  public:
    static constexpr const char* kResourceName = "GameVersion";
    static constexpr const char* DEFAULT_BUILD_DESCRIPTOR_TEXT = "none";
    static constexpr const char* DEFAULT_COPYRIGHT_TEXT = "\u00a9 Oxel. All rights reserved.";
    // The preference that, when set to a listed name, picks the environment.
    static constexpr const char* kActiveServerEnvKey = "activeServerEnv";
    static constexpr const char* kDeviceIdentifierKey = "GameVersionInfo:Identifier";

    struct ServerEnvEndpointMapKvp
        : Collections::Reorderable::BaseReorderableKeyValuePair<std::string, ServerEnv> {};
    // The environments by name; a name stored twice is replaced by a new GUID when the asset loads.
    class ServerEnvEndpointMap final
        : public Collections::Reorderable::ReorderableDictionary<std::string, ServerEnv,
                                                                 ServerEnvEndpointMapKvp> {
      public:
        using Kvp = ServerEnvEndpointMapKvp;

      protected:
        std::string GetUniqueKey(const std::string&) override { return GetUniqueKeyString(); }
    };
    class BuildStepsList final
        : public Collections::Reorderable::ReorderableList<std::shared_ptr<BuildStep>> {};

    // The asset; none (with the error logged) while the resource cannot be loaded, tried again on every use.
    static std::shared_ptr<GameVersionInfo> instance();

    std::string toolsPath = "/../tools";
    std::string appDisplayName;
    std::string _companyIdentifier;
    std::string bundleProductName = "product";
    bool DevelopmentBuild = false;
    std::string iosBuildProvisionName;
    std::string appAssetBundleVersion = "0";
    std::string appDisplayVersion = "0";
    std::string appBuildInfo;
    std::string appChangeVersion;
    std::string appPatcherVersion = "0";
    std::string buildDate;
    std::string appWaterMarkText;
    bool checkASTC = false;
    bool supportsASTC = false;
    std::shared_ptr<BuildEnv> buildEnv;
    std::string buildUserName;
    std::string copyrightText = DEFAULT_COPYRIGHT_TEXT;
    std::optional<ServerEnv> _overrideServerEnv;
    std::optional<ServerEnv> _liveServerEnv;
    std::optional<ServerEnv> _activeServerEnv;
    std::string KEY_ACTIVE_REGION = "GameVersionInfo.ActiveRegion";
    std::string _activeRegion;
    BuildStepsList _buildSteps;
    bool restoreEditorSettingsAfterBuild = false;
    std::string defaultServerEnvName;
    ServerEnvEndpointMap serverEnvMap;

    // The environment in force: a valid override, else the one the preference names, else the default
    // entry while the asset's own is unnamed, else the asset's own (possibly none).
    std::optional<ServerEnv> activeServerEnv() const;
    // A value is stored as the asset's own; none stores the default entry, or else the map's first one.
    void SetActiveServerEnv(std::optional<ServerEnv> env);
    // activeServerEnv without the override.
    std::optional<ServerEnv> GetBaseServerEnv() const;
    void SetActiveEnv(const ServerEnv& env);
    // Only a listed name is stored.
    void SetActiveEnv(const std::string& envName);
    void OverrideActiveServerEnvValues(std::string envName, std::string abbreviation, std::string apiPath,
                                       std::string contentPath);
    void ClearOverrideActiveServer();

    std::string ActiveRegion();
    void SetActiveRegion(const std::string& region);

    const std::string& companyIdentifier() const { return _companyIdentifier; }
    void SetCompanyIdentifier(const std::string& value);

    virtual std::string GetBundleIdentifier() const;
    // The device's own identifier, else a GUID kept in the preferences.
    virtual std::string GetDeviceIdentifier() const;
    // "V " display.change[.date] abbreviation, then the build info line (unless empty or "none") and the
    // copyright line.
    virtual std::string GetGameVersion() const;
    // Asks the device once per run whether it takes ASTC 6x6 textures.
    virtual bool CheckCompressionSupport();

    // Build tooling only: at run time there are no steps.
    BuildStepsList buildSteps() const;
    void ConfigureBuildSteps(const BuildParameters& parameters);
    void PostBuildBuildSteps(const BuildParameters& parameters);
    void OnBuildExitBuildSteps(const BuildParameters& parameters);

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;

  protected:
    void ReadFields(const Json& json) override;
    void WriteFields(Json& json) const override;

  private:
    std::optional<ServerEnv> Listed(const std::string& name) const;
};

}  // namespace Oxel::Build
