// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/Animator.h"
#include "engine/ui/StateMachineBehaviour.h"

// Destroys the animator's object when its state is entered.
class Destroy : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo) override;
};

// Destroys the animator's object when its state is left while the bool "DestroyOnClose" is set.
class DestroyOnStateExit : public engine::StateMachineBehaviour {
  public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo) override;
};
