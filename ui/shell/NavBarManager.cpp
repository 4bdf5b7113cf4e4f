// SPDX-License-Identifier: MIT
#include "ui/shell/NavBarManager.h"

#include "telemetry/analytics/AnalyticsManager.h"

namespace {

// Marks the button whose index equals the selected tab as active and the others as inactive,
// reports the interaction type for tabs 0 to 2, and remembers the tab left behind. Choosing the
// current tab again does nothing, so it is not reported twice.
const char* const kInteractionTypes[] = {"ChangeTabSearch", "ChangeTabBrowse", "ChangeTabScan"};

}  // namespace

void NavBarManager::Start() {
    UpdateTabs(defaultScreen);
}

void NavBarManager::UpdateTabs(int selectedTab) {
    if (selectedTab == currentTab) return;
    for (size_t i = 0; i < navButtons.size(); ++i)
        if (engine::Animator* button = navButtons[i].get())
            button->SetBool("Active", static_cast<int>(i) == selectedTab);
    if (selectedTab >= 0 && selectedTab < 3)
        if (AnalyticsManager* analytics = AnalyticsManager::instance())
            analytics->UpdateInteractionType(kInteractionTypes[selectedTab]);
    previousTab = currentTab;
    currentTab = selectedTab;
}
