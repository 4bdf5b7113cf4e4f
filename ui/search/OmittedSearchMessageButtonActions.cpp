// SPDX-License-Identifier: MIT
#include "ui/search/OmittedSearchMessageButtonActions.h"

#include "ui/shell/MenuManager.h"
#include "ui/shell/NavBarManager.h"

// Selects the browse tab first, then opens its submenu; either step is skipped by itself when its
// manager is absent.
void OmittedSearchMessageButtonActions::GoToBrowseMenu() {
    if (auto* nav = NavBarManager::instance()) nav->UpdateTabs(NavBarManager::kBrowseTab);
    if (auto* menus = MenuManager::instance(); menus && menus->browseMenu)
        menus->GoToSubmenu(*menus->browseMenu);
}
