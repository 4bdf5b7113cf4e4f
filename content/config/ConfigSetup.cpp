// SPDX-License-Identifier: MIT
#include "content/config/ConfigSetup.h"

#include <algorithm>

#include "core/build/GameVersionInfo.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace content {
namespace {

// Works out where the web configuration lies, from the built-in settings asset and the build's
// version information. ActiveBuildParts collects the server environment and app versions,
// ConfigVersion picks the version, and GetConfigPath joins them into one address. The overload
// taking BuildParts lets a caller change parts before the address is made. ReadFields and
// WriteFields carry the settings to and from JSON under the same keys.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::shared_ptr<ConfigSetup> ConfigSetup::instance() {
    auto loaded = engine::Resources::Load<ConfigSetup>(kResourceName);
    if (!loaded) {
        engine::Debug::LogError("Unable to find ConfigSetup in the resources folder");
        return nullptr;
    }
    return *loaded;
}

std::string ConfigSetup::ConfigVersion(const std::string& appDisplayVersion) const {
    std::string version = versionOverride;
    // Spaces and tabs are removed anywhere in the text, so " 1. 2" becomes "1.2". An override of
    // blanks alone counts as none.
    std::erase_if(version, IsBlank);
    return version.empty() ? appDisplayVersion : version;
}

// Without version information all parts stay empty; without an active environment only the two app
// texts are filled.
ConfigSetup::BuildParts ConfigSetup::ActiveBuildParts() {
    BuildParts build;
    if (auto info = Oxel::Build::GameVersionInfo::instance()) {
        if (auto env = info->activeServerEnv()) {
            build.contentPath = env->contentPath;
            build.abbreviation = env->abbreviation;
            build.envName = env->envName;
        }
        build.appDisplayVersion = info->appDisplayVersion;
        build.appDisplayName = info->appDisplayName;
    }
    return build;
}

std::string ConfigSetup::GetConfigPath(bool fromFilesystem) const {
    return GetConfigPath(fromFilesystem, ActiveBuildParts());
}

// With contentPath "base/", envName "Live", version "1.2.3" and an abbreviation other than "P3",
// the result is "base/Config/1.2.3/ConfigLive_1_2_3.json". From the filesystem it is
// "base/ConfigLive_1_2_3.json". contentPath has to bring its own trailing slash.
std::string ConfigSetup::GetConfigPath(bool fromFilesystem, const BuildParts& build) const {
    const std::string version = ConfigVersion(build.appDisplayVersion);
    engine::Debug::Log("Version Number After Override : " + version + " displayVer: " + build.appDisplayName +
                       " override: " + versionOverride);
    std::string path = build.contentPath;
    if (!fromFilesystem) path += "Config/" + version + "/";
    std::string fileVersion = version;
    // Only the file name gets underscores; the folder above keeps the dots.
    std::replace(fileVersion.begin(), fileVersion.end(), '.', '_');
    const char* prefix = build.abbreviation == "P3" ? "s3Config" : "Config";
    return path + prefix + build.envName + "_" + fileVersion + ".json";
}

void ConfigSetup::ReadFields(const Json& json) {
    int platform = static_cast<int>(platformOverride);
    ReadField(json, "platformOverride", platform);
    // The number is cast without a range check, so a value outside the enumerators is kept as it
    // is.
    platformOverride = static_cast<PlatformOverride>(platform);
    ReadField(json, "versionOverride", versionOverride);
    ReadField(json, "useConfigService", useConfigService);
    ReadField(json, "_useLocalFilePath", _useLocalFilePath);
    ReadField(json, "clientTypeAccessKey", clientTypeAccessKey);
}

void ConfigSetup::WriteFields(Json& json) const {
    json["platformOverride"] = static_cast<int>(platformOverride);
    json["versionOverride"] = versionOverride;
    json["useConfigService"] = useConfigService;
    json["_useLocalFilePath"] = _useLocalFilePath;
    json["clientTypeAccessKey"] = clientTypeAccessKey;
}

}  // namespace content
