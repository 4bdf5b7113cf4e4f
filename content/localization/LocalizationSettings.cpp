// SPDX-License-Identifier: MIT
#include "content/localization/LocalizationSettings.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace content {
namespace {

// Works out the language tag and keeps it in currentLanguage, where it stays until ChangeLanguage
// or a new read of the fields replaces it. The settings object comes from the override, else from
// the resources, else from shared defaults. A tag is found by taking a system language number and
// searching the language maps for it; ChangeLanguage goes the other way, from tag to number, so
// that the next run can find the tag again. The mutex guards only the override pointer, not the
// settings themselves.
std::mutex gMutex;
std::shared_ptr<LocalizationSettings> gOverride;

// Stored by name for people editing the asset; numbers are read as well.
engine::SystemLanguage ReadLanguage(const nlohmann::ordered_json& value) {
    std::optional<engine::SystemLanguage> language;
    if (value.is_number_integer())
        language = engine::SystemLanguageFromNumber(value.get<int>());
    else
        language = engine::SystemLanguageFromName(value.get<std::string>());
    // An unknown name or number stops the read with an exception instead of quietly becoming
    // another language.
    if (!language) throw std::invalid_argument("unknown system language " + value.dump());
    return *language;
}

}  // namespace

std::shared_ptr<LocalizationSettings> LocalizationSettings::instance() {
    {
        std::lock_guard lock(gMutex);
        if (gOverride) return gOverride;
    }
    auto loaded = engine::Resources::Load<LocalizationSettings>(kResourceName);
    if (!loaded) {
        engine::Debug::LogError("Unable to find LocalizationSettings in the resources folder");
        return nullptr;
    }
    return *loaded;
}

std::shared_ptr<LocalizationSettings> LocalizationSettings::instanceOrDefaults() {
    if (auto settings = instance()) return settings;
    // One object for the whole run, so a tag worked out or changed on the defaults is still there
    // at the next call.
    static const auto defaults = std::make_shared<LocalizationSettings>();
    return defaults;
}

void LocalizationSettings::SetInstance(std::shared_ptr<LocalizationSettings> settings) {
    std::lock_guard lock(gMutex);
    gOverride = std::move(settings);
}

std::string LocalizationSettings::GetLanguageTag() {
    // A tag already present wins over everything below, including the forced language. It may also
    // have come from the asset's own "currentLanguage" field.
    if (!currentLanguage.empty()) return currentLanguage;
    int language =
        engine::PlayerPrefs::GetInt(kLanguagePreference, static_cast<int>(engine::CurrentSystemLanguage()));
    // Placed after the preference is read so that a forced language overrides both the user's
    // choice and the device language.
    if (useForceLanguage) language = static_cast<int>(forceLanguage);
    // The first map that lists the language wins, so the order of the maps matters when two share
    // one. With the maps "en" {English} and "de" {German, Dutch}, a stored Dutch gives "de".
    for (const auto& map : languageMaps) {
        const auto& langs = map.applicableLanguages;
        if (std::find(langs.begin(), langs.end(), static_cast<engine::SystemLanguage>(language)) ==
            langs.end())
            continue;
        currentLanguage = map.languageId;
        break;
    }
    // The fallback is kept like a found tag, so the maps are not searched again on the next call.
    if (currentLanguage.empty()) currentLanguage = fallbackLanguage;
    return currentLanguage;
}

void LocalizationSettings::ChangeLanguage(const std::string& newLanguage) {
    int stored = 0;
    for (const auto& map : languageMaps) {
        if (map.languageId != newLanguage) continue;
        // Only the first language of the map is stored. With "de" {German, Dutch} that is German,
        // which leads back to "de" in the next run unless an earlier map lists it too. A map
        // without languages leaves 0.
        if (!map.applicableLanguages.empty()) stored = static_cast<int>(map.applicableLanguages.front());
        break;
    }
    engine::PlayerPrefs::SetInt(kLanguagePreference, stored);
    engine::PlayerPrefs::Save();
    // Set directly, so GetLanguageTag returns the new tag at once, even one that no map knows.
    // Tables already loaded are not touched here; the manager's LoadLanguage has to run to replace
    // them.
    currentLanguage = newLanguage;
}

void LocalizationSettings::ReadFields(const Json& json) {
    ReadField(json, "useLanguageTags", useLanguageTags);
    ReadField(json, "useEnglishForMissingValues", useEnglishForMissingValues);
    ReadField(json, "alwaysUseEnglish", alwaysUseEnglish);
    ReadField(json, "useForceLanguage", useForceLanguage);
    if (auto it = json.find("forceLanguage"); it != json.end()) forceLanguage = ReadLanguage(*it);
    ReadField(json, "fallbackLanguage", fallbackLanguage);
    if (auto it = json.find("languageMaps"); it != json.end()) {
        // The list in the JSON replaces the present maps as a whole; without the key they stay as
        // they are.
        languageMaps.clear();
        for (const auto& item : *it) {
            LanguageMap map;
            map.languageId = item.value("languageId", std::string());
            // A map without this list is still kept. It never matches a system language, but its
            // tag can be chosen through ChangeLanguage.
            if (auto langs = item.find("applicableLanguages"); langs != item.end())
                for (const auto& lang : *langs) map.applicableLanguages.push_back(ReadLanguage(lang));
            languageMaps.push_back(std::move(map));
        }
    }
    ReadField(json, "currentLanguage", currentLanguage);
}

void LocalizationSettings::WriteFields(Json& json) const {
    json["useLanguageTags"] = useLanguageTags;
    json["useEnglishForMissingValues"] = useEnglishForMissingValues;
    json["alwaysUseEnglish"] = alwaysUseEnglish;
    json["useForceLanguage"] = useForceLanguage;
    // Written as a name, which ReadLanguage accepts as well as a number.
    json["forceLanguage"] = engine::SystemLanguageName(forceLanguage);
    json["fallbackLanguage"] = fallbackLanguage;
    Json maps = Json::array();
    for (const auto& map : languageMaps) {
        Json langs = Json::array();
        for (auto lang : map.applicableLanguages) langs.push_back(engine::SystemLanguageName(lang));
        maps.push_back(Json{{"languageId", map.languageId}, {"applicableLanguages", std::move(langs)}});
    }
    json["languageMaps"] = std::move(maps);
    // Writes the worked-out tag too, so settings saved after a look-up and read back start with
    // that tag and skip the search.
    json["currentLanguage"] = currentLanguage;
}

}  // namespace content
