// SPDX-License-Identifier: MIT
#include "content/assets/AssetBundleSettings.h"

#include <mutex>

#include "engine/log/Log.h"
#include "engine/packages/ResourceAssets.h"
#include "engine/resources/Resources.h"

namespace content {
namespace {

// Supplies the content settings and moves them to and from JSON. A caller gets the override if one
// is set, else the stored resource, else one shared set of defaults. Release groups are parsed
// from a text asset when first asked for and kept until ReadFields runs again. The mutex guards
// the override and the creation of the defaults, not the fields of a settings object.
std::mutex gMutex;
std::shared_ptr<AssetBundleSettings> gOverride;

// A name's position is its enumerator's number, for writing and reading alike, so the order here
// must follow the enumeration.
const char* const kMethodNames[] = {"AssetBundlesOnly", "AssetBundlesThenResources", "ResourcesOnly",
                                    "ResourcesThenAssetBundles"};
const char* const kLevelNames[] = {"None", "Verbose", "Warning", "Error"};

// Enumerations are stored by name; their numbers are read as well.
template <class E, std::size_t N>
void ReadEnum(const nlohmann::ordered_json& json, const char* key, E& field, const char* const (&names)[N]) {
    auto it = json.find(key);
    // A missing key leaves the field at its present value.
    if (it == json.end()) return;
    if (it->is_number_integer()) {
        const int value = it->get<int>();
        // For loadMethod, 2 gives ResourcesOnly, while -1 or 4 is out of range and changes
        // nothing.
        if (value >= 0 && value < static_cast<int>(N)) field = static_cast<E>(value);
        return;
    }
    const std::string text = it->get<std::string>();
    // An unknown name matches nothing and also leaves the field as it was.
    for (std::size_t i = 0; i < N; ++i)
        if (text == names[i]) field = static_cast<E>(i);
}

}  // namespace

const char* ToString(AssetBundleSettings::LoadMethod method) {
    return kMethodNames[static_cast<int>(method)];
}

const char* ToString(AssetBundleLogLevel level) {
    return kLevelNames[static_cast<int>(level)];
}

std::shared_ptr<AssetBundleSettings> AssetBundleSettings::instance() {
    {
        // Released before the resource is loaded; the mutex is not recursive, so still holding it
        // at the second lock below would deadlock.
        std::lock_guard lock(gMutex);
        if (gOverride) return gOverride;
    }
    if (auto loaded = engine::Resources::Load<AssetBundleSettings>(kResourceName)) return *loaded;
    // Kept, so that every caller sees the same defaults.
    std::lock_guard lock(gMutex);
    static auto defaults = std::make_shared<AssetBundleSettings>();
    return defaults;
}

// Null removes the override, and instance() goes back to the resource or the defaults.
void AssetBundleSettings::SetInstance(std::shared_ptr<AssetBundleSettings> settings) {
    std::lock_guard lock(gMutex);
    gOverride = std::move(settings);
}

const std::vector<AssetBundleSettings::ReleaseGroupInfo>& AssetBundleSettings::releaseGroups() {
    if (releaseGroups_) return *releaseGroups_;
    // Set before the early returns, so a missing or malformed text is remembered as an empty list
    // and not read again on each call.
    releaseGroups_.emplace();
    if (releaseGroupsJson.empty()) return *releaseGroups_;
    auto text = engine::packages::ResourceAssets::Load<engine::packages::TextAsset>(releaseGroupsJson);
    if (!text) return *releaseGroups_;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    auto json = nlohmann::json::parse(text->text(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("releases") ||
        !json["releases"].is_array()) {
        engine::Debug::LogError("The release groups " + releaseGroupsJson +
                                " are not an object with \"releases\"");
        return *releaseGroups_;
    }
    for (const auto& release : json["releases"]) {
        if (!release.is_object()) continue;
        ReleaseGroupInfo group;
        // A date that cannot be parsed leaves the group's default date; the group is still added.
        if (auto date = core::ParseDateTime(release.value("releaseDateUTC", std::string())))
            group.releaseDate = ::UDateTime(*date);
        for (const auto& name : release.value("assetBundles", nlohmann::json::array()))
            if (name.is_string()) group.addedAssets.push_back(name.get<std::string>());
        releaseGroups_->push_back(std::move(group));
    }
    return *releaseGroups_;
}

void AssetBundleSettings::ReadFields(const Json& json) {
    ReadField(json, "releaseGroupsJson", releaseGroupsJson);
    ReadEnum(json, "loadMethod", loadMethod, kMethodNames);
    ReadField(json, "webAssetBundleURL", webAssetBundleURL);
    ReadEnum(json, "logLevel", logLevel, kLevelNames);
    if (auto it = json.find("localBundles"); it != json.end()) {
        // Cleared only when the key is present, so the stored list replaces the old one instead of
        // adding to it.
        localBundles.clear();
        for (const auto& item : *it) localBundles.push_back({item.value("bundleID", std::string())});
    }
    // releaseGroupsJson may have changed, so the next call must parse anew. References handed out
    // by releaseGroups() end here.
    releaseGroups_.reset();
}

void AssetBundleSettings::WriteFields(Json& json) const {
    json["releaseGroupsJson"] = releaseGroupsJson;
    json["loadMethod"] = ToString(loadMethod);
    json["webAssetBundleURL"] = webAssetBundleURL;
    json["logLevel"] = ToString(logLevel);
    // Set up first so that an empty list is written as [], which clears the list on reading,
    // whereas a missing key would keep it.
    json["localBundles"] = Json::array();
    for (const auto& b : localBundles) json["localBundles"].push_back({{"bundleID", b.bundleID}});
}

}  // namespace content
