// SPDX-License-Identifier: MIT
#include "ui/scan/ScanToggleButtonActions.h"

#include "content/network/NetworkHandler.h"
#include "core/startup/LoadingCoordinator.h"
#include "ui/shell/OverlayManager.h"

// Keeps the scanner, its animator and the label in step with a toggle whose on state means paused.
// The toggle is put on at start and on disable. ToggleScan passes each state on, and switching off
// also starts a connection check whose answer comes back to OnConnectionChecked.
void ScanToggleButtonActions::Start() {
    m_toggle = GetComponent<engine::Toggle>();
    if (m_toggle) m_toggle->SetIsOn(true);
}

void ScanToggleButtonActions::OnDisable() {
    if (m_toggle) m_toggle->SetIsOn(true);
}

void ScanToggleButtonActions::ToggleScan(bool isOn) {
    if (!isOn) {
        auto* network = content::NetworkHandler::instance();
        auto* coordinator = core::LoadingCoordinator::instance();
        engine::MonoBehaviour* host = coordinator ? coordinator->routineHost() : nullptr;
        if (network && host) {
            engine::Ref<ScanToggleButtonActions> self(this);
            // The check runs on the coordinator's host, so the answer may come after this object
            // has gone; the Ref is tested for that.
            host->StartRoutine(network->CheckInternetConnection([self](bool connected) {
                if (self) self->OnConnectionChecked(connected);
            }));
        }
    }
    if (imgDetectPipeline) imgDetectPipeline->SetScannerPause(isOn);
    if (scanFXAnimator) scanFXAnimator->SetBool("Activate", !isOn);
    if (scanTxt) scanTxt->SetTextByID(isOn ? scanTxtOff : scanTxtOn);
}

void ScanToggleButtonActions::OnConnectionChecked(bool isConnected) {
    if (isConnected) return;
    if (m_toggle) m_toggle->SetIsOn(true);
    if (auto* overlays = OverlayManager::instance())
        overlays->OpenDialog({"ui_errornet"}, {ButtonInfo("ui_ok")});
    // Applies the paused state directly, without relying on SetIsOn to run the handler.
    ToggleScan(m_toggle ? m_toggle->isOn() : true);
}
