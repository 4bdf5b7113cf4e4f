// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "content/localization/LocTMP.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "scanner/ImageDetectionPipeline.h"

class CreateDialogBox;

// Asks for the camera when the scan screen first starts, shows the scanning controls or the no-camera
// message, and opens the scan tips once per installation, the first time the camera is usable.
class CheckCameraPermissions : public engine::MonoBehaviour {
  public:
    static constexpr float kTipsDelay = 1;

    engine::Ref<engine::GameObject> NoCameraMessage;
    std::vector<engine::Ref<engine::GameObject>> ScanDisplayObjs;
    engine::Ref<content::LocTMP> instructionText;
    engine::Ref<CreateDialogBox> tipsDialog;
    engine::Ref<scanner::ImageDetectionPipeline> imgDetect;

    void SetupScreen(bool cameraStatus);
    void OpenScanInstructionsIfApplicable();
    static bool GetCameraPermission();

    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Routine StartRoutineBody();
    engine::Routine DelayedPopup();
};
