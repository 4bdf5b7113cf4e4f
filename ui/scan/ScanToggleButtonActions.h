// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "content/localization/LocTMP.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Toggle.h"
#include "scanner/ImageDetectionPipeline.h"

// The scan screen's scan/pause toggle: on means paused. Turning it off starts scanning and checks the
// connection; without one it goes back to paused with an error dialog.
class ScanToggleButtonActions : public engine::MonoBehaviour {
  public:
    engine::Ref<scanner::ImageDetectionPipeline> imgDetectPipeline;
    engine::Ref<engine::Animator> scanFXAnimator;
    engine::Ref<content::LocTMP> scanTxt;
    std::string scanTxtOn = "ui_scan_scanning";
    std::string scanTxtOff = "ui_scan_paused";
    engine::Ref<engine::Toggle> m_toggle;

    // The toggle's value-changed handler.
    void ToggleScan(bool isOn);
    // The connection check's answer.
    void OnConnectionChecked(bool isConnected);

    void Start() override;
    void OnDisable() override;
};
