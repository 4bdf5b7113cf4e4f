// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "engine/ui/Animator.h"

// The tab bar's look: which tab button shows as selected, and the analytics interaction type of the tab.
class NavBarManager : public MonoSingleton<NavBarManager> {
  public:
    static constexpr int kSearchTab = 0;
    static constexpr int kBrowseTab = 1;
    static constexpr int kScanTab = 2;

    // Indexed by tab.
    std::vector<engine::Ref<engine::Animator>> navButtons;
    int defaultScreen = kBrowseTab;
    int currentTab = -1;
    int previousTab = -1;

    void UpdateTabs(int selectedTab);
    int GetCurrentTab() const { return currentTab; }

    void Start() override;
};
