// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "catalogue/data/DataRowWrapper.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"

class ScrollerController;

// What the card grid asks of the full card viewer, which sits in a later area: the viewer's controller
// implements it and registers itself while it lives.
class CardViewerLink {
  public:
    virtual ~CardViewerLink() = default;
    // The cards the viewer pages through, and the grid that shows them.
    virtual void SetCurrentCardList(const catalogue::DataRowWrapperList& cards, ScrollerController* grid) = 0;
    // Shows the card full size.
    virtual void OpenCard(const std::shared_ptr<catalogue::DataRowWrapper>& card) = 0;

    // The registered viewer, none once its component is gone.
    static CardViewerLink* Current();
    static void Register(engine::Component& owner, CardViewerLink& link);
    static void Unregister(const CardViewerLink& link);
};
