// SPDX-License-Identifier: MIT
#include "ui/scan/ScannedCardManager.h"

#include <algorithm>
#include <exception>

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/DataRowWrapperExtensions.h"
#include "catalogue/manager/GoalsManager.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "content/assets/AssetBundleManager.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/browse/CatalogueSprites.h"
#include "ui/cardview/LumoShaderMaterialManager.h"
#include "ui/cardview/TarvishFullCard.h"
#include "ui/scan/CardScanAnimation.h"
#include "ui/scan/ScanCardOverlayAltUI.h"
#include "ui/scan/ScannedCardRow.h"
#include "ui/shell/MenuManager.h"
#include "ui/shell/OverlayManager.h"

namespace {

// Runs the scan result overlay from a scanned label to its close. A label becomes a CardIdentifier
// and starts ScanCardProcess, which opens the overlay, loads picture and set, fills the goal bars,
// marks an unowned card owned and saves. The reveal and the process may finish in either order;
// processDone_ and revealPending_ make the later one show checkmark and goals. The loading
// coroutines carry a process number and stop after a wait once it differs from process_ or open_
// is false. Checkmark changes move ownership and bars together, with input blocked until the
// counted bar motions end.
void SaveAndRepopulate() {
    if (auto* owned = catalogue::PlayerCardsOwned::instance()) owned->SaveCardsOwned();
    if (auto* menus = MenuManager::instance()) menus->RepopulateSetButtons();
}

}  // namespace

void ScannedCardManager::Start() {
    m_animator = GetComponent<engine::Animator>();
    m_CSAniamtions = GetComponent<CardScanAnimation>();
    // The callbacks hold a Ref and test it before each call, because the scanner and the bars may
    // outlive this object.
    engine::Ref<ScannedCardManager> self(this);
    if (scanner) {
        scanner->AddCardScannedListener(
            [self](const std::string& label, const std::vector<std::string>& others) {
                if (self) self->OnCardScanned(label, others);
            });
        engine::Ref<ScanCardOverlayAltUI> alt = altOptions;
        scanner->AddCardScannedListener(
            [alt](const std::string& label, const std::vector<std::string>& others) {
                if (alt) alt->OnCardScanned(label, others);
            });
    }
    // Each bar reports the end of its motion here. Without this the finished count would never
    // catch up with the started one and the input blocker would stay up.
    for (const auto& bar : goalsUI)
        if (bar)
            bar->AddBarMotionCompleteCallback([self] {
                if (self) self->OnGoalAnimComplete();
            });
}

void ScannedCardManager::OnCardScanned(const std::string& cardID, const std::vector<std::string>&) {
    try {
        // A label that cannot be parsed throws, which leaves currentCard empty. No process starts
        // for it, so no close would release the scanner, and it has to be readied here.
        currentCard.emplace(cardID);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Scanned label is no card key: " + cardID + " (" + e.what() + ")");
        if (scanner) scanner->ReadyNextScan();
        return;
    }
    StartRoutine(ScanCardProcess(*currentCard, false));
}

engine::Routine ScannedCardManager::ScanCardProcess(catalogue::CardIdentifier cardID, bool forceShowGoals) {
    engine::Ref<ScannedCardManager> self(this);
    // Each process works on the card it was started with; a later process or a close ends this one at
    // its next step.
    const int process = ++process_;
    // Set before the first wait, since Current() needs open_ as well as a matching number.
    // processDone_ falls at the same time, so that a reveal arriving during the load is put off.
    open_ = true;
    processDone_ = false;
    currentCard = cardID;
    engine::Debug::Log("SetupCardOverlay Start");
    auto* owned = catalogue::PlayerCardsOwned::instance();
    const bool isOwned = owned && owned->IsCardOwned(cardID.SetID, cardID.CardIndex);
    std::vector<std::shared_ptr<catalogue::GoalInfo>> relevant;
    // Goals are collected only for a card not owned yet, and only the first three in
    // GoalsManager's order are kept: five matches leave NumActiveGoals at 3, an owned card leaves
    // it at 0.
    if (!isOwned) {
        relevant = GetGoalInfoForCard(cardID.SetID, cardID.FullID);
        if (relevant.size() > static_cast<std::size_t>(kMaxGoals)) relevant.resize(kMaxGoals);
    }
    NumActiveGoals = static_cast<int>(relevant.size());
    // A forced run leaves acquiredByThisScan_ and the alpha of the bars as they are.
    if (!forceShowGoals) {
        acquiredByThisScan_ = false;
        HideAllGoals();
    }
    if (tarvishUI && tarvishUI->promoImage) tarvishUI->promoImage->gameObject().SetActive(false);
    if (auto* overlays = OverlayManager::instance(); overlays && m_animator)
        overlays->OpenOverlay(*m_animator);
    co_await engine::NextFrame{};
    if (!self || !Current(process)) co_return;

    co_await SetupCardOverlay(cardID, process);
    if (!self || !Current(process)) co_return;

    engine::Debug::Log("SetupCardOverlayFinish");
    // Also warms the query cache for the close's event.
    const auto row = ui::scan::FindCardRow(cardID);
    if (m_CSAniamtions) {
        m_CSAniamtions->isFirstScan = false;
        m_CSAniamtions->IsTarvishUnlocked();
    }
    if (isOwned) {
        engine::Debug::Log("Card is already owned");
        if (m_animator) m_animator->SetInteger("GoalNum", 0);
    } else {
        engine::Debug::Log(std::to_string(relevant.size()) + " relevant goals");
        // Has to come before AcquireCard: the bars take the owned count without this card, and the
        // step to the new count is played as a motion. With 4 of 10 owned, a forced run moves the
        // bar to 5.
        SetupGoals(relevant, cardID.SetID, forceShowGoals);
        if (m_animator) m_animator->SetInteger("GoalNum", static_cast<int>(relevant.size()));
        if (owned) {
            owned->AcquireCard(cardID.SetID, cardID.CardIndex);
            acquiredByThisScan_ = true;
        }
        SaveAndRepopulate();
    }
    if (tarvishUI) {
        tarvishUI->card = row;
        tarvishUI->InitializeTarvishUI(false, true);
    }
    // From here a reveal may act, as ownership and bars are settled. One that came earlier left
    // revealPending_ set and is replayed below.
    processDone_ = true;
    if (forceShowGoals) {
        SetCheckmark(1);
    } else if (revealPending_) {
        revealPending_ = false;
        OnRevealed();
    }
}

engine::Routine ScannedCardManager::SetupCardOverlay(catalogue::CardIdentifier card, int process) {
    engine::Ref<ScannedCardManager> self(this);
    // LoadImage also returns normally when the overlay was closed meanwhile, so the state is
    // tested again before material, icon and title are written over what may be another card's.
    co_await LoadImage(card.GetAssetBundleName(), process);
    if (!self || !Current(process)) co_return;
    if (cardImage) cardImage->SetMaterial(GetCardMaterial(card));
    // A card whose set has no description opens without a set icon or title.
    auto* database = catalogue::CardDatabase::instance();
    const auto info = database ? database->GetSetInfo(engine::AsciiUpper(card.SetID)) : nullptr;
    if (setIcon) {
        auto icon = info ? ui::browse::SetIcon(*info) : nullptr;
        setIcon->SetSprite(icon);
        setIcon->gameObject().SetActive(icon != nullptr);
    }
    if (setNameDisplay) {
        if (info)
            setNameDisplay->SetTextByID(info->setTitle);
        else
            setNameDisplay->SetTextRaw(engine::AsciiUpper(card.SetID));
    }
}

engine::Routine ScannedCardManager::LoadImage(std::string name, int process) {
    engine::Ref<ScannedCardManager> self(this);
    auto* bundles = content::AssetBundleManager::instance();
    // The picture a pick replaces goes at once; the close unloads the one shown last.
    if (bundles && !loadedCardImageName.empty() && loadedCardImageName != name)
        bundles->UnloadAssetBundle(loadedCardImageName, false);
    // Recorded before the load, so that a close or the next pick knows which bundle to unload even
    // while this one is still coming in.
    loadedCardImageName = name;
    if (bundles) co_await bundles->LoadAssetBundle(name, 0, {}, false);
    if (!self) co_return;
    // Fetched again, because the pointer from before the wait may no longer be valid.
    bundles = content::AssetBundleManager::instance();
    if (!Current(process)) {
        // Closed while it loaded: the close's unload came too early for it.
        if (bundles) bundles->UnloadAssetBundle(name, false);
        co_return;
    }
    // Fires whether or not the picture arrived, so a failed download still lets the animator go
    // on, with an empty picture and the error dialog.
    if (m_animator) m_animator->SetTrigger("Loaded");
    std::shared_ptr<engine::packages::Texture2D> texture;
    if (bundles && bundles->IsAssetBundleLoaded(name))
        texture = bundles->LoadAssetFromAssetBundle<engine::packages::Texture2D>(name, name, "");
    if (texture) {
        if (cardImage) cardImage->SetTexture(texture);
        co_return;
    }
    if (cardImage) cardImage->SetTexture(nullptr);
    if (auto* overlays = OverlayManager::instance())
        overlays->OpenDialog({"ui_failed_download"}, {ButtonInfo("ui_ok")});
}

// Takes the material name from the card's table row. Without a row or a material manager the
// result is null, which SetupCardOverlay hands on to SetMaterial.
std::shared_ptr<const engine::Material> ScannedCardManager::GetCardMaterial(
    const catalogue::CardIdentifier& card) {
    const auto row = ui::scan::FindCardRow(card);
    auto* materials = LumoShaderMaterialManager::instance();
    if (!row || !materials) return nullptr;
    return materials->GetMaterial(catalogue::DataRowWrapperExtensions::GetShaderMaterialName(*row));
}

// Runs each goal's own query against the card's set and keeps the goals whose rows contain the
// card, so the cost grows with the number of goals. The result follows the order of GoalsManager's
// list and is not cut here; ScanCardProcess limits it.
std::vector<std::shared_ptr<catalogue::GoalInfo>> ScannedCardManager::GetGoalInfoForCard(
    const std::string& setName, const std::string& cardID) {
    std::vector<std::shared_ptr<catalogue::GoalInfo>> found;
    auto* goals = catalogue::GoalsManager::instance();
    auto* database = catalogue::CardDatabase::instance();
    if (!goals || !database) return found;
    try {
        const std::string set = engine::AsciiUpper(setName);
        for (const auto& goal : goals->goals) {
            if (!goal) continue;
            const auto rows = database->QuerySet(set, goal->goalQuery);
            if (!rows) continue;
            const bool counts = std::any_of(rows->begin(), rows->end(), [&](const auto& row) {
                return row && engine::AsciiEqualsIgnoreCase(row->CardId(), cardID);
            });
            if (!counts) continue;
            // The tables spell set ids in capitals, card keys in lower case.
            engine::Debug::Log("Card " + set + "_" + cardID + " belongs to goal " + goal->goalName);
            found.push_back(goal);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Goal search failed: ") + e.what());
        // One failing query also drops the goals already found, so the card then counts towards
        // none.
        return {};
    }
    return found;
}

void ScannedCardManager::SetupGoals(const std::vector<std::shared_ptr<catalogue::GoalInfo>>& relevantGoals,
                                    const std::string& setName, bool forceShowGoals) {
    // Goals and bars are paired by position and the shorter list decides: three goals with two
    // bars fill two.
    const int n = std::min(static_cast<int>(relevantGoals.size()), static_cast<int>(goalsUI.size()));
    engine::Debug::Log("<color=cyan>Setting Goals Instantly</color>");
    for (int i = 0; i < n; ++i) {
        auto& bar = goalsUI[static_cast<std::size_t>(i)];
        if (!bar) continue;
        int ownedCount = 0, total = 0;
        GoalProgressBar::GetObjectiveProgress(*relevantGoals[static_cast<std::size_t>(i)],
                                              engine::AsciiUpper(setName), ownedCount, total);
        bar->goal_total = total;
        bar->goal_progress = ownedCount;
        bar->SetGoalDisplayInstantly(relevantGoals[static_cast<std::size_t>(i)]);
    }
    // An ordinary scan stops here with the bars filled but still hidden; OnRevealed fades them in.
    // A forced run shows and moves them at once.
    if (!forceShowGoals) return;
    ShowNumGoals(n);
    for (int i = 0; i < n; ++i) UpdateGoalEffect(i);
}

// Plays the gain of one card on a bar, up to one more than its stored progress. The index is not
// checked, so callers must stay below goalsUI.size(), as both loops that call this do.
void ScannedCardManager::UpdateGoalEffect(int goalNum) {
    auto& bar = goalsUI[static_cast<std::size_t>(goalNum)];
    if (!bar) return;
    engine::Debug::Log("Current Goal Progress is " + std::to_string(bar->goal_progress));
    CountMotion(*bar);
    bar->StartRoutine(bar->UpdateProgressBar(bar->goal_progress + 1, bar->goal_total, true));
}

void ScannedCardManager::UpdateGoalProgress(
    const std::vector<std::shared_ptr<catalogue::GoalInfo>>& relevantGoals) {
    const std::size_t n = std::min(relevantGoals.size(), goalsUI.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!goalsUI[i]) continue;
        goalsUI[i]->SetGoalInfo(relevantGoals[i]);
        UpdateGoalEffect(static_cast<int>(i));
    }
}

void ScannedCardManager::ShowNumGoals(int numGoalsToReveal) {
    StartRoutine(ShowNumGoalsCo(numGoalsToReveal));
}

engine::Routine ScannedCardManager::ShowNumGoalsCo(int numGoalsToReveal) {
    engine::Ref<ScannedCardManager> self(this);
    const int n = std::min(numGoalsToReveal, static_cast<int>(goalsUI.size()));
    // Staggers the fades: the first bar starts at once and each later one kGoalRevealFrameDelay
    // frames after the one before, so three bars start at frames 0, 5 and 10.
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            for (int f = 0; f < kGoalRevealFrameDelay; ++f) co_await engine::NextFrame{};
        if (!self) co_return;
        StartRoutine(ShowGoalOverTime(goalsUI[static_cast<std::size_t>(i)], kGoalRevealTime));
    }
}

engine::Routine ScannedCardManager::ShowGoalOverTime(engine::Ref<GoalProgressBar> bar, float duration) {
    if (!bar) co_return;
    engine::Ref<engine::CanvasGroup> group = bar->GetComponent<engine::CanvasGroup>();
    if (!group) co_return;
    // The loop ends before alpha reaches 1, so the last value is written after it. With a duration
    // of 0.5 and frames of 0.125 seconds the alphas are 0, 0.25, 0.5 and 0.75, then 1.
    for (float t = 0; t < duration; t += engine::Time::smoothDeltaTime()) {
        if (!group) co_return;
        group->SetAlpha(t / duration);
        co_await engine::NextFrame{};
    }
    if (group) group->SetAlpha(1);
}

// Only the alpha changes. A hidden bar stays active in the hierarchy, so CountMotion still counts
// its motions.
void ScannedCardManager::HideAllGoals() {
    for (const auto& bar : goalsUI)
        if (bar)
            if (auto* group = bar->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
}

void ScannedCardManager::SetCheckmark(int val) {
    if (scannedButton) scannedButton->SetIsOn(val != 0);
}

void ScannedCardManager::SkipAnimation() {
    if (m_animator) m_animator->SetTrigger("SkipForward");
}

void ScannedCardManager::SetScanned(bool value) {
    if (m_CSAniamtions) m_CSAniamtions->isFirstScan = value;
}

void ScannedCardManager::OnRevealed() {
    if (!open_) return;
    // Until the process is done acquiredByThisScan_ does not yet tell whether the card was new, so
    // the reveal is remembered and ScanCardProcess repeats it at its end.
    if (!processDone_) {
        revealPending_ = true;
        return;
    }
    // An owned card shows its checkmark without being acquired again.
    if (!acquiredByThisScan_) allowCardModifyAmount = false;
    SetCheckmark(1);
    // Set back here as well as in ToggleScanButton. If the checkmark change did not run that
    // handler, a flag left false would swallow the user's next press.
    allowCardModifyAmount = true;
    ShowNumGoals(NumActiveGoals);
}

void ScannedCardManager::ToggleScanButton() {
    const bool on = scannedButton && scannedButton->isOn();
    engine::Debug::Log(std::string("<color=magenta>Scan Button Marked as ") + (on ? "True" : "False") +
                       "</color>");
    if (scanParticles) scanParticles->SetActive(on);
    // The flag lets a single checkmark change made by code pass without touching ownership, then
    // arms the handler again for the user's next press.
    if (!allowCardModifyAmount) {
        allowCardModifyAmount = true;
        return;
    }
    ModifyCardOwnedAmount(on ? 1 : -1);
}

void ScannedCardManager::ModifyCardOwnedAmount(int amount) {
    if (!currentCard) return;
    // Comes first because it sets both motion counters to zero, and motions counted earlier would
    // be lost. With two active bars the started count becomes 2, and the blocker falls at the
    // second completion, when 2 >= 2.
    EnableInputBlocker();
    if (auto* owned = catalogue::PlayerCardsOwned::instance()) {
        if (amount < 0)
            owned->RemoveAcquiredCard(currentCard->SetID, currentCard->CardIndex);
        else
            owned->AcquireCard(currentCard->SetID, currentCard->CardIndex);
    }
    SaveAndRepopulate();
    for (const auto& bar : goalsUI) {
        if (!bar) continue;
        CountMotion(*bar);
        bar->ChangeGoalByAmount(amount);
    }
    // No shown bar moves: nothing will lower the blocker but this.
    if (AreGoalAnimationsComplete()) DisableInputBlocker();
}

void ScannedCardManager::UndoThisScansAcquire() {
    if (!acquiredByThisScan_ || !currentCard) return;
    // Cleared first, so that a second call does nothing. With the checkmark on, switching it off
    // is relied on to remove the card through ToggleScanButton, and the early return avoids a
    // second removal; with it off the card is removed directly.
    acquiredByThisScan_ = false;
    if (scannedButton && scannedButton->isOn()) {
        scannedButton->SetIsOn(false);
        return;
    }
    if (auto* owned = catalogue::PlayerCardsOwned::instance())
        owned->RemoveAcquiredCard(currentCard->SetID, currentCard->CardIndex);
    SaveAndRepopulate();
}

void ScannedCardManager::CountMotion(const GoalProgressBar& bar) {
    if (bar.gameObject().activeInHierarchy()) ++numStartedGoalAnimations;
}

void ScannedCardManager::EnableInputBlocker() {
    // Without goals there is no bar motion to wait for, so the blocker is not raised and the
    // counters stay as they are.
    if (NumActiveGoals == 0) {
        engine::Debug::Log("No relevant goals, not enabling input blocker.");
        return;
    }
    numCompletedGoalAnimations = 0;
    numStartedGoalAnimations = 0;
    if (auto* overlays = OverlayManager::instance()) overlays->SetInputBlocker(true);
}

void ScannedCardManager::DisableInputBlocker() {
    if (auto* overlays = OverlayManager::instance()) overlays->SetInputBlocker(false);
}

void ScannedCardManager::OnGoalAnimComplete() {
    ++numCompletedGoalAnimations;
    if (AreGoalAnimationsComplete()) DisableInputBlocker();
}

void ScannedCardManager::EndOverlay() {
    // Stops the loading coroutines before anything is released: with open_ false and a new number,
    // Current() fails at their next check. A pending reveal is dropped too, or it would play for
    // the next card.
    open_ = false;
    revealPending_ = false;
    ++process_;
    numCompletedGoalAnimations = numStartedGoalAnimations = 0;
    // Clears a trigger the animator has not used yet, so it cannot act on the next opening.
    if (m_animator) m_animator->ResetTrigger("Loaded");
    if (auto* overlays = OverlayManager::instance()) overlays->CloseOverlay();
    DisableInputBlocker();
    if (scanner) scanner->ReadyNextScan();
    if (auto* bundles = content::AssetBundleManager::instance()) {
        if (!loadedCardImageName.empty()) bundles->UnloadAssetBundle(loadedCardImageName, false);
    }
    // Emptied after the unload, so the next LoadImage does not unload the same bundle again.
    loadedCardImageName.clear();
    if (altOptions) altOptions->UnloadPrefetched();
    if (tarvishUI) tarvishUI->InitializeTarvishUI(false, false);
    if (m_CSAniamtions) m_CSAniamtions->FadeOutTarvishUI(0);
    TarvishFullCard::UnloadPromoArts();
}

void ScannedCardManager::CloseCardScanWindow() {
    // A second close finds open_ false and sends no second event. The event goes out before
    // EndOverlay, while the overlay's state is still in place.
    if (!open_) return;
    if (currentCard) {
        ui::scan::SendCardScanned(ui::scan::ScanOutcome::MainClose, &*currentCard);
    } else {
        ui::scan::SendCardScanned(ui::scan::ScanOutcome::ClosedWithoutPick, nullptr);
    }
    EndOverlay();
}

// Does the same teardown as CloseCardScanWindow but sends no event itself.
void ScannedCardManager::CloseCardScanWindowFromAlt() {
    if (!open_) return;
    EndOverlay();
}
