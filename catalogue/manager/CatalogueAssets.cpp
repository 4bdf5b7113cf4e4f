// SPDX-License-Identifier: MIT
#include "catalogue/manager/CatalogueAssets.h"

#include "catalogue/manager/SeriesInfo.h"
#include "catalogue/manager/SetInfo.h"
#include "engine/packages/AssetTypes.h"

namespace catalogue {
namespace {

template <class T>
void Read(const engine::packages::DataAsset::Json& json, const char* key, T& into) {
    if (auto it = json.find(key); it != json.end() && !it->is_null()) into = it->get<T>();
}

}  // namespace

void CardDataManifest::FromJson(const Json& json) {
    seriesToLoad.clear();
    if (auto it = json.find("seriesToLoad"); it != json.end() && it->is_array()) {
        for (const auto& entry : *it) {
            SeriesToLoad series;
            Read(entry, "seriesID", series.seriesID);
            Read(entry, "setsToLoad", series.setsToLoad);
            seriesToLoad.push_back(std::move(series));
        }
    }
}

void SetGroupInfo::FromJson(const Json& json) {
    Read(json, "ShowTitle", ShowTitle);
    Read(json, "titleTextLoc", titleTextLoc);
    Read(json, "containedSet", containedSet);
    Read(json, "containedSetIds", containedSetIds);
    Read(json, "classifier", classifier);
    Read(json, "classLabels", classLabels);
}

void GoalInfo::FromJson(const Json& json) {
    Read(json, "goalName", goalName);
    Read(json, "goalIcon", goalIcon);
    Read(json, "goalQuery", goalQuery);
}

void GoalsDataManifest::FromJson(const Json& json) {
    Read(json, "goalsToLoad", goalsToLoad);
}

void SeriesInfo::FromJson(const Json& json) {
    Read(json, "seriesID", seriesID);
    Read(json, "seriesTitle", seriesTitle);
    Read(json, "pattern", pattern);
    Read(json, "accent", accent);
}

void SetInfo::FromJson(const Json& json) {
    Read(json, "setTitle", setTitle);
    Read(json, "setId", setId);
    Read(json, "setIcon", setIcon);
    Read(json, "isQvt", isQvt);
    Read(json, "isTarvish", isTarvish);
    Read(json, "setAlternateIds", setAlternateIds);
}

void RegisterCatalogueAssetTypes() {
    using engine::packages::AssetTypes;
    AssetTypes::RegisterDataAsset<CardDataManifest>();
    AssetTypes::RegisterDataAsset<SeriesInfo>();
    AssetTypes::RegisterDataAsset<SetInfo>();
    AssetTypes::RegisterDataAsset<SetGroupInfo>();
    AssetTypes::RegisterDataAsset<GoalInfo>();
    AssetTypes::RegisterDataAsset<GoalsDataManifest>();
}

}  // namespace catalogue
