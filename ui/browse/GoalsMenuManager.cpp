// SPDX-License-Identifier: MIT
#include "ui/browse/GoalsMenuManager.h"

#include "engine/ui/Image.h"
#include "ui/browse/GoalProgressBar.h"

// Gathers the goal bars under the list's content once, at start, and shows one as selected: both
// selection calls first write isSelected on the listed bars, then Paint turns those flags into
// colours.
void GoalsMenuManager::Start() {
    goalList.clear();
    if (engine::GameObject* content = scrollViewContent.get())
        for (GoalProgressBar* bar : content->GetComponentsInChildren<GoalProgressBar>(true))
            goalList.emplace_back(bar);
    // Unselected bars keep their own colour until the first Paint.
    for (const auto& bar : goalList)
        if (bar && bar->isSelected)
            if (auto* image = bar->GetComponent<engine::Image>()) image->SetColor(selectedColor);
}

void GoalsMenuManager::UpdateGoalSelection(GoalProgressBar& selectedGoal) {
    for (const auto& bar : goalList)
        if (bar) bar->isSelected = bar.get() == &selectedGoal;
    Paint();
}

void GoalsMenuManager::UpdateGoalSelection(const catalogue::GoalInfo* selectedGoal) {
    GoalProgressBar* found = nullptr;
    for (const auto& bar : goalList) {
        if (!bar) continue;
        // The flags are cleared in the same pass, so a null or unlisted goal leaves no listed bar
        // selected.
        bar->isSelected = false;
        if (!found && selectedGoal && bar->goalInfo().get() == selectedGoal) found = bar.get();
    }
    if (found) found->isSelected = true;
    Paint();
}

void GoalsMenuManager::Paint() {
    for (const auto& bar : goalList)
        if (bar)
            if (auto* image = bar->GetComponent<engine::Image>())
                image->SetColor(bar->isSelected ? selectedColor : unselectedColor);
}
