// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/manager/CatalogueAssets.h"
#include "content/localization/LocTMP.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/packages/Asset.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Text.h"

// The progress of one goal in one set: a fill, the owned count over the total, and a completed look.
// The set view's goal bar, the entries of the goals list and overlay, and the scan result's bars.
class GoalProgressBar : public engine::MonoBehaviour {
  public:
    static constexpr float kTextEffectStartSize = 74;

    std::string goalInfoName;
    std::shared_ptr<catalogue::GoalInfo> cachedGoalInfo;
    bool isSelected = false;
    // An entry of the goals overlay: it opens and collapses with its total.
    bool isGoalsOverlay = false;
    engine::Ref<engine::Image> goalIcon;
    engine::Ref<content::LocTMP> goalText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> fillbar;
    int goalTotal_TextSize = 30;
    float progressBarDuration = 2;
    // The floating "+N"; its text element is the first one in it.
    engine::Template floatingTextPrefab;
    engine::AnimationCurve fillCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // [0] an unfinished goal, [1] a completed one; none keeps the goal's own icon.
    std::vector<std::shared_ptr<engine::packages::Sprite>> goalSprites;
    engine::Color incompleteGoalColor{0.411f, 0.882f, 1, 1};
    engine::Color incompleteIconColor{0.945f, 0.945f, 0.945f, 1};
    engine::Color completedGoalColor{0.98f, 0.98f, 0.32f, 1};
    int goal_total = 0;
    int goal_progress = 0;
    // The last query's figures, written by the set view and the bar's own query.
    int temp_goal_total = 0;
    int temp_goal_progress = 0;
    float progressText_fontSize = 0;
    engine::Ref<engine::Animator> m_Animator;
    engine::Vector2 openSize{0, 180};
    float closeSize = -20;
    bool isOpen = true;
    engine::Signal<> OnBarMovementComplete;

    // The cached goal, else the one named goalInfoName (cached once found).
    std::shared_ptr<catalogue::GoalInfo> goalInfo();
    void SetGoalInfo(std::shared_ptr<catalogue::GoalInfo> goal);

    // Icon, name and list selection, then the animation to the last query's figures.
    void SetGoalDisplay(const std::shared_ptr<catalogue::GoalInfo>& newGoal);
    // Selects that list entry and animates to its figures.
    void SetGoalDisplay(GoalProgressBar& newGoal);
    void SetGoalDisplayInstantly(const std::shared_ptr<catalogue::GoalInfo>& newGoal);
    engine::Routine UpdateProgressBar(int newGoalProgress, int newGoalTotal, bool scanEffect);
    void UpdateProgressBarInstantly(int newGoalProgress, int newGoalTotal);
    void ChangeGoalByAmount(int amount);
    void AddBarMotionCompleteCallback(std::function<void()> callback);
    engine::Routine TextEffect(int pointChange);
    engine::Routine AddEntry(float duration);
    engine::Routine RemoveEntry(float duration);
    // Shows the goal's cards of the set view's set in its grid; bound to the bar's button.
    void ExecuteQueryAndPopulateScroller();

    // The goal's icon from the goals package; none when it has none.
    static std::shared_ptr<engine::packages::Sprite> GoalIcon(const catalogue::GoalInfo& goal);

    // The goal's cards of one set and how many of them are owned (distinct card numbers per set id).
    static void GetObjectiveProgress(const catalogue::GoalInfo& goal, const std::string& setName,
                                     int& ownedCount, int& totalCount);

    // "3<size=30>/12</size>": the slash and the total at the smaller size.
    static std::string ProgressText(int progress, int total, int totalTextSize);
    static bool IsComplete(int progress, int total) { return progress > 0 && progress == total; }

    void Start() override;
    // An animation the bar's hiding stops still lands on its figures and reports its end.
    void OnDisable() override;

  private:
    void SetIconAndName(const catalogue::GoalInfo* goal);
    void SelectInGoalsList(const catalogue::GoalInfo* goal);
    void ShowText(int progress, int total);
    void SetIcon(int sprite);
    void SetFillColour(engine::Color colour, bool withChild);
    void SetOpenState(engine::Vector2 size, float alpha);
    void OpenEntryAtOnce();
    void CloseEntryAtOnce();
    engine::Routine Resize(engine::Vector2 from, engine::Vector2 to, float fromAlpha, float toAlpha,
                           float duration);
    void FinishAnimation(int progress, int total);
    // Animates to the figures, or shows them at once while the bar is hidden and cannot animate.
    void AnimateTo(int progress, int total);

    int animating_ = 0;
    int targetProgress_ = 0;
    int targetTotal_ = 0;
};
