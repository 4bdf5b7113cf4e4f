// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "catalogue/data/DataRowWrapper.h"
#include "content/localization/LocTMP.h"
#include "core/singletons/MonoSingleton.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "ui/search/CardViewerLink.h"

class FullCardScroller;
class ScrollerController;

// The full card viewer's controller: opens the three-slot scroller on the list the card grid last
// published, or on the featured cards, and is the host of the viewer's image loads.
class FullCardOverlayManager : public MonoSingleton<FullCardOverlayManager>, public CardViewerLink {
  public:
    // The viewer is the first overlay of the content scene.
    static constexpr int kOverlayIndex = 0;

    engine::Ref<engine::RawImage> cardImage;
    engine::Ref<engine::Image> setIcon;
    engine::Ref<content::LocTMP> setTitle;
    int fullCardUnloadListMax = 10;
    engine::Ref<FullCardScroller> fullCardScroller;
    catalogue::DataRowWrapperList currentCardList;
    engine::Ref<ScrollerController> currentScrollerController;

    void Awake() override;
    void OnDestroy() override;

    // A card that is not in the current list opens on its own, so the viewer never pages through a
    // list that does not hold what it shows.
    void SetCard(const std::shared_ptr<catalogue::DataRowWrapper>& card);
    // Opens on the featured cards that have a card row, at the named one; false (nothing opens) when
    // no such entry has a card row.
    bool SetCard(const std::string& fullCardImageFilename);

    void SetCurrentCardList(const catalogue::DataRowWrapperList& list) { currentCardList = list; }
    const catalogue::DataRowWrapperList& GetCurrentCardList() const { return currentCardList; }
    void SetCurrentScrollerController(ScrollerController* controller);
    void RefreshScrollerOwnedCardsDisplay();

    // CardViewerLink.
    void SetCurrentCardList(const catalogue::DataRowWrapperList& cards, ScrollerController* grid) override;
    void OpenCard(const std::shared_ptr<catalogue::DataRowWrapper>& card) override;

  private:
    void ShowSet(const std::string& setId);
};
