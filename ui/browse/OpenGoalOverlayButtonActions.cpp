// SPDX-License-Identifier: MIT
#include "ui/browse/OpenGoalOverlayButtonActions.h"

#include "ui/shell/OverlayManager.h"

// Opens the goals overlay through the overlay manager, and does nothing while either is missing.
void OpenGoalOverlayButtonActions::OpenGoalsOverlay() {
    OverlayManager* overlays = OverlayManager::instance();
    if (overlays && overlays->goalsOverlay) overlays->OpenOverlay(*overlays->goalsOverlay);
}
