// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/manager/CardIdentifier.h"
#include "content/localization/LocTMP.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"

class CardScanAnimation;
class ScannedCardManager;
class UnlockedArtBar;

// The part of the scan result with which the user rejects the shown card and picks one of the vote's
// runner-ups instead; their pictures are loaded ahead as soon as the card is announced.
class ScanCardOverlayAltUI : public engine::MonoBehaviour {
  public:
    static constexpr float kButtonWait = 0.1f;
    static constexpr float kHideTime = 0.25f;

    engine::Ref<ScannedCardManager> scManager;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnConfirm;
    engine::Ref<content::LocTMP> msgTxtObj;
    std::string confirmTxt = "ui_scan_confirm";
    std::string altCardTxt = "ui_scan_pick_other";
    std::string noAltCardTxt = "ui_scan_no_other";
    // The cancel button's label before and after it becomes the close button.
    std::string cancelTxt = "ui_scan_not_this";
    std::string closeTxt = "ui_scan_close";
    engine::Ref<engine::CanvasGroup> altCardUI;
    engine::Template altCardPrefab;
    engine::Ref<engine::GameObject> altCardContent;
    engine::Ref<CardScanAnimation> scanAnimation;
    engine::Ref<UnlockedArtBar> cardUnlockedUI;
    std::vector<catalogue::CardIdentifier> currentOtherOptions;
    float initPosY = -414;
    float goalsOpenPosY = -1118;
    float goalsClosedPosY = -742;
    bool foundCard = false;

    int NumGoals() const;
    void OnCardScanned(const std::string& mainCard, const std::vector<std::string>& otherOptions);
    void OnNewScan();
    void OnSecondScan();
    void AltCardButtonClicked(const catalogue::CardIdentifier& cardID);
    void CloseWindow();
    void SetMessageBarVisibility(bool isOn);
    void ResetBottomUI(const std::string& txtMessage);
    engine::Routine ShowAltUI();
    engine::Routine HideAltUI();
    // Unloads every runner-up picture loaded ahead for this overlay; one still loading is unloaded when
    // it arrives.
    void UnloadPrefetched();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Prefetch(const std::string& package);
    void SetCancelLabel(const std::string& key);
    const std::string& OfferText() const { return currentOtherOptions.empty() ? noAltCardTxt : altCardTxt; }

    std::set<std::string> prefetched_;
    int prefetchRound_ = 0;
};

// One runner-up's button in the alternatives panel: its picture, and a press that picks it.
class AltCardButtonActions : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::RawImage> cardImage;
    bool failedLoad = false;
    engine::Ref<ScanCardOverlayAltUI> altUIcontroller;
    std::optional<catalogue::CardIdentifier> currentCardID;

    void SetupAltCard(const catalogue::CardIdentifier& cardID, ScanCardOverlayAltUI& scMan);
    void AltCardButtonPressed();
    void OnDestroy() override;

  private:
    engine::Routine LoadImage(std::string name);
};
