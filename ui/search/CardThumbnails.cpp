// SPDX-License-Identifier: MIT
#include "ui/search/CardThumbnails.h"

#include <algorithm>

#include "catalogue/manager/CardDatabase.h"
#include "content/assets/AssetBundleManager.h"
#include "engine/base/AsciiText.h"
#include "engine/device/BuildFlags.h"

namespace ui::search {

// Tells which cards have a thumbnail by looking up their image names among the assets of packages
// that are already loaded. Take gathers the packages into a snapshot, the first lookup through Has
// indexes their names, and KeepCardsWithThumbnails filters a list with it. If a manager is absent
// the snapshot has no packages, and outside development builds every card is then dropped.
std::shared_ptr<const CardThumbnails> CardThumbnails::Take(const std::vector<std::string>& setIds,
                                                           const std::string& lang) {
    auto made = std::make_shared<CardThumbnails>();
    made->keepAll_ = engine::BuildFlags::IsDevelopmentBuild();
    made->langSuffix_ = std::string("_").append(engine::AsciiLower(lang));
    auto* bundles = content::AssetBundleManager::instance();
    auto* database = catalogue::CardDatabase::instance();
    if (!bundles || !database) return made;
    for (const std::string& setId : setIds) {
        auto& held = made->packages_[setId];
        const int newest = database->GetMostRecentSetIndexForSet(setId);
        for (int i = 0; i <= newest; ++i) {
            // When lang is "en" both rounds find the same package and it is held twice; the
            // answers don't change, since the names go into a set.
            for (const std::string& tag : {lang, std::string("en")}) {
                const std::string name = bundles->GetAndroidBundleName(
                    catalogue::CardDatabase::ThumbnailPackageName(setId, i, tag));
                auto loaded = bundles->loadedBundles.find(name);
                // Packages are only looked up here, not loaded, so one that is loaded after Take
                // does not count in this snapshot.
                if (loaded == bundles->loadedBundles.end() || !loaded->second) continue;
                if (auto package = loaded->second->GetAssetBundle()) held.push_back(std::move(package));
            }
        }
    }
    return made;
}

void CardThumbnails::Index() const {
    // Several threads may ask at once: one fills names_ while the others wait, and from then on it
    // is only read, so lookups need no lock. Changing names_ anywhere else would break that.
    std::call_once(indexed_, [this] {
        for (const auto& [setId, packages] : packages_) {
            auto& names = names_[setId];
            for (const auto& package : packages)
                for (std::string& asset : package->GetAllAssetNames()) names.insert(std::move(asset));
        }
    });
}

bool CardThumbnails::Has(const catalogue::DataRowWrapper& card) const {
    if (keepAll_) return true;
    Index();
    auto found = names_.find(card.GetSetId());
    if (found == names_.end()) return false;
    // The image names of the card rows: set id, card number and language, in lower case as packages
    // keep their asset names.
    const std::string stem = engine::AsciiLower(card.GetSetId()) + "_" + std::to_string(card.CardNumber());
    // For set "AB1", card number 25 and language "fr" the names tried are "ab1_25_fr" and then
    // "ab1_25_en".
    return found->second.count(stem + langSuffix_) > 0 || found->second.count(stem + "_en") > 0;
}

void CardThumbnails::KeepCardsWithThumbnails(catalogue::DataRowWrapperList& cards) const {
    if (keepAll_) return;
    std::erase_if(cards, [this](const auto& card) { return !card || !Has(*card); });
}

}  // namespace ui::search
