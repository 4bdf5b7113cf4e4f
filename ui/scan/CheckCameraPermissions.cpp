// SPDX-License-Identifier: MIT
#include "ui/scan/CheckCameraPermissions.h"

#include "content/localization/LocalizationManager.h"
#include "engine/device/Permissions.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/scan/CreateDialogBox.h"
#include "ui/shell/PlayerPrefsManager.h"

namespace {

// Sets up the scan screen according to the camera permission, at the start and on each return from
// a pause. The start routine fills in the instructions, requests the permission, switches the
// objects a frame later and then considers the tips. Whether the tips are used up is a preference
// that reads 0 until they are scheduled, reached through PlayerPrefsManager when there is one and
// directly in PlayerPrefs otherwise.
int ScanTipPopup() {
    if (auto* prefs = PlayerPrefsManager::instance()) return prefs->scanTipPopup();
    return engine::PlayerPrefs::GetInt("scanTipPopup", 0);
}

void SetScanTipPopup(int value) {
    if (auto* prefs = PlayerPrefsManager::instance())
        prefs->SetScanTipPopup(value);
    else
        engine::PlayerPrefs::SetInt("scanTipPopup", value);
    // Kept at once: the tips never come back, even after a crash.
    engine::PlayerPrefs::Save();
}

}  // namespace

void CheckCameraPermissions::Start() {
    StartRoutine(StartRoutineBody());
}

engine::Routine CheckCameraPermissions::StartRoutineBody() {
    // The desktop tells how to allow the camera as a phone without a runtime prompt does, naming the app.
    if (instructionText) {
        auto* loc = content::LocalizationManager::instance();
        // Without a localisation manager the app's name is passed as an empty string.
        instructionText->SetTextByIDFormat("ui_scan_ios_camera_instructions",
                                           {loc ? loc->GetString("ui_app_title_short") : std::string()});
    }
    const bool granted = engine::Permissions::RequestCameraPermission();
    co_await engine::NextFrame{};
    SetupScreen(granted);
    OpenScanInstructionsIfApplicable();
}

void CheckCameraPermissions::OnApplicationPause(bool paused) {
    // Read afresh on return, since the user may have changed the permission in the system settings
    // meanwhile.
    if (!paused) SetupScreen(GetCameraPermission());
}

// The message and the scanning objects get opposite states, so one call replaces either view with
// the other.
void CheckCameraPermissions::SetupScreen(bool cameraStatus) {
    if (NoCameraMessage) NoCameraMessage->SetActive(!cameraStatus);
    for (const auto& object : ScanDisplayObjs)
        if (object) object->SetActive(cameraStatus);
}

void CheckCameraPermissions::OpenScanInstructionsIfApplicable() {
    // A refusal leaves the preference at 0, so the tips remain available for a later start with
    // permission.
    if (!GetCameraPermission() || ScanTipPopup() != 0) return;
    StartRoutine(DelayedPopup());
    // Stored as soon as the popup is scheduled, not when it opens, so leaving during the delay
    // uses the tips up too.
    SetScanTipPopup(1);
}

engine::Routine CheckCameraPermissions::DelayedPopup() {
    co_await engine::Seconds{kTipsDelay};
    // Tested after the wait, because the dialog may have been destroyed during it.
    if (tipsDialog) tipsDialog->OpenDialog();
}

bool CheckCameraPermissions::GetCameraPermission() {
    return engine::Permissions::HasCameraPermission();
}
