// SPDX-License-Identifier: MIT
#include "engine/ui/AnimatorController.h"

namespace engine {

// Builds the graph that animators read: parameters, states and transitions that apply from any
// state. Transitions name their destination, and FindState turns names into indices when asked, so
// a transition may be added before its target.
AnimatorControllerParameter& AnimatorController::Add(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    return parameters_.back();
}

AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
    Add(std::move(name), AnimatorControllerParameterType::Bool).defaultBool = value;
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int value) {
    Add(std::move(name), AnimatorControllerParameterType::Int).defaultInt = value;
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float value) {
    Add(std::move(name), AnimatorControllerParameterType::Float).defaultFloat = value;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    Add(std::move(name), AnimatorControllerParameterType::Trigger);
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, float length) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    states_.push_back(std::move(s));
    // The deque keeps this reference valid while more states are added, so callers can go on
    // filling in the state.
    return states_.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
    anyState_.push_back({std::move(destination)});
    return anyState_.back();
}

// Names are compared exactly; of two states with the same name the first is found.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::defaultStateIndex() const {
    if (states_.empty()) return -1;
    // A default name that matches no state falls back to index 0, the first state added.
    const int named = defaultState_.empty() ? -1 : FindState(defaultState_);
    return named >= 0 ? named : 0;
}

}  // namespace engine
