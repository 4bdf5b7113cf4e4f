// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    // Whole plays done plus the share of the current one.
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool IsName(const std::string& n) const { return name == n; }
};

// Code attached to an animator state: told when the animator enters and leaves that state. Each
// animator gets its own instances.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo) {}
};

}  // namespace engine
