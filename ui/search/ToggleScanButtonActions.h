// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "catalogue/data/DataRowWrapper.h"
#include "content/localization/LocTMP.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Toggle.h"

class CardThumbnailCellView;

// The owned toggle of one grid slot: a user's press adds the card to the collection or takes it out,
// saves at once and updates what shows ownership.
class ToggleScanButtonActions : public engine::MonoBehaviour {
  public:
    engine::Ref<content::LocTMP> tabTxt;
    engine::Ref<engine::Toggle> m_toggle;
    std::shared_ptr<catalogue::DataRowWrapper> card;
    engine::Ref<CardThumbnailCellView> cellView;

    void Setup(std::shared_ptr<catalogue::DataRowWrapper> newCard, CardThumbnailCellView* view);
    void SetToggleState(bool isOn);
    // The toggle's change listener. Binding and refreshing set the toggle without telling its
    // listeners, so only a user's press gets here and sends the owned or unowned event.
    void TogglePressed(bool isOn);
    void ClearCard() { card.reset(); }

    void Start() override;
};
