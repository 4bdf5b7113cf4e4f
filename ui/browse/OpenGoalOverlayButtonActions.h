// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"

// The set view's button that opens the goals overlay.
class OpenGoalOverlayButtonActions : public engine::Component {
  public:
    void OpenGoalsOverlay();
};
