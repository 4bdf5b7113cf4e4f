// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Image.h"

// The tip pages' pictures, from the "scantips" package: tip i shows "scan_tip_" + i.
class ScanTipPictures : public engine::MonoBehaviour {
  public:
    static constexpr const char* kPackage = "scantips";
    static constexpr const char* kPicturePrefix = "scan_tip_";

    std::vector<engine::Ref<engine::Image>> pictures;
    void Start() override;

  private:
    engine::Routine Load();
    void Show();
};
