// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Button.h"

// The reset button: empties the text fields, turns every toggle off and resets every range under its
// object, with one press sound for the lot.
class SearchReset : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> ParentObj;
    engine::Ref<engine::Button> button;

    void ResetSearchOptions();

    void Start() override;
};
