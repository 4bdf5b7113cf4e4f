// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/data/DataRowWrapper.h"
#include "catalogue/manager/SetInfo.h"
#include "core/singletons/ManagerSingleton.h"
#include "engine/packages/Asset.h"

// One card of the featured carousel.
struct FeaturedCardScrollerData {
    std::shared_ptr<engine::packages::Texture2D> featuredCardImage;
    // The package the image came from, which is also the image's asset name.
    std::string cardImageName;
    std::shared_ptr<catalogue::SetInfo> setInfo;
    std::shared_ptr<catalogue::DataRowWrapper> card;
};

// Its presence in the gate package switches the featured cards on; nothing reads its list.
class FeaturedCardManifest : public engine::packages::DataAsset {
  public:
    static constexpr const char* kTypeName = "FeaturedCardManifest";
    std::string_view typeName() const override { return kTypeName; }
    void FromJson(const Json& json) override;

    std::vector<std::string> featuredCardsToLoad;
};

// Builds the list of featured cards once at start-up from the configuration and keeps their image
// packages loaded for the life of the app.
class FeaturedCardManager : public ManagerSingleton<FeaturedCardManager> {
  public:
    std::string featuredCardManifestName = "FeaturedCardManifest";
    std::vector<FeaturedCardScrollerData> featuredCardsData;
    std::set<std::string> featuredCardsLookup;

    static constexpr const char* kConfigKey = "featuredCards";

    void Awake() override;
    const std::vector<FeaturedCardScrollerData>& GetFeaturedCardsList() const { return featuredCardsData; }
    bool IsCardFeatured(const std::string* cardFileName) const;
    bool IsCardFeatured(const std::string& cardFileName) const { return IsCardFeatured(&cardFileName); }

  protected:
    engine::Routine Initialize() override;
};
