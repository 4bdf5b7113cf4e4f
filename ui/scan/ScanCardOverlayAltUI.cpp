// SPDX-License-Identifier: MIT
#include "ui/scan/ScanCardOverlayAltUI.h"

#include <exception>

#include "content/assets/AssetBundleManager.h"
#include "core/coroutines/AnywhereCoroutine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "ui/cardview/UnlockedArtBar.h"
#include "ui/scan/CardScanAnimation.h"
#include "ui/scan/ScannedCardManager.h"
#include "ui/scan/ScannedCardRow.h"
#include "ui/shell/OverlayManager.h"

namespace {

// Lets the user replace the recognised card with another candidate. OnCardScanned turns the
// candidates' labels into card keys and starts loading their pictures; OnNewScan or OnSecondScan
// then makes the cancel button a close button, and ShowAltUI fills the row with
// AltCardButtonActions buttons. A press goes through AltCardButtonClicked to the
// ScannedCardManager and hides the row. This routine can outlast the panel, so it tests the panel
// before it reads the round counter, which lives inside it, and unloads a package that arrives in
// a later round.
engine::Routine PrefetchPackage(std::string package, engine::Ref<ScanCardOverlayAltUI> panel, int round,
                                const int* currentRound) {
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) co_return;
    co_await bundles->LoadAssetBundle(package, 1, {}, false);
    // The overlay closed while it loaded: nothing will unload it but this.
    if (!panel || *currentRound != round)
        if (auto* manager = content::AssetBundleManager::instance())
            manager->UnloadAssetBundle(package, false);
}

}  // namespace

int ScanCardOverlayAltUI::NumGoals() const {
    return scManager ? scManager->NumActiveGoals : 0;
}

void ScanCardOverlayAltUI::OnCardScanned(const std::string&, const std::vector<std::string>& otherOptions) {
    currentOtherOptions.clear();
    for (const auto& label : otherOptions) {
        // One bad label is skipped, so the remaining candidates are still offered.
        try {
            currentOtherOptions.emplace_back(label);
        } catch (const std::exception&) {
            engine::Debug::LogWarning("Runner-up label is no card key: " + label);
        }
    }
    for (const auto& card : currentOtherOptions) Prefetch(card.GetAssetBundleName());
}

void ScanCardOverlayAltUI::Prefetch(const std::string& package) {
    prefetched_.insert(package);
    // Run by AnywhereCoroutine rather than by this panel, so that the load can finish after the
    // panel has gone and the package be unloaded then.
    AnywhereCoroutine::Instance()->Run(PrefetchPackage(package, this, prefetchRound_, &prefetchRound_));
}

void ScanCardOverlayAltUI::UnloadPrefetched() {
    // The round goes up first: a load still under way compares it on arrival and unloads its own
    // package. A load started in round 3 finds 4 and knows that it is late.
    ++prefetchRound_;
    if (auto* bundles = content::AssetBundleManager::instance())
        for (const auto& package : prefetched_) bundles->UnloadAssetBundle(package, false);
    prefetched_.clear();
}

void ScanCardOverlayAltUI::OnEnable() {
    SetMessageBarVisibility(true);
    if (btnConfirm) btnConfirm->gameObject().SetActive(true);
    // Without goals to show the overlay opens at the height it keeps for that.
    if (scanAnimation) scanAnimation->SetSizeDeltaY(NumGoals() == 0 ? goalsClosedPosY : initPosY);
    if (scManager && scManager->scannedButton) scManager->scannedButton->SetIsOn(false);
    if (msgTxtObj) msgTxtObj->SetTextByID(confirmTxt);
    if (altCardUI) altCardUI->SetAlpha(0);
    foundCard = false;
    SetCancelLabel(cancelTxt);
    if (btnCancel) {
        btnCancel->onClick.RemoveAllListeners();
        engine::Ref<ScanCardOverlayAltUI> self(this);
        // Read once when the panel is enabled, so the button keeps its action even if the number
        // of goals changes meanwhile.
        const bool withGoals = NumGoals() != 0;
        btnCancel->onClick.AddListener([self, withGoals] {
            if (!self) return;
            if (withGoals)
                self->OnNewScan();
            else
                self->OnSecondScan();
        });
    }
}

void ScanCardOverlayAltUI::OnNewScan() {
    if (!scManager || !scManager->AreGoalAnimationsComplete()) return;
    foundCard = false;
    if (scManager->scannedButton) scManager->scannedButton->SetIsOn(false);
    ResetBottomUI(OfferText());
    StartRoutine(ShowAltUI());
}

void ScanCardOverlayAltUI::OnSecondScan() {
    foundCard = false;
    // The rejected card goes again if this scan added it.
    if (scManager) scManager->UndoThisScansAcquire();
    ResetBottomUI(OfferText());
    StartRoutine(ShowAltUI());
}

// Turns the foot into its closing state. The old listeners go first, since otherwise a press would
// start the alternatives again as well as close the window.
void ScanCardOverlayAltUI::ResetBottomUI(const std::string& txtMessage) {
    if (btnCancel) {
        btnCancel->onClick.RemoveAllListeners();
        engine::Ref<ScanCardOverlayAltUI> self(this);
        btnCancel->onClick.AddListener([self] {
            if (self) self->CloseWindow();
        });
    }
    SetCancelLabel(closeTxt);
    if (btnConfirm) btnConfirm->gameObject().SetActive(false);
    if (msgTxtObj) msgTxtObj->SetTextByID(txtMessage);
    if (cardUnlockedUI && cardUnlockedUI->isActiveAndEnabled()) cardUnlockedUI->DeactivateAnimation();
}

engine::Routine ScanCardOverlayAltUI::ShowAltUI() {
    engine::Ref<ScanCardOverlayAltUI> self(this);
    if (scanAnimation) scanAnimation->ChangeSizeDeltaYALT(goalsOpenPosY);
    if (altCardUI) {
        altCardUI->gameObject().SetActive(true);
        altCardUI->SetAlpha(1);
    }
    if (scManager) scManager->HideAllGoals();
    engine::Debug::Log("result count = " + std::to_string(currentOtherOptions.size()));
    // Nothing to offer is said by the message bar; it is no failed download.
    if (currentOtherOptions.empty()) co_return;
    // One picture that has not failed is enough to keep the dialog away. failedLoad starts false,
    // so a button still loading after its 0.1 seconds counts as not failed.
    bool failed = true;
    // A copy, because the waits below let other code run, and OnCardScanned clears and refills the
    // list.
    const std::vector<catalogue::CardIdentifier> options = currentOtherOptions;
    for (const auto& card : options) {
        engine::GameObject* made =
            altCardContent ? engine::Instantiate(altCardPrefab, altCardContent.get()) : nullptr;
        auto* button = made ? made->GetComponent<AltCardButtonActions>() : nullptr;
        if (!button) break;
        made->SetName("Alt_" + card.FullID);
        engine::Ref<AltCardButtonActions> buttonRef(button);
        button->SetupAltCard(card, *this);
        co_await engine::Seconds{kButtonWait};
        if (!self) co_return;
        if (buttonRef && !buttonRef->failedLoad) failed = false;
    }
    if (failed)
        if (auto* overlays = OverlayManager::instance())
            overlays->OpenDialog({"ui_failed_download"}, {ButtonInfo("ui_ok")});
}

void ScanCardOverlayAltUI::AltCardButtonClicked(const catalogue::CardIdentifier& cardID) {
    // One pick per overlay: a second press while the first pick's card comes in changes nothing.
    if (foundCard || !scManager) return;
    // Set before the routines start, so a second press is turned away at once. CloseWindow reads
    // it too and then does not report a closing without a pick.
    foundCard = true;
    ui::scan::SendCardScanned(ui::scan::ScanOutcome::Picked, &cardID);
    engine::Ref<ScannedCardManager> manager = scManager;
    AnywhereCoroutine::Instance()->Run(manager->ScanCardProcess(cardID, true));
    StartRoutine(HideAltUI());
}

engine::Routine ScanCardOverlayAltUI::HideAltUI() {
    engine::Ref<ScanCardOverlayAltUI> self(this);
    if (NumGoals() == 0 && scanAnimation) scanAnimation->ChangeSizeDeltaYALT(goalsClosedPosY);
    // Fades from 1 towards 0 over 0.25 seconds: at 0.1 seconds the alpha is 0.6. The zero itself
    // is set after the loop.
    for (float t = 0; t < kHideTime; t += engine::Time::smoothDeltaTime()) {
        if (!self) co_return;
        if (altCardUI) altCardUI->SetAlpha(1 - t / kHideTime);
        co_await engine::NextFrame{};
    }
    if (!self) co_return;
    if (altCardUI) {
        altCardUI->SetAlpha(0);
        altCardUI->gameObject().SetActive(false);
    }
    SetMessageBarVisibility(false);
}

void ScanCardOverlayAltUI::CloseWindow() {
    if (!foundCard) ui::scan::SendCardScanned(ui::scan::ScanOutcome::ClosedWithoutPick, nullptr);
    if (scManager) scManager->CloseCardScanWindowFromAlt();
}

void ScanCardOverlayAltUI::SetCancelLabel(const std::string& key) {
    if (!btnCancel) return;
    if (auto* label = btnCancel->GetComponentInChildren<content::LocTMP>(true)) label->SetTextByID(key);
}

void ScanCardOverlayAltUI::SetMessageBarVisibility(bool isOn) {
    if (!msgTxtObj) return;
    // The bar is the parent of the label, so the label is shown and hidden with it.
    if (engine::GameObject* bar = msgTxtObj->gameObject().parent()) bar->SetActive(isOn);
}

void ScanCardOverlayAltUI::OnDisable() {
    // Goes from the last child to the first, so that removing one does not shift the indices still
    // to come.
    if (altCardContent)
        for (int i = altCardContent->childCount() - 1; i >= 0; --i)
            engine::Destroy(altCardContent->GetChild(i));
    if (scManager && scManager->scannedButton) {
        // Read before the toggle is cleared on the next line; afterwards the flag would come out
        // true whatever the toggle had shown.
        scManager->allowCardModifyAmount = !scManager->scannedButton->isOn();
        scManager->scannedButton->SetIsOn(false);
    }
}

// Fills a new button and starts loading its picture without waiting for it. failedLoad is cleared
// first, as ShowAltUI reads it after a short wait.
void AltCardButtonActions::SetupAltCard(const catalogue::CardIdentifier& cardID,
                                        ScanCardOverlayAltUI& scMan) {
    failedLoad = false;
    altUIcontroller = &scMan;
    currentCardID = cardID;
    AnywhereCoroutine::Instance()->Run(LoadImage(cardID.GetAssetBundleName()));
}

engine::Routine AltCardButtonActions::LoadImage(std::string name) {
    engine::Ref<AltCardButtonActions> self(this);
    auto* bundles = content::AssetBundleManager::instance();
    if (bundles) co_await bundles->LoadAssetBundle(name, 0, {}, false);
    // Fetched again because the manager may have gone during the wait.
    bundles = content::AssetBundleManager::instance();
    if (!self) {
        // The button went while its picture came in; its destruction's unload was too early.
        if (bundles) bundles->UnloadAssetBundle(name, false);
        co_return;
    }
    std::shared_ptr<engine::packages::Texture2D> texture;
    if (bundles && bundles->IsAssetBundleLoaded(name))
        texture = bundles->LoadAssetFromAssetBundle<engine::packages::Texture2D>(name, name, "");
    if (texture && cardImage) {
        cardImage->SetTexture(texture);
        co_return;
    }
    // A button without a picture hides itself, so it cannot be picked, and leaves the mark for
    // ShowAltUI.
    failedLoad = true;
    gameObject().SetActive(false);
}

void AltCardButtonActions::AltCardButtonPressed() {
    if (altUIcontroller && currentCardID) altUIcontroller->AltCardButtonClicked(*currentCardID);
}

// Gives back the package that LoadImage asked for; a button that was not set up has none.
void AltCardButtonActions::OnDestroy() {
    if (!currentCardID) return;
    if (auto* bundles = content::AssetBundleManager::instance())
        bundles->UnloadAssetBundle(currentCardID->GetAssetBundleName(), false);
}
