// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "ui/browse/SetViewManager.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/ShellFrameView.h"

namespace ui::browse {

// The set view's screens beside the tab screens: "SetViewScreen" (the pager header "SetPager" with its
// arrows "SetPrevious" and "SetNext", the goal bar "GoalBar" with the "Goals" button, the quick filters
// "QuickAll", "QuickCreatures", "QuickTrainers" and "QuickEnergy", the switch "SetOwnedOnly" and the card
// grid) and "SetGoalsScreen" (the goal choice youngster mode opens on, one "Goal_NAME" entry per goal).
SetViewManager& BuildSetView(const shell::ShellFrame& frame);

// The goals overlay under the overlay host: one "Goal_NAME" entry per goal and "GoalsClose"; the host
// opens it as its goals overlay.
void BuildGoalsOverlay(OverlayManager& host);

}  // namespace ui::browse
