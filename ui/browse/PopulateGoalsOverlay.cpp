// SPDX-License-Identifier: MIT
#include "ui/browse/PopulateGoalsOverlay.h"

#include "engine/object/GameObject.h"
#include "ui/browse/CardTally.h"
#include "ui/browse/GoalProgressBar.h"
#include "ui/browse/SetViewManager.h"

// Counts, for each goal bar below this object, the goal's cards in the set view's current set and
// how many are owned, and hands both figures to the bar; enabling the overlay does this without
// animation.
void PopulateGoalsOverlay::OnEnable() {
    Populate(true);
}

void PopulateGoalsOverlay::Populate(bool instant) {
    SetViewManager* view = SetViewManager::instance();
    const std::string setId = view ? view->GetCurrentSetId() : std::string();
    for (GoalProgressBar* bar : GetComponentsInChildren<GoalProgressBar>(true)) {
        const auto goal = bar->goalInfo();
        // A goal the goals data lacks has no cards to show: its entry collapses.
        ui::browse::CardTally tally;
        if (goal) {
            auto rows = ui::browse::QuerySetForScreen(setId, goal->goalQuery);
            ui::browse::MarkOwned(rows.get());
            tally = ui::browse::TallyRows(rows.get());
            if (bar->goalText) bar->goalText->SetTextByID(goal->goalName);
        }
        // A hidden overlay sets the figures directly even when asked to animate; otherwise this
        // object, not the bar, hosts the animation routine.
        if (instant || !gameObject().activeInHierarchy())
            bar->UpdateProgressBarInstantly(tally.owned, tally.total);
        else
            StartRoutine(bar->UpdateProgressBar(tally.owned, tally.total, false));
    }
}
