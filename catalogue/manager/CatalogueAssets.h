// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/manager/SetInfo.h"
#include "engine/packages/Asset.h"

namespace catalogue {

// The catalogue's order of series and sets.
class CardDataManifest : public engine::packages::DataAsset {
  public:
    static constexpr const char* kTypeName = "CardDataManifest";
    struct SeriesToLoad {
        std::string seriesID;
        std::vector<std::string> setsToLoad;
    };
    std::string_view typeName() const override { return kTypeName; }
    void FromJson(const Json& json) override;
    // The stored form FromJson reads; the sample content is written with it.
    Json ToJson() const;

    std::vector<SeriesToLoad> seriesToLoad;
};

// Groups of sets for the expansion picker.
class SetGroupInfo : public engine::packages::DataAsset {
  public:
    static constexpr const char* kTypeName = "SetGroupInfo";
    std::string_view typeName() const override { return kTypeName; }
    void FromJson(const Json& json) override;

    bool ShowTitle = true;
    std::string titleTextLoc;
    // The descriptions of the group's sets, in the picker's order: linked to loaded set descriptions,
    // so not read from the group's own JSON.
    std::vector<std::shared_ptr<SetInfo>> containedSet;
    std::vector<std::string> containedSetIds;
    std::string classifier;
    std::vector<std::string> classLabels;
};

// One goal: a card filter run on one set at a time.
class GoalInfo : public engine::packages::DataAsset {
  public:
    static constexpr const char* kTypeName = "GoalInfo";
    std::string_view typeName() const override { return kTypeName; }
    void FromJson(const Json& json) override;
    Json ToJson() const;

    std::string goalName;
    // The name of the icon's image asset in the goals package.
    std::string goalIcon;
    std::string goalQuery;
};

class GoalsDataManifest : public engine::packages::DataAsset {
  public:
    static constexpr const char* kTypeName = "GoalsDataManifest";
    std::string_view typeName() const override { return kTypeName; }
    void FromJson(const Json& json) override;
    Json ToJson() const;

    std::vector<std::string> goalsToLoad;
};

// Registers the catalogue's data asset types (SetInfo and SeriesInfo included); safe to call again.
void RegisterCatalogueAssetTypes();

}  // namespace catalogue
