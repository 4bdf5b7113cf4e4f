// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "catalogue/manager/CatalogueAssets.h"
#include "core/singletons/MonoSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"

class GoalProgressBar;

// The goals list: one entry per goal, the selected one drawn in the selection colour.
class GoalsMenuManager : public MonoSingleton<GoalsMenuManager> {
  public:
    engine::Color selectedColor{1, 1, 1, 1};
    engine::Color unselectedColor{1, 1, 1, 1};
    engine::Ref<engine::GameObject> scrollViewContent;
    // Every bar under the list's content, hidden ones included, taken when the manager starts.
    std::vector<engine::Ref<GoalProgressBar>> goalList;

    void UpdateGoalSelection(GoalProgressBar& selectedGoal);
    // Selects the first entry showing that very goal; none when no entry has it.
    void UpdateGoalSelection(const catalogue::GoalInfo* selectedGoal);

    void Start() override;

  private:
    void Paint();
};
