// SPDX-License-Identifier: MIT
#include "ui/shell/PlayerPrefsManager.h"

#include "engine/prefs/PlayerPrefs.h"

// Reads and writes three integer preferences directly in engine::PlayerPrefs and keeps no copy of
// them. A key that was never written reads as 1 for youngsterMode and 0 for the other two, and
// reading does not store that default.
int PlayerPrefsManager::youngsterMode() const {
    return engine::PlayerPrefs::GetInt(YMKey, 1);
}

void PlayerPrefsManager::SetYoungsterMode(int value) {
    engine::PlayerPrefs::SetInt(YMKey, value);
}

int PlayerPrefsManager::scannedCardFilter() const {
    return engine::PlayerPrefs::GetInt(SCFKey, 0);
}

void PlayerPrefsManager::SetScannedCardFilter(int value) {
    engine::PlayerPrefs::SetInt(SCFKey, value);
}

int PlayerPrefsManager::scanTipPopup() const {
    return engine::PlayerPrefs::GetInt(STPKey, 0);
}

void PlayerPrefsManager::SetScanTipPopup(int value) {
    engine::PlayerPrefs::SetInt(STPKey, value);
}

void PlayerPrefsManager::Save() {
    engine::PlayerPrefs::Save();
}

void PlayerPrefsManager::OnApplicationPause(bool paused) {
    // Coming back from a pause passes false and saves nothing.
    if (paused) Save();
}

void PlayerPrefsManager::OnApplicationQuit() {
    Save();
}
