// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "scanner/ImageDetectionPipeline.h"

class ScanTipsManager;

// Makes the scan tips dialog on the overlay canvas and hands it the scan pipeline.
class CreateDialogBox : public engine::MonoBehaviour {
  public:
    engine::Template dialogPrefab;
    engine::Ref<scanner::ImageDetectionPipeline> imgDetect;

    // The dialog made, or none when the template or the overlay canvas is missing.
    ScanTipsManager* OpenDialog();
};
