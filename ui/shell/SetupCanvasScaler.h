// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"

// On a letterbox panel: takes the overlay host's canvas scaler, so the panel's reference resolution is
// the overlay canvas's wherever the panel sits.
class SetupCanvasScaler : public engine::Component {
  public:
    void Awake() override;
};
