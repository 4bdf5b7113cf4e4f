// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "ui/widgets/RebuildLayout.h"

// While a series header opens or closes, the list around it lays itself out every frame.
class SeriesButtonActions : public engine::MonoBehaviour {
  public:
    engine::Ref<::RebuildLayout> parentLayout;
    // Taken from the header's expandable section when the header starts.
    float duration = 0.5f;

    // Bound to the header's toggle.
    void RebuildLayout();

    void Start() override;

  private:
    engine::Routine RebuildOverTime();
};
