// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/ShellFrameView.h"

class CheckCameraPermissions;
class ScanCardOverlayAltUI;
class ScannedCardManager;
class ScanToggleButtonActions;
namespace scanner {
class ImageDetectionPipeline;
}

namespace ui::scan {

inline constexpr const char* kScanTipsDialogTemplate = "ScanTipsDialog";
inline constexpr const char* kScanTipDotTemplate = "ScanTipDot";
inline constexpr const char* kAltCardTemplate = "ScanAltCard";
inline constexpr int kTipCount = 4;

struct ScanScreenParts {
    scanner::ImageDetectionPipeline* pipeline = nullptr;
    ScanToggleButtonActions* toggle = nullptr;
    CheckCameraPermissions* permissions = nullptr;
    ScannedCardManager* result = nullptr;
    ScanCardOverlayAltUI* alternatives = nullptr;
};

// The scan tab in the frame's scan content root (the camera picture "CameraView", the scan toggle
// "ScanToggle", the hint "ScanHint" that opens the tips, and "NoCameraMessage"), and the result overlay
// "ScanResult" on the overlay host ("ScanResultClose", "ScanAlternatives", the owned checkmark
// "ScanOwned", the goal bars and the runner-up buttons "Alt_KEY").
ScanScreenParts BuildScanScreen(const shell::ShellFrame& frame, OverlayManager& host);

// The tips dialog (its pages, "TipsNext" that turns to "TipsOk" on the last page), its page dot and a
// runner-up button.
void RegisterScanScreenTemplates(engine::World& world);

}  // namespace ui::scan
