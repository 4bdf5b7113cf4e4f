// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "catalogue/data/DataRowWrapper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/packages/Asset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "ui/search/ScrollerData.h"

// One card line of the grid: per slot a thumbnail tinted by whether the card is owned, its shadow, the
// button that opens the card, and the owned toggle.
class CardThumbnailCellView : public engine::ListCellView {
  public:
    // Object names made from data: the slot's button "Cell_" + card id and its owned toggle
    // "CellOwned_" + card id; an empty slot's are "Cell" and "CellOwned" (and hidden).
    static constexpr const char* kCellPrefix = "Cell_";
    static constexpr const char* kOwnedPrefix = "CellOwned_";

    std::vector<engine::Ref<engine::RawImage>> images;
    std::shared_ptr<engine::packages::Texture2D> cardBack;
    std::vector<engine::Ref<engine::Image>> shadows;
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::Toggle>> scanToggle;
    std::vector<engine::Ref<engine::GameObject>> tarvishTabs;
    std::vector<engine::Ref<engine::GameObject>> tarvishIcons;
    engine::Color ownedColor = engine::Color::white();
    engine::Color unownedColor{0.55f, 0.55f, 0.6f, 1};
    std::vector<std::shared_ptr<engine::packages::Texture2D>> cachedImages;
    ScrollerData scrollerData;

    void SetData(const ScrollerData& line);
    void RefreshOwnedCardsDisplay();
    void RefreshOwnedCardsBrightness();
    void RefreshCellView() override;
    void ClickBehavior(const std::shared_ptr<catalogue::DataRowWrapper>& card);

    // The card's thumbnail: the newest release package that holds it, in the current language, else in
    // English; none when no loaded package does.
    static std::shared_ptr<engine::packages::Texture2D> LoadThumbnail(const catalogue::DataRowWrapper& card);

  private:
    std::shared_ptr<catalogue::DataRowWrapper> CardAt(size_t slot) const;
    bool ShowsCard(size_t slot) const;
};
