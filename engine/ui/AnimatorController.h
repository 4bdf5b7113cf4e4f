// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A move to another state: when every condition holds and, with an exit time, once the state has
// played that share of its length; it then blends for duration seconds.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool canTransitionToSelf = true;

    AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorStateTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    // Seconds one play of the state takes.
    float length = 1;
    float speed = 1;
    std::deque<AnimatorStateTransition> transitions;
    std::vector<StateBehaviourFactory> behaviours;

    AnimatorStateTransition& AddTransition(std::string destination) {
        transitions.push_back({std::move(destination)});
        return transitions.back();
    }
    template <class B>
    AnimatorState& AddBehaviour() {
        behaviours.push_back([] { return std::make_unique<B>(); });
        return *this;
    }
};

// A state graph with its parameters, shared by the animators that play it.
class AnimatorController {
  public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    AnimatorController& AddBool(std::string name, bool value = false);
    AnimatorController& AddInt(std::string name, int value = 0);
    AnimatorController& AddFloat(std::string name, float value = 0);
    AnimatorController& AddTrigger(std::string name);
    // The first state added is the default one.
    AnimatorState& AddState(std::string name, float length = 1);
    void SetDefaultState(const std::string& name) { defaultState_ = name; }
    // Transitions checked from every state, before the state's own.
    AnimatorStateTransition& AddAnyStateTransition(std::string destination);

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }
    int FindState(const std::string& name) const;
    int defaultStateIndex() const;

  private:
    AnimatorControllerParameter& Add(std::string name, AnimatorControllerParameterType type);

    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> anyState_;
    std::string defaultState_;
};

}  // namespace engine
