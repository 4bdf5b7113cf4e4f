// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "ui/shell/MenuInfo.h"
#include "ui/shell/MenuManager.h"
#include "ui/shell/NavBarManager.h"

namespace ui::shell {

// The tab screens' content roots, each a child of its screen that fills it; the search, browse and scan
// areas build their screens under them.
inline constexpr const char* kSearchScreenContent = "SearchScreenContent";
inline constexpr const char* kBrowseScreenContent = "BrowseScreenContent";
inline constexpr const char* kScanScreenContent = "ScanScreenContent";

struct ShellFrame {
    MenuManager* menus = nullptr;
    NavBarManager* tabs = nullptr;
    MenuInfo* searchScreen = nullptr;
    MenuInfo* browseScreen = nullptr;
    MenuInfo* scanScreen = nullptr;
    engine::GameObject* searchContent = nullptr;
    engine::GameObject* browseContent = nullptr;
    engine::GameObject* scanContent = nullptr;
};

// Makes root the content scene's frame: a canvas under the overlay host with the backgrounds, the
// title bar ("MenuTitle", "Back", "Options"), the three tab screens, the swipe area ("SlideBack") and
// the tab bar ("TabSearch", "TabBrowse", "TabScan"). Browse is the home screen shown first.
ShellFrame BuildShellFrame(engine::GameObject& root);

// Adds a screen to the stack beside the tab screens: hidden until shown, filling the space between the
// bars, with an empty child named name + "Content" to build it in. A base-level screen empties the back
// stack when it is shown.
MenuInfo& AddScreen(MenuManager& menus, const std::string& name, const std::string& titleKey, bool baseLevel);
// The child of a screen that AddScreen made to hold its objects.
engine::GameObject* ScreenContent(MenuInfo& screen);

}  // namespace ui::shell
