// SPDX-License-Identifier: MIT
#include "ui/browse/CatalogueSprites.h"

#include "content/assets/AssetBundleManager.h"

namespace ui::browse {
namespace {

// Loads the pictures named by set and series descriptions, each from a package whose name is built
// from the description's id; an empty name or an absent manager gives null before any load.
std::shared_ptr<engine::packages::Sprite> FromPackage(const std::string& package, const std::string& name,
                                                      const std::string& resourcesPath) {
    if (name.empty()) return nullptr;
    auto* assets = content::AssetBundleManager::instance();
    return assets ? assets->LoadAssetFromAssetBundle<engine::packages::Sprite>(package, name, resourcesPath)
                  : nullptr;
}

}  // namespace

std::shared_ptr<engine::packages::Sprite> SetIcon(const catalogue::SetInfo& set) {
    // A set with id "x1" reads from the package "carddata_x1".
    return FromPackage("carddata_" + set.setId, set.setIcon, "CardData/SetInfos/");
}

std::shared_ptr<engine::packages::Sprite> SeriesPicture(const catalogue::SeriesInfo& series,
                                                        const std::string& name) {
    // The extra "SeriesInfo_" keeps a series apart from a set with the same id.
    return FromPackage("carddata_SeriesInfo_" + series.seriesID, name, "CardData/SeriesInfos/");
}

}  // namespace ui::browse
