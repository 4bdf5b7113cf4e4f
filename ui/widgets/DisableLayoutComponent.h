// SPDX-License-Identifier: MIT
#pragma once

#include "engine/routine/MonoBehaviour.h"

// Lets its object's horizontal (else vertical) layout group lay out once, then switches it off at the end
// of that frame, so that the layout stays as first computed.
class DisableLayoutComponent : public engine::MonoBehaviour {
  public:
    void Start() override;

  private:
    engine::Routine DisableAtEndOfFrame();
};
