// SPDX-License-Identifier: MIT
#include "core/build/GameVersionInfo.h"

#include "core/util/Guid.h"
#include "core/util/TypeName.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace Oxel::Build {
namespace {

using Json = engine::SettingsAsset::Json;

// Tells an absent key from a null one: absent keeps the current value, while null clears it.
void ReadEnv(const Json& json, const char* key, std::optional<ServerEnv>& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_null()) {
        field.reset();
    } else {
        field = it->get<ServerEnv>();
    }
}

// BuildStep is polymorphic, so typeid on the reference yields the derived step's type and the log
// names the actual step.
std::string StepName(const BuildStep& step) {
    return core::DemangledName(typeid(step));
}

// None is written as an explicit null, which ReadEnv turns back into none.
Json EnvJson(const std::optional<ServerEnv>& env) {
    return env ? Json(*env) : Json(nullptr);
}

}  // namespace

std::shared_ptr<GameVersionInfo> GameVersionInfo::instance() {
    auto load = engine::Resources::Load<GameVersionInfo>(kResourceName);
    if (!load) {
        engine::Debug::LogError("Unable to find GameVersionInfo in the resources folder");
        engine::Debug::LogError(load.error());
        return nullptr;
    }
    return *load;
}

// Returns a copy, so later changes to the map do not reach an environment already handed out.
std::optional<ServerEnv> GameVersionInfo::Listed(const std::string& name) const {
    ServerEnv env;
    if (!serverEnvMap.TryGetValue(name, env)) return std::nullopt;
    return env;
}

std::optional<ServerEnv> GameVersionInfo::activeServerEnv() const {
    // An override that fails IsValid is passed over, so the normal choice still applies.
    if (ServerEnv::IsValid(_overrideServerEnv)) return _overrideServerEnv;
    return GetBaseServerEnv();
}

std::optional<ServerEnv> GameVersionInfo::GetBaseServerEnv() const {
    if (engine::PlayerPrefs::HasKey(kActiveServerEnvKey)) {
        // A preference naming an environment that is no longer listed is not an error; the search
        // simply goes on to the next source.
        if (auto env = Listed(engine::PlayerPrefs::GetString(kActiveServerEnvKey))) return env;
    }
    // An own environment with an empty name counts as unset here. If the default is not listed
    // either, the final return still hands back that unnamed value, or none.
    if (!_activeServerEnv || _activeServerEnv->envName.empty()) {
        if (auto env = Listed(defaultServerEnvName)) return env;
    }
    return _activeServerEnv;
}

// Changes only the asset's own choice, which ranks below both the override and a listed
// preference. With the preference naming a listed "A", storing "B" here leaves activeServerEnv
// returning "A".
void GameVersionInfo::SetActiveServerEnv(std::optional<ServerEnv> env) {
    if (env) {
        _activeServerEnv = std::move(env);
    } else if (auto fallback = Listed(defaultServerEnvName)) {
        _activeServerEnv = std::move(fallback);
    } else if (serverEnvMap.Count() > 0) {
        // The count check above guarantees that begin() refers to an entry.
        _activeServerEnv = serverEnvMap.begin()->second;
    } else {
        _activeServerEnv.reset();  // nothing to pick
    }
}

// Keeps only the name; the paths and abbreviation come from the map at lookup. A name the map
// lacks is stored all the same, but GetBaseServerEnv then passes over it.
void GameVersionInfo::SetActiveEnv(const ServerEnv& env) {
    engine::PlayerPrefs::SetString(kActiveServerEnvKey, env.envName);
}

void GameVersionInfo::SetActiveEnv(const std::string& envName) {
    // An unlisted name leaves the earlier preference in place.
    if (serverEnvMap.ContainsKey(envName)) engine::PlayerPrefs::SetString(kActiveServerEnvKey, envName);
}

// Sets the member without touching the preferences, so clearing the override brings back the
// choice that GetBaseServerEnv makes. WriteFields does include the override in the asset's JSON.
void GameVersionInfo::OverrideActiveServerEnvValues(std::string envName, std::string abbreviation,
                                                    std::string apiPath, std::string contentPath) {
    _overrideServerEnv =
        ServerEnv{std::move(envName), std::move(abbreviation), std::move(apiPath), std::move(contentPath)};
}

void GameVersionInfo::ClearOverrideActiveServer() {
    _overrideServerEnv.reset();
}

// The preference wins over the field and is copied into it, which is why this getter is not const.
// The preference's key is itself a field of the asset, so changing it makes regions stored under
// the old key unreachable.
std::string GameVersionInfo::ActiveRegion() {
    if (engine::PlayerPrefs::HasKey(KEY_ACTIVE_REGION)) {
        _activeRegion = engine::PlayerPrefs::GetString(KEY_ACTIVE_REGION);
    }
    return _activeRegion;
}

void GameVersionInfo::SetActiveRegion(const std::string& region) {
    _activeRegion = region;
    engine::PlayerPrefs::SetString(KEY_ACTIVE_REGION, region);
}

void GameVersionInfo::SetCompanyIdentifier(const std::string& value) {
    _companyIdentifier = value;
    engine::Debug::Log("New Value For Company Identifier : " + value);
}

// A company identifier of "a.b" with the default product name gives "a.b.product". The dot is
// added even when either part is empty.
std::string GameVersionInfo::GetBundleIdentifier() const {
    return _companyIdentifier + "." + bundleProductName;
}

std::string GameVersionInfo::GetDeviceIdentifier() const {
    std::string id = engine::SystemInfo::DeviceUniqueIdentifier();
    if (id != engine::SystemInfo::kUnknown) return id;
    // The GUID is created once and then read back from the preferences, so later calls return the
    // same identifier. Without the key check, each call would give the device a new one.
    if (!engine::PlayerPrefs::HasKey(kDeviceIdentifierKey)) {
        engine::PlayerPrefs::SetString(kDeviceIdentifierKey, core::NewGuidText());
    }
    return engine::PlayerPrefs::GetString(kDeviceIdentifierKey);
}

std::string GameVersionInfo::GetGameVersion() const {
    std::string text = "V " + appDisplayVersion + "." + appChangeVersion;
    if (!buildDate.empty()) text += "." + buildDate;
    if (auto env = activeServerEnv()) text += env->abbreviation;
    if (!appBuildInfo.empty() && appBuildInfo != DEFAULT_BUILD_DESCRIPTOR_TEXT) text += "\n" + appBuildInfo;
    text += "\n" + copyrightText;
    return text;
}

// supportsASTC means nothing until checkASTC is true; the second flag tells "not supported" from
// "not asked yet".
bool GameVersionInfo::CheckCompressionSupport() {
    if (checkASTC) return supportsASTC;
    supportsASTC = engine::SystemInfo::SupportsAstc6x6();
    checkASTC = true;
    return supportsASTC;
}

// Returns an empty list whatever _buildSteps holds, so the three loops below have nothing to visit
// and each call only logs this message.
GameVersionInfo::BuildStepsList GameVersionInfo::buildSteps() const {
    engine::Debug::Log("Build Configuration Steps Not Available to get at Runtime.");
    return {};
}

void GameVersionInfo::ConfigureBuildSteps(const BuildParameters& parameters) {
    for (const auto& step : buildSteps()) {
        engine::Debug::Log("Build Step Configure: " + StepName(*step));
        // The step gets this object by mutable reference, so what it changes is seen by the steps
        // after it.
        step->Configure(parameters, *this);
    }
}

void GameVersionInfo::PostBuildBuildSteps(const BuildParameters& parameters) {
    for (const auto& step : buildSteps()) {
        engine::Debug::Log("Build Step PostBuild: " + StepName(*step));
        step->PostBuild(parameters, *this);
    }
}

void GameVersionInfo::OnBuildExitBuildSteps(const BuildParameters& parameters) {
    for (const auto& step : buildSteps()) {
        engine::Debug::Log("Build Step OnBuildExit: " + StepName(*step));
        step->OnBuildExit(parameters, *this);
    }
}

void GameVersionInfo::OnBeforeSerialize() {
    serverEnvMap.OnBeforeSerialize();
}

// Passes the hook on to the map, whose items ReadFields has filled directly.
void GameVersionInfo::OnAfterDeserialize() {
    serverEnvMap.OnAfterDeserialize();
}

void GameVersionInfo::ReadFields(const Json& json) {
    ReadField(json, "toolsPath", toolsPath);
    ReadField(json, "appDisplayName", appDisplayName);
    ReadField(json, "_companyIdentifier", _companyIdentifier);
    ReadField(json, "bundleProductName", bundleProductName);
    ReadField(json, "DevelopmentBuild", DevelopmentBuild);
    ReadField(json, "iosBuildProvisionName", iosBuildProvisionName);
    ReadField(json, "appAssetBundleVersion", appAssetBundleVersion);
    ReadField(json, "appDisplayVersion", appDisplayVersion);
    ReadField(json, "appBuildInfo", appBuildInfo);
    ReadField(json, "appChangeVersion", appChangeVersion);
    ReadField(json, "appPatcherVersion", appPatcherVersion);
    ReadField(json, "buildDate", buildDate);
    ReadField(json, "appWaterMarkText", appWaterMarkText);
    ReadField(json, "checkASTC", checkASTC);
    ReadField(json, "supportsASTC", supportsASTC);
    // Only a JSON object creates a BuildEnv. The null that WriteFields stores for a missing one
    // leaves the current pointer alone.
    if (auto it = json.find("buildEnv"); it != json.end() && it->is_object()) {
        buildEnv = BuildEnv::Make();
        buildEnv->FromJson(*it);
    }
    ReadField(json, "buildUserName", buildUserName);
    ReadField(json, "copyrightText", copyrightText);
    ReadEnv(json, "_overrideServerEnv", _overrideServerEnv);
    ReadEnv(json, "_liveServerEnv", _liveServerEnv);
    ReadEnv(json, "_activeServerEnv", _activeServerEnv);
    ReadField(json, "KEY_ACTIVE_REGION", KEY_ACTIVE_REGION);
    ReadField(json, "_activeRegion", _activeRegion);
    ReadField(json, "restoreEditorSettingsAfterBuild", restoreEditorSettingsAfterBuild);
    ReadField(json, "defaultServerEnvName", defaultServerEnvName);
    // Cleared first so that reading again replaces the entries instead of adding to them. Unlike
    // the three environments above, the map therefore ends up empty when its key is absent.
    serverEnvMap.items.clear();
    if (auto map = json.find("serverEnvMap"); map != json.end()) {
        if (auto items = map->find("items"); items != map->end()) {
            for (const auto& item : *items) {
                ServerEnvEndpointMap::Kvp kvp;
                // An item without "Key" or "Value" makes at() throw, so a malformed entry stops
                // the read rather than being skipped.
                kvp.Key = item.at("Key").get<std::string>();
                kvp.Value = item.at("Value").get<ServerEnv>();
                serverEnvMap.items.push_back(std::move(kvp));
            }
        }
    }
}

void GameVersionInfo::WriteFields(Json& json) const {
    json["toolsPath"] = toolsPath;
    json["appDisplayName"] = appDisplayName;
    json["_companyIdentifier"] = _companyIdentifier;
    json["bundleProductName"] = bundleProductName;
    json["DevelopmentBuild"] = DevelopmentBuild;
    json["iosBuildProvisionName"] = iosBuildProvisionName;
    json["appAssetBundleVersion"] = appAssetBundleVersion;
    json["appDisplayVersion"] = appDisplayVersion;
    json["appBuildInfo"] = appBuildInfo;
    json["appChangeVersion"] = appChangeVersion;
    json["appPatcherVersion"] = appPatcherVersion;
    json["buildDate"] = buildDate;
    json["appWaterMarkText"] = appWaterMarkText;
    json["checkASTC"] = checkASTC;
    json["supportsASTC"] = supportsASTC;
    json["buildEnv"] = buildEnv ? buildEnv->ToJson() : Json(nullptr);
    json["buildUserName"] = buildUserName;
    json["copyrightText"] = copyrightText;
    json["_overrideServerEnv"] = EnvJson(_overrideServerEnv);
    json["_liveServerEnv"] = EnvJson(_liveServerEnv);
    json["_activeServerEnv"] = EnvJson(_activeServerEnv);
    json["KEY_ACTIVE_REGION"] = KEY_ACTIVE_REGION;
    json["_activeRegion"] = _activeRegion;
    // Written as an empty list whatever the member holds, and ReadFields does not read it back.
    json["_buildSteps"] = Json{{"items", Json::array()}};
    json["restoreEditorSettingsAfterBuild"] = restoreEditorSettingsAfterBuild;
    json["defaultServerEnvName"] = defaultServerEnvName;
    Json items = Json::array();
    // An array of pairs, unlike an object keyed by name, keeps the order of the entries and any
    // repeated names.
    for (const auto& kvp : serverEnvMap.items) items.push_back(Json{{"Key", kvp.Key}, {"Value", kvp.Value}});
    json["serverEnvMap"] = Json{{"items", std::move(items)}};
}

}  // namespace Oxel::Build
