// SPDX-License-Identifier: MIT
#include "ui/shell/TabButtonActions.h"

#include "content/config/ConfigService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/MenuManager.h"
#include "ui/shell/NavBarManager.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/Restart.h"

namespace {

// Handles taps on the three tabs: each plays the click sound, then moves the tab bar and the menu
// stack together. Search and scan first check their configuration switch; when it is off, a dialog
// opens and the method returns before the tab or the screen changes. A manager that does not exist
// just has its step skipped.
void PlayClip(const engine::AudioSource::Clip& clip) {
    if (SFXManager* sfx = SFXManager::instance()) sfx->Play(clip);
}

// The screen comes as a pointer to member, so it is read only once the menu manager is known to
// exist.
void ShowTab(int tab, engine::Ref<MenuInfo> MenuManager::*screen) {
    if (NavBarManager* bar = NavBarManager::instance()) bar->UpdateTabs(tab);
    MenuManager* menus = MenuManager::instance();
    if (!menus) return;
    if (MenuInfo* target = (menus->*screen).get()) menus->GoToSubmenu(*target);
}

}  // namespace

bool TabButtonActions::FeatureDisabled(const char* configKey) {
    content::ConfigService* config = content::ConfigService::instance();
    // Without a configuration service the feature counts as enabled.
    return config && config->GetValue(configKey, "") == "True";
}

void TabButtonActions::OpenFeatureDisabledDialog() {
    OverlayManager* overlays = OverlayManager::instance();
    if (!overlays) return;
    // Refusing carries an empty action; only accepting runs the restart.
    overlays->OpenDialog({"ui_featuredisabled"},
                         {ButtonInfo("ui_no", {}, _onDialogCancelAudioClip),
                          ButtonInfo("ui_yes", &RestartGame::LoadRestartScene, _onDialogConfirmAudioClip)});
}

void TabButtonActions::GoToSearchMenu() {
    PlayClip(_tabClickAudioClip);
    if (FeatureDisabled("searchdisable")) {
        OpenFeatureDisabledDialog();
        return;
    }
    ShowTab(NavBarManager::kSearchTab, &MenuManager::searchMenu);
}

void TabButtonActions::GoToBrowseMenu() {
    PlayClip(_tabClickAudioClip);
    ShowTab(NavBarManager::kBrowseTab, &MenuManager::browseMenu);
}

void TabButtonActions::GoToScanMenu() {
    PlayClip(_tabClickAudioClip);
    if (FeatureDisabled("scannerdisable")) {
        OpenFeatureDisabledDialog();
        return;
    }
    // Reached only when the scanner is enabled, so a tap that ends in the dialog does not set the
    // flag.
    if (engine::PlayerPrefs::GetInt(kFirstChangeTabScanKey, 0) == 0)
        engine::PlayerPrefs::SetInt(kFirstChangeTabScanKey, 1);
    ShowTab(NavBarManager::kScanTab, &MenuManager::scanMenu);
}
