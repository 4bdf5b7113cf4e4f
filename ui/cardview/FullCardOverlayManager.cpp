// SPDX-License-Identifier: MIT
#include "ui/cardview/FullCardOverlayManager.h"

#include "catalogue/manager/CardDatabase.h"
#include "engine/base/AsciiText.h"
#include "ui/browse/CatalogueSprites.h"
#include "ui/cardview/FeaturedCardManager.h"
#include "ui/cardview/FullCardScroller.h"
#include "ui/search/ScrollerController.h"
#include "ui/shell/OverlayManager.h"

// Chooses which cards the full card viewer pages through and at which one it opens. The grid
// publishes its list and itself through CardViewerLink, and OpenCard then looks the card up in
// that list, sets up the scroller and opens the overlay. The overload taking an image name builds
// its list from the featured cards instead and leaves currentCardList alone.
void FullCardOverlayManager::Awake() {
    MonoSingleton::Awake();
    CardViewerLink::Register(*this, *this);
}

void FullCardOverlayManager::OnDestroy() {
    CardViewerLink::Unregister(*this);
}

void FullCardOverlayManager::SetCurrentScrollerController(ScrollerController* controller) {
    currentScrollerController = controller;
}

void FullCardOverlayManager::SetCurrentCardList(const catalogue::DataRowWrapperList& cards,
                                                ScrollerController* grid) {
    SetCurrentCardList(cards);
    SetCurrentScrollerController(grid);
}

void FullCardOverlayManager::RefreshScrollerOwnedCardsDisplay() {
    if (currentScrollerController) currentScrollerController->RefreshAllOwnedCardsDisplay();
}

void FullCardOverlayManager::ShowSet(const std::string& setId) {
    const auto* database = catalogue::CardDatabase::instance();
    const auto info = database ? database->GetSetInfo(setId) : nullptr;
    // An unknown set leaves the icon and title as they were.
    if (!info) return;
    if (setIcon) setIcon->SetSprite(ui::browse::SetIcon(*info));
    if (setTitle) setTitle->SetTextByID(info->setTitle);
}

void FullCardOverlayManager::SetCard(const std::shared_ptr<catalogue::DataRowWrapper>& card) {
    if (!card || !fullCardScroller) return;
    int index = -1;
    for (std::size_t i = 0; i < currentCardList.size() && index < 0; ++i) {
        const auto& shown = currentCardList[i];
        // The same card may come as a different object, so set id and card id together also count
        // as a match. The first match wins.
        if (shown == card ||
            (shown && shown->GetSetId() == card->GetSetId() && shown->CardId() == card->CardId()))
            index = static_cast<int>(i);
    }
    if (index >= 0)
        fullCardScroller->Setup(currentCardList, index);
    else
        fullCardScroller->Setup({card}, 0);
    ShowSet(card->GetSetId());
}

bool FullCardOverlayManager::SetCard(const std::string& fullCardImageFilename) {
    const FeaturedCardManager* featured = FeaturedCardManager::instance();
    if (!featured || !fullCardScroller) return false;
    // Entries without a card row have nothing to page to or to own, so the viewer leaves them out.
    catalogue::DataRowWrapperList rows;
    // Counts positions in rows, not in the featured list. If the second of three entries has no
    // card, the third one has index 1.
    int index = -1;
    const FeaturedCardScrollerData* entry = nullptr;
    const std::string wanted = engine::AsciiLower(fullCardImageFilename);
    for (const auto& data : featured->featuredCardsData) {
        // Letter case is ignored, and only the first entry with the name is taken.
        const bool named = !entry && engine::AsciiLower(data.cardImageName) == wanted;
        if (named) entry = &data;
        if (!data.card) continue;
        if (named) index = static_cast<int>(rows.size());
        rows.push_back(data.card);
    }
    // From here on entry is not null, since index is set only for the named entry.
    if (index < 0) return false;
    fullCardScroller->Setup(rows, index);
    if (entry->setInfo) {
        if (setIcon) setIcon->SetSprite(ui::browse::SetIcon(*entry->setInfo));
        if (setTitle) setTitle->SetTextByID(entry->setInfo->setTitle);
    }
    return true;
}

void FullCardOverlayManager::OpenCard(const std::shared_ptr<catalogue::DataRowWrapper>& card) {
    if (!card) return;
    // The scroller is filled before the overlay opens, so the intro starts on the right card.
    SetCard(card);
    if (OverlayManager* overlays = OverlayManager::instance()) overlays->OpenOverlay(kOverlayIndex);
}
