// SPDX-License-Identifier: MIT
#include "catalogue/manager/CatalogueAssets.h"

#include "catalogue/manager/SeriesInfo.h"
#include "catalogue/manager/SetInfo.h"
#include "engine/packages/AssetTypes.h"

namespace catalogue {
namespace {

using Json = engine::packages::DataAsset::Json;

// A missing or null field keeps the value it has.
struct FieldReader {
    // Held by reference, so a reader must not outlive its JSON; here each lives for one call.
    const Json& json;
    template <class T>
    void operator()(const char* key, T& into) const {
        if (auto it = json.find(key); it != json.end() && !it->is_null()) into = it->get<T>();
    }
};

struct FieldWriter {
    Json& json;
    template <class T>
    void operator()(const char* key, const T& value) const {
        // Unlike the reader, the writer stores every field, even one still at its default.
        json[key] = value;
    }
};

// Builds an object by running a type's field list with a writer. Self is deduced as const when
// called from ToJson, so the same list serves const and changeable objects.
template <class Self, class Visit>
Json Written(Self& self, Visit fields) {
    Json json = Json::object();
    fields(self, FieldWriter{json});
    return json;
}

// Each type names its stored fields once, in stored order, for the reader and the writer alike.
constexpr auto kSeriesToLoadFields = [](auto& s, auto&& visit) {
    visit("seriesID", s.seriesID);
    visit("setsToLoad", s.setsToLoad);
};
constexpr auto kSetGroupInfoFields = [](auto& s, auto&& visit) {
    visit("ShowTitle", s.ShowTitle);
    visit("titleTextLoc", s.titleTextLoc);
    visit("containedSetIds", s.containedSetIds);
    visit("classifier", s.classifier);
    visit("classLabels", s.classLabels);
};
constexpr auto kGoalInfoFields = [](auto& s, auto&& visit) {
    visit("goalName", s.goalName);
    visit("goalIcon", s.goalIcon);
    visit("goalQuery", s.goalQuery);
};
constexpr auto kGoalsDataManifestFields = [](auto& s, auto&& visit) { visit("goalsToLoad", s.goalsToLoad); };
constexpr auto kSeriesInfoFields = [](auto& s, auto&& visit) {
    visit("seriesID", s.seriesID);
    visit("seriesTitle", s.seriesTitle);
    visit("pattern", s.pattern);
    visit("accent", s.accent);
};
constexpr auto kSetInfoFields = [](auto& s, auto&& visit) {
    visit("setTitle", s.setTitle);
    visit("setId", s.setId);
    visit("setIcon", s.setIcon);
    visit("isQvt", s.isQvt);
    visit("isTarvish", s.isTarvish);
    visit("setAlternateIds", s.setAlternateIds);
};

}  // namespace

void CardDataManifest::FromJson(const Json& json) {
    // Cleared first, so a missing or non-array list leaves the manifest empty, whereas the other
    // types keep their old values for missing fields.
    seriesToLoad.clear();
    if (auto it = json.find("seriesToLoad"); it != json.end() && it->is_array()) {
        for (const auto& entry : *it) {
            // A fresh entry each time, so a field missing from one series does not take over the
            // value of the series before it.
            SeriesToLoad series;
            kSeriesToLoadFields(series, FieldReader{entry});
            seriesToLoad.push_back(std::move(series));
        }
    }
}

CardDataManifest::Json CardDataManifest::ToJson() const {
    Json series = Json::array();
    // Entries are written one by one through their own field list, mirroring how FromJson reads
    // them.
    for (const auto& entry : seriesToLoad) series.push_back(Written(entry, kSeriesToLoadFields));
    return Json{{"seriesToLoad", std::move(series)}};
}

void SetGroupInfo::FromJson(const Json& json) {
    // Reading goes straight into this object, so loading into a used object leaves old values
    // wherever the JSON has no field.
    kSetGroupInfoFields(*this, FieldReader{json});
}

void GoalInfo::FromJson(const Json& json) {
    kGoalInfoFields(*this, FieldReader{json});
}

GoalInfo::Json GoalInfo::ToJson() const {
    return Written(*this, kGoalInfoFields);
}

void GoalsDataManifest::FromJson(const Json& json) {
    kGoalsDataManifestFields(*this, FieldReader{json});
}

GoalsDataManifest::Json GoalsDataManifest::ToJson() const {
    return Written(*this, kGoalsDataManifestFields);
}

void SeriesInfo::FromJson(const Json& json) {
    kSeriesInfoFields(*this, FieldReader{json});
}

SeriesInfo::Json SeriesInfo::ToJson() const {
    return Written(*this, kSeriesInfoFields);
}

void SetInfo::FromJson(const Json& json) {
    kSetInfoFields(*this, FieldReader{json});
}

SetInfo::Json SetInfo::ToJson() const {
    return Written(*this, kSetInfoFields);
}

// Runs from CardDatabase's Awake, ahead of the first asset load. A new asset type needs its line
// here as well as a field list above. The series entries need none, since they are stored inside
// the manifest and not as assets of their own.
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
