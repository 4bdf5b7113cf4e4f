// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/GridLayoutGroup.h"
#include "ui/widgets/ExpandableTab.h"

// Opens its section to fit the grid inside it: the grid's preferred height plus the closed height.
class ExpandableTabSetHieght : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GridLayoutGroup> layoutGroup;
    float startHeightY = 0;
    engine::Ref<ExpandableTab> exTab;

    void Start() override;

  private:
    engine::Routine TakeHeight();
};
