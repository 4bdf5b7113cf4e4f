// SPDX-License-Identifier: MIT
#include "ui/browse/GoalProgressBar.h"

#include <cmath>
#include <exception>

#include "catalogue/manager/GoalsManager.h"
#include "content/assets/AssetBundleManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObjects.h"
#include "ui/browse/CardTally.h"
#include "ui/browse/GoalsMenuManager.h"
#include "ui/browse/SetViewManager.h"

using engine::Vector2;
using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;

namespace {

// Shows a goal's progress as text, icon and a filling bar, and counts that progress from a card
// query. New figures arrive either animated, through a routine that runs frame by frame, or at
// once when the bar is hidden. Both ways end by storing the figures, which are the starting point
// of the next animation. In the goals overlay an entry also opens or closes as its total leaves or
// reaches zero.
void SetNativeSize(engine::Image& image) {
    const auto& sprite = image.sprite();
    if (!sprite || !sprite->texture()) return;
    auto& rect = image.rectTransform();
    rect.SetSizeDelta(
        {static_cast<float>(sprite->texture()->width()), static_cast<float>(sprite->texture()->height())});
}

Vector2 LerpSize(Vector2 a, Vector2 b, float t) {
    const float k = Clamp01(t);
    return a + (b - a) * k;
}

}  // namespace

void GoalProgressBar::Start() {
    if (progressText) progressText_fontSize = static_cast<float>(progressText->fontSize());
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
}

// Looks the goal up by name on first use and keeps it. A null result is not kept as an answer, so
// a later call tries again.
std::shared_ptr<catalogue::GoalInfo> GoalProgressBar::goalInfo() {
    if (cachedGoalInfo) return cachedGoalInfo;
    if (auto* goals = catalogue::GoalsManager::instance()) cachedGoalInfo = goals->GetGoal(goalInfoName);
    return cachedGoalInfo;
}

void GoalProgressBar::SetGoalInfo(std::shared_ptr<catalogue::GoalInfo> goal) {
    // The name is read before the pointer is moved from on the next line.
    goalInfoName = goal ? goal->goalName : std::string();
    cachedGoalInfo = std::move(goal);
}

// Only the slash and total take the given size: 3 of 10 at size 20 gives "3<size=20>/10</size>".
std::string GoalProgressBar::ProgressText(int progress, int total, int totalTextSize) {
    return std::to_string(progress) + "<size=" + std::to_string(totalTextSize) + ">/" +
           std::to_string(total) + "</size>";
}

void GoalProgressBar::ShowText(int progress, int total) {
    if (progressText) progressText->SetText(ProgressText(progress, total, goalTotal_TextSize));
}

// Callers pass 0 for an incomplete goal and 1 for a complete one. Without a sprite at that index
// the icon keeps its picture, such as the goal's own from SetIconAndName.
void GoalProgressBar::SetIcon(int sprite) {
    engine::Image* icon = goalIcon.get();
    if (!icon || sprite >= static_cast<int>(goalSprites.size()) || !goalSprites[sprite]) return;
    icon->SetSprite(goalSprites[sprite]);
    SetNativeSize(*icon);
}

void GoalProgressBar::SetFillColour(engine::Color colour, bool withChild) {
    engine::Image* fill = fillbar.get();
    if (!fill) return;
    fill->SetColor(colour);
    // The first child is recoloured only on bars with an animator.
    if (!withChild || !m_Animator || fill->gameObject().childCount() == 0) return;
    if (auto* child = fill->gameObject().GetChild(0)->GetComponent<engine::Image>()) child->SetColor(colour);
}

void GoalProgressBar::SetIconAndName(const catalogue::GoalInfo* goal) {
    if (goalText) {
        if (goal)
            goalText->SetTextByID(goal->goalName);
        else
            goalText->SetTextRaw("");
    }
    if (!goal || !goalIcon) return;
    // A goal whose icon cannot be loaded leaves the previous picture in place.
    if (auto sprite = GoalIcon(*goal)) goalIcon->SetSprite(std::move(sprite));
}

std::shared_ptr<engine::packages::Sprite> GoalProgressBar::GoalIcon(const catalogue::GoalInfo& goal) {
    auto* assets = content::AssetBundleManager::instance();
    if (!assets || goal.goalIcon.empty()) return nullptr;
    return assets->LoadAssetFromAssetBundle<engine::packages::Sprite>(
        "goals", goal.goalIcon, catalogue::GoalsManager::kResourcesPath);
}

void GoalProgressBar::AnimateTo(int progress, int total) {
    if (gameObject().activeInHierarchy())
        StartRoutine(UpdateProgressBar(progress, total, false));
    else
        UpdateProgressBarInstantly(progress, total);
}

void GoalProgressBar::SelectInGoalsList(const catalogue::GoalInfo* goal) {
    if (auto* list = GoalsMenuManager::instance()) list->UpdateGoalSelection(goal);
}

// Moves to temp_goal_progress and temp_goal_total, so these must hold the new goal's figures
// before the call.
void GoalProgressBar::SetGoalDisplay(const std::shared_ptr<catalogue::GoalInfo>& newGoal) {
    SetIconAndName(newGoal.get());
    SelectInGoalsList(newGoal.get());
    AnimateTo(temp_goal_progress, temp_goal_total);
}

// Takes both the goal and the figures from another bar, so the temp figures play no part here.
void GoalProgressBar::SetGoalDisplay(GoalProgressBar& newGoal) {
    if (auto* list = GoalsMenuManager::instance()) list->UpdateGoalSelection(newGoal);
    SetIconAndName(newGoal.goalInfo().get());
    AnimateTo(newGoal.goal_progress, newGoal.goal_total);
}

// Redraws with the figures this bar already stores; they have to be set beforehand.
void GoalProgressBar::SetGoalDisplayInstantly(const std::shared_ptr<catalogue::GoalInfo>& newGoal) {
    try {
        SetIconAndName(newGoal.get());
    } catch (const std::exception&) {
        // A failure here costs only the icon or text; the list selection and the figures are still
        // updated.
        engine::Debug::LogWarning("Failed to set icon and text");
    }
    SelectInGoalsList(newGoal.get());
    UpdateProgressBarInstantly(goal_progress, goal_total);
}

void GoalProgressBar::SetOpenState(Vector2 size, float alpha) {
    engine::EnsureRectTransform(gameObject()).SetSizeDelta(size);
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void GoalProgressBar::OpenEntryAtOnce() {
    isOpen = true;
    SetOpenState(openSize, 1);
}

void GoalProgressBar::CloseEntryAtOnce() {
    isOpen = false;
    // Closing keeps the current width and changes only the height, whereas AddEntry grows from
    // zero in both directions.
    SetOpenState({engine::EnsureRectTransform(gameObject()).sizeDelta().x, closeSize}, 0);
}

engine::Routine GoalProgressBar::AddEntry(float duration) {
    // Set before the first wait, so an update arriving while the entry is still growing does not
    // open it a second time.
    isOpen = true;
    const Vector2 closed{};
    co_await Resize(closed, openSize, 0, 1, duration);
}

engine::Routine GoalProgressBar::RemoveEntry(float duration) {
    isOpen = false;
    const Vector2 closed{engine::EnsureRectTransform(gameObject()).sizeDelta().x, closeSize};
    co_await Resize(openSize, closed, 1, 0, duration);
}

engine::Routine GoalProgressBar::Resize(Vector2 from, Vector2 to, float fromAlpha, float toAlpha,
                                        float duration) {
    engine::Ref<GoalProgressBar> self(this);
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::smoothDeltaTime()) {
        const float k = fillCurve.Evaluate(Clamp01(elapsed / progressBarDuration));
        // The alpha runs on half the bar's time, ahead of the size: with a progressBarDuration of
        // 2, at 0.5 the alpha is halfway while the curve is read at 0.25.
        SetOpenState(LerpSize(from, to, k), Lerp(fromAlpha, toAlpha, elapsed / (progressBarDuration * 0.5f)));
        co_await engine::NextFrame{};
        // The bar may be destroyed during the wait, so self is tested before any member is touched
        // again.
        if (!self) co_return;
    }
    // Lands on the exact end values, whatever the last frame's step was.
    SetOpenState(to, toAlpha);
}

engine::Routine GoalProgressBar::UpdateProgressBar(int newGoalProgress, int newGoalTotal, bool scanEffect) {
    engine::Ref<GoalProgressBar> self(this);
    if (isGoalsOverlay) {
        // A hidden entry cannot host its own animation; it takes its new size at once.
        const bool animate = gameObject().activeInHierarchy();
        // Acts only on a change between empty and non-empty; going from 5 to 8 cards leaves an
        // open entry alone.
        if (newGoalTotal == 0 && isOpen) {
            if (animate)
                StartRoutine(RemoveEntry(1));
            else
                CloseEntryAtOnce();
        } else if (newGoalTotal > 0 && !isOpen) {
            if (animate)
                StartRoutine(AddEntry(1));
            else
                OpenEntryAtOnce();
        }
    }
    ShowText(newGoalProgress, newGoalTotal);
    // Only the incomplete look is applied up front; the completed colour and icon wait until the
    // bar has arrived.
    if (newGoalProgress < newGoalTotal) {
        SetFillColour(incompleteGoalColor, true);
        SetIcon(0);
    }
    // goal_progress still holds the old figure here, so going from 5 to 7 shows "+2".
    if (scanEffect && gameObject().activeInHierarchy())
        StartRoutine(TextEffect(newGoalProgress - goal_progress));
    // From 5 of 10 to 7 of 10 the fill runs from 0.5 to 0.7. A total of zero counts as an empty
    // bar.
    const float from = ui::browse::FillFraction(goal_progress, goal_total);
    const float to = ui::browse::FillFraction(newGoalProgress, newGoalTotal);
    ++animating_;
    // Kept as members so that OnDisable can finish the move when the bar is hidden midway.
    targetProgress_ = newGoalProgress;
    targetTotal_ = newGoalTotal;
    float elapsed = 0;
    do {
        elapsed += engine::Time::smoothDeltaTime();
        if (fillbar)
            fillbar->SetFillAmount(
                Lerp(from, to, fillCurve.Evaluate(Clamp01(elapsed / progressBarDuration))));
        co_await engine::NextFrame{};
        if (!self) co_return;
    } while (elapsed < progressBarDuration);
    // Hidden meanwhile: its end has been taken already.
    if (animating_ == 0) co_return;
    --animating_;
    FinishAnimation(newGoalProgress, newGoalTotal);
}

// Ends a running animation at its latest target, so that hiding the bar loses neither the figures
// nor the completion callback. The counter is cleared first, which tells a routine that still
// resumes to stop without finishing again.
void GoalProgressBar::OnDisable() {
    if (animating_ == 0) return;
    animating_ = 0;
    FinishAnimation(targetProgress_, targetTotal_);
}

void GoalProgressBar::FinishAnimation(int newGoalProgress, int newGoalTotal) {
    if (fillbar) fillbar->SetFillAmount(ui::browse::FillFraction(newGoalProgress, newGoalTotal));
    if (IsComplete(newGoalProgress, newGoalTotal)) {
        if (m_Animator) {
            m_Animator->SetBool("Active", true);
            SetFillColour(completedGoalColor, true);
        }
        // Bars without an animator skip the block above and get their completed colour here.
        SetFillColour(completedGoalColor, false);
        SetIcon(1);
    }
    goal_progress = newGoalProgress;
    goal_total = newGoalTotal;
    // Comes last, so a listener that reads goal_progress or goal_total finds the new figures.
    OnBarMovementComplete.Invoke();
}

// Applies the same figures and looks as the animated way, but neither invokes
// OnBarMovementComplete nor touches the animator.
void GoalProgressBar::UpdateProgressBarInstantly(int newGoalProgress, int newGoalTotal) {
    if (isGoalsOverlay) {
        if (newGoalTotal > 0 && !isOpen)
            OpenEntryAtOnce();
        else if (newGoalTotal == 0 && isOpen)
            CloseEntryAtOnce();
    }
    ShowText(newGoalProgress, newGoalTotal);
    if (fillbar) fillbar->SetFillAmount(ui::browse::FillFraction(newGoalProgress, newGoalTotal));
    if (IsComplete(newGoalProgress, newGoalTotal)) {
        SetFillColour(completedGoalColor, false);
        SetIcon(1);
    } else {
        SetFillColour(incompleteGoalColor, true);
        SetIcon(0);
    }
    goal_total = newGoalTotal;
    goal_progress = newGoalProgress;
}

void GoalProgressBar::ChangeGoalByAmount(int amount) {
    AnimateTo(goal_progress + amount, goal_total);
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    // The animated update waits at least one frame, so its finish comes after this and can set
    // "Active" again if the goal is then complete.
    if (m_Animator) m_Animator->SetBool("Active", false);
}

void GoalProgressBar::AddBarMotionCompleteCallback(std::function<void()> callback) {
    OnBarMovementComplete.AddListener(std::move(callback));
}

engine::Routine GoalProgressBar::TextEffect(int pointChange) {
    if (floatingTextPrefab) {
        if (engine::GameObject* made = engine::Instantiate(floatingTextPrefab, &gameObject()))
            if (auto* text = made->GetComponentInChildren<engine::Text>(true))
                text->SetText("+" + std::to_string(pointChange));
    }
    // Covers an effect that runs before Start has read the size; without it the text would shrink
    // towards nothing.
    if (progressText && progressText_fontSize <= 0)
        progressText_fontSize = static_cast<float>(progressText->fontSize());
    engine::Ref<GoalProgressBar> self(this);
    // Time counts double, so the text is back to its size halfway through the bar's move: after
    // 0.5 for a duration of 1.
    for (float i = 0; i < progressBarDuration; i += 2 * engine::Time::smoothDeltaTime()) {
        if (progressText)
            progressText->SetFontSize(static_cast<int>(
                std::lround(Lerp(kTextEffectStartSize, progressText_fontSize, i / progressBarDuration))));
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    // Restores the exact size, which the last step of the loop may not have reached.
    if (progressText) progressText->SetFontSize(static_cast<int>(std::lround(progressText_fontSize)));
}

// Runs the goal's query on the set the view currently shows, and records it as the view's previous
// query before the rows are displayed. The owned-only toggle is read at the moment of the call.
void GoalProgressBar::ExecuteQueryAndPopulateScroller() {
    SetViewManager* view = SetViewManager::instance();
    const auto goal = goalInfo();
    if (!view || !goal) return;
    auto rows = ui::browse::QuerySetForScreen(view->GetCurrentSetId(), goal->goalQuery);
    view->SetPrevQuery(goal->goalQuery);
    view->ShowRows(rows, false, view->ownedOnlyToggle && view->ownedOnlyToggle->isOn());
    isSelected = true;
}

// Counts a goal within one set without changing any bar. Five distinct cards with two owned give 2
// and 5; a query that fails gives 0 and 0.
void GoalProgressBar::GetObjectiveProgress(const catalogue::GoalInfo& goal, const std::string& setName,
                                           int& ownedCount, int& totalCount) {
    auto rows = ui::browse::QuerySetForScreen(setName, goal.goalQuery);
    // Must precede the tally, which reads the owned counts this fills in.
    ui::browse::MarkOwned(rows.get());
    const ui::browse::CardTally tally = ui::browse::TallyRows(rows.get());
    ownedCount = tally.owned;
    totalCount = tally.total;
}
