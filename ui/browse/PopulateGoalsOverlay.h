// SPDX-License-Identifier: MIT
#pragma once

#include "engine/routine/MonoBehaviour.h"

// Fills every goal entry under it with the goal's figures in the set view's set; an entry whose goal has
// no card there collapses.
class PopulateGoalsOverlay : public engine::MonoBehaviour {
  public:
    void Populate(bool instant);

    void OnEnable() override;
};
