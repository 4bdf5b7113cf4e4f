// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalogue/data/DataRowWrapper.h"
#include "engine/packages/AssetBundle.h"

namespace ui::search {

// Which cards have a thumbnail to show: a card does when a loaded thumbnail package of its set (any
// release index up to the newest) holds its image in the current language or in English. The results
// grid, the search's count and the live count all keep just these cards, so that the three agree.
// Taken on the main thread; answers on any thread, the packages being held until it goes.
class CardThumbnails {
  public:
    // The loaded thumbnail packages of the sets for `lang` and for English. Development builds keep
    // every card.
    static std::shared_ptr<const CardThumbnails> Take(const std::vector<std::string>& setIds,
                                                      const std::string& lang);

    bool Has(const catalogue::DataRowWrapper& card) const;
    // Drops the cards without one, keeping the order of the rest.
    void KeepCardsWithThumbnails(catalogue::DataRowWrapperList& cards) const;

  private:
    void Index() const;

    bool keepAll_ = false;
    std::string langSuffix_;
    std::map<std::string, std::vector<std::shared_ptr<engine::packages::AssetBundle>>> packages_;
    // The packages' asset names by set, read once, on first use.
    mutable std::once_flag indexed_;
    mutable std::unordered_map<std::string, std::unordered_set<std::string>> names_;
};

}  // namespace ui::search
