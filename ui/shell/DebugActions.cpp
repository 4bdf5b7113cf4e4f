// SPDX-License-Identifier: MIT
#include "ui/shell/DebugActions.h"

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "content/assets/AssetBundleManager.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/shell/DebugManager.h"
#include "ui/shell/MenuManager.h"
#include "ui/shell/Restart.h"

// Small actions that debug controls call, each handing its work to the preferences, the card
// collection or a manager. Those that need a manager do nothing while it does not exist.
void DebugClearAssetBundles::ClearAssetBundles() {
    if (catalogue::CardDatabase::instance() && content::AssetBundleManager::instance() &&
        MenuManager::instance())
        RestartGame::LoadRestartScene();
}

void DebugClearPlayerPrefs::ClearAllPrefs() {
    // This removes every stored preference, including the consent kept under
    // ConsentPopup::kAckConsentKey.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}

void DebugClearPlayerPrefs::ClearPrefByName(const std::string& keyName) {
    engine::PlayerPrefs::DeleteKey(keyName);
    // Saved at once, so the removal does not depend on a later save.
    engine::PlayerPrefs::Save();
}

void DisableOnNonDebugBuilds::Awake() {
    gameObject().SetActive(false);
}

void DisableOnNonDebugBuilds::OnEnable() {
    // Awake runs once, so this repeats the step whenever other code activates the object again.
    gameObject().SetActive(false);
}

void DebugClearPlayerSave::ClearPlayerSave() {
    if (catalogue::PlayerCardsOwned* owned = catalogue::PlayerCardsOwned::instance()) owned->ClearAll();
}

void DebugAcquireAllCards::AcquireAllCards() {
    if (DebugManager* debug = DebugManager::instance()) debug->AcquireAllCards();
}

void ModifyDate::OnUpdateModifyDate(const std::string& value) {
    engine::PlayerPrefs::SetString(kOverrideDateKey, value);
}
