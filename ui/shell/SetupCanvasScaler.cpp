// SPDX-License-Identifier: MIT
#include "ui/shell/SetupCanvasScaler.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/shell/OverlayManager.h"
#include "ui/widgets/PanelLetterbox.h"

// Passes the overlay host's CanvasScaler to the PanelLetterbox on this object once, in Awake, so
// the host must already exist; otherwise nothing changes.
void SetupCanvasScaler::Awake() {
    auto* panel = GetComponent<PanelLetterbox>();
    OverlayManager* overlays = OverlayManager::instance();
    if (!panel || !overlays) return;
    if (auto* scaler = overlays->GetComponent<engine::CanvasScaler>()) panel->SetCanvasScaler(scaler);
}
