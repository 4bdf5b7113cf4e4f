// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/manager/CardIdentifier.h"
#include "catalogue/manager/CatalogueAssets.h"
#include "content/localization/LocTMP.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "scanner/ImageDetectionPipeline.h"
#include "ui/browse/GoalProgressBar.h"

class CardScanAnimation;
class ScanCardOverlayAltUI;
class TarvishFullCard;

// The scan result overlay: the recognised card's picture, its set, and for a card not owned yet up to
// three goals it counts towards; such a card is marked owned and saved at once. The checkmark takes it
// out again or puts it back. Closing sends "card-scanned", draws a new scan id, unloads the picture and
// lets the scanner go on.
class ScannedCardManager : public engine::MonoBehaviour {
  public:
    static constexpr int kMaxGoals = 3;
    static constexpr int kGoalRevealFrameDelay = 5;
    static constexpr float kGoalRevealTime = 0.5f;

    std::vector<engine::Ref<GoalProgressBar>> goalsUI;
    engine::Ref<scanner::ImageDetectionPipeline> scanner;
    engine::Ref<ScanCardOverlayAltUI> altOptions;
    engine::Ref<engine::RawImage> cardImage;
    engine::Ref<engine::Toggle> scannedButton;
    engine::Ref<engine::GameObject> scanParticles;
    engine::Ref<TarvishFullCard> tarvishUI;
    bool allowCardModifyAmount = true;
    engine::Ref<engine::Image> setIcon;
    engine::Ref<content::LocTMP> setNameDisplay;
    int NumActiveGoals = 0;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<CardScanAnimation> m_CSAniamtions;
    std::optional<catalogue::CardIdentifier> currentCard;
    // Goal-bar motions finished and started since the input blocker last went up.
    int numCompletedGoalAnimations = 0;
    int numStartedGoalAnimations = 0;
    std::string loadedCardImageName;

    void OnCardScanned(const std::string& cardID, const std::vector<std::string>& otherOptions);
    engine::Routine ScanCardProcess(catalogue::CardIdentifier cardID, bool forceShowGoals);
    void CloseCardScanWindow();
    void CloseCardScanWindowFromAlt();
    void ToggleScanButton();
    void SetCheckmark(int val);
    void ShowNumGoals(int numGoalsToReveal);
    void SkipAnimation();
    void SetScanned(bool value);
    void SetTarvish(bool) {}
    void UpdateGoalProgress(const std::vector<std::shared_ptr<catalogue::GoalInfo>>& relevantGoals);
    bool AreGoalAnimationsComplete() const { return numCompletedGoalAnimations >= numStartedGoalAnimations; }
    int GetNumGoals() const { return NumActiveGoals; }
    void HideAllGoals();
    // The overlay's reveal reached its end: the checkmark goes on and the goals show. Runs after the
    // process has acquired the card, whichever comes first.
    void OnRevealed();
    // A rejected card that this scan added is taken out again; one owned before stays owned.
    void UndoThisScansAcquire();
    bool acquiredByThisScan() const { return acquiredByThisScan_; }
    bool isOpen() const { return open_; }

    static std::vector<std::shared_ptr<catalogue::GoalInfo>> GetGoalInfoForCard(const std::string& setName,
                                                                                const std::string& cardID);
    static std::shared_ptr<const engine::Material> GetCardMaterial(const catalogue::CardIdentifier& card);

    void Start() override;

  private:
    engine::Routine SetupCardOverlay(catalogue::CardIdentifier card, int process);
    engine::Routine LoadImage(std::string name, int process);
    engine::Routine ShowNumGoalsCo(int numGoalsToReveal);
    engine::Routine ShowGoalOverTime(engine::Ref<GoalProgressBar> bar, float duration);
    void SetupGoals(const std::vector<std::shared_ptr<catalogue::GoalInfo>>& relevantGoals,
                    const std::string& setName, bool forceShowGoals);
    void UpdateGoalEffect(int goalNum);
    void ModifyCardOwnedAmount(int amount);
    void EnableInputBlocker();
    void DisableInputBlocker();
    void OnGoalAnimComplete();
    // Counts a motion of a shown bar: only those report their end.
    void CountMotion(const GoalProgressBar& bar);
    void EndOverlay();
    bool Current(int process) const { return process == process_ && open_; }

    int process_ = 0;
    bool open_ = false;
    bool processDone_ = false;
    bool revealPending_ = false;
    bool acquiredByThisScan_ = false;
};
