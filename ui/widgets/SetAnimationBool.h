// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Animator.h"

// Sets a named flag of the animator on its object.
class SetAnimationBool : public engine::Component {
  public:
    std::string boolName;

    void SetBool(bool boolState) {
        if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(boolName, boolState);
    }
};
