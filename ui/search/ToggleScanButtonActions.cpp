// SPDX-License-Identifier: MIT
#include "ui/search/ToggleScanButtonActions.h"

#include "catalogue/manager/PlayerCardsOwned.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "telemetry/analytics/AnalyticsManager.h"
#include "ui/search/CardThumbnailCellView.h"
#include "ui/search/GoalBarLink.h"
#include "ui/shell/MenuManager.h"

// Ties one toggle to the owned state of the card in its slot. Setup binds a card and brings the
// label in line, while a press goes through TogglePressed, which reports the event and then hands
// over to SetToggleState. That method alone changes the collection, and it does so only when the
// wanted state differs from the card's own.
void ToggleScanButtonActions::Start() {
    m_toggle = GetComponent<engine::Toggle>();
    if (!m_toggle) return;
    engine::Ref<ToggleScanButtonActions> self(this);
    m_toggle->onValueChanged.AddListener([self](bool on) {
        if (self) self->TogglePressed(on);
    });
}

void ToggleScanButtonActions::Setup(std::shared_ptr<catalogue::DataRowWrapper> newCard,
                                    CardThumbnailCellView* view) {
    cellView = view;
    if (!newCard) {
        engine::Debug::Log("Card is null");
        card.reset();
        SetToggleState(false);
        return;
    }
    card = std::move(newCard);
    // Passing the card's own state updates the label and then stops at the equality check, so
    // binding a slot never writes to the collection.
    SetToggleState(card->owned());
}

void ToggleScanButtonActions::TogglePressed(bool isOn) {
    if (auto* analytics = AnalyticsManager::instance())
        analytics->SendAnalyticsEvent(
            Oxel::Analytics::AnalyticsEventBuilder(isOn ? "ToggleCardOwned" : "ToggleCardUnowned", "")
                .Build());
    SetToggleState(isOn);
}

void ToggleScanButtonActions::SetToggleState(bool isOn) {
    if (!card) return;
    if (tabTxt) tabTxt->SetTextByID(isOn ? "ui_scanned" : "ui_unscanned");
    // From here on the state really changes; a repeated call with the same value must not save or
    // move the goal bar again.
    if (card->owned() == isOn) return;
    card->SetOwnedQuantity(isOn ? 1 : 0);
    if (auto* owned = catalogue::PlayerCardsOwned::instance()) {
        if (isOn)
            owned->AcquireCard(card->GetSetId(), card->CardNumber());
        else
            owned->RemoveAcquiredCard(card->GetSetId(), card->CardNumber());
        owned->SaveCardsOwned();
    }
    // The views refresh after the quantity and the collection have changed, so that they can show
    // the new state.
    if (auto* menus = MenuManager::instance()) menus->RepopulateSetButtons();
    if (cellView) cellView->RefreshOwnedCardsBrightness();
    if (GoalBarLink* goalBar = GoalBarLink::Current(); goalBar && goalBar->IsGoalBarShown())
        goalBar->UpdateCurrGoalProgress(isOn, *card);
}
