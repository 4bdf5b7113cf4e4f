// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Toggle.h"
#include "ui/search/Filter.h"

// A toggle that adds its piece while it is on.
class FilterToggle : public Filter {
  public:
    engine::Ref<engine::Toggle> myToggle;

    bool IsFilterActive() override { return myToggle && myToggle->isOn(); }

    void Awake() override { myToggle = GetComponent<engine::Toggle>(); }
};
