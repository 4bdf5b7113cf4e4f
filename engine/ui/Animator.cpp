// SPDX-License-Identifier: MIT
#include "engine/ui/Animator.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"

namespace engine {

// Plays a controller's state graph one step at a time, with this animator's own parameter values
// and behaviour instances. Setters and Play only record what is wanted; Advance, called from
// LateUpdate, acts on it. It moves the time of current_ and, during a blend, next_, then asks
// Holds which transition may fire and hands that one to Begin. Enter and Exit tell the behaviours
// of a state about the change, after current_ and next_ have been updated.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller_ == controller) return;
    controller_ = std::move(controller);
    // Behaviours are kept by state index, and an index means another state in another controller.
    behaviours_.clear();
    ResetParameters();
    Restart();
}

void Animator::ResetParameters() {
    parameters_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) {
        parameters_[p.name] = Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    }
}

// Forgets the position without calling OnStateExit. Behaviour instances stay in behaviours_, so
// the next entry meets the same objects with whatever they hold.
void Animator::Restart() {
    current_ = {};
    next_ = {};
    started_ = false;
    pendingPlay_ = -1;
}

Animator::Value* Animator::FindParameter(const std::string& name, AnimatorControllerParameterType type,
                                         const char* typeName) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        Debug::LogWarning("Parameter '" + name + "' does not exist.");
        return nullptr;
    }
    // Types must match exactly: SetFloat on an Int parameter warns and changes nothing.
    if (it->second.type != type) {
        Debug::LogWarning("Parameter '" + name + "' is not a " + typeName + ".");
        return nullptr;
    }
    return &it->second;
}

// Silent lookup for reads and conditions. The type is not checked, so GetBool on a trigger tells
// whether it is set, and GetInteger on a Float parameter reads its untouched integer default.
const Animator::Value* Animator::FindParameter(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : &it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Bool, "bool")) v->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = FindParameter(name);
    return v && v->b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Int, "int")) v->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = FindParameter(name);
    return v ? v->i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Float, "float")) v->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Value* v = FindParameter(name);
    return v ? v->f : 0;
}
// A trigger is a stored bool: it stays set over any number of steps until a transition that names
// it begins, ResetTrigger clears it or the parameters are reset.
void Animator::SetTrigger(const std::string& name) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Trigger, "trigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Trigger, "trigger")) v->b = false;
}
bool Animator::HasParameter(const std::string& name) const {
    return FindParameter(name) != nullptr;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        Debug::LogWarning("Animator on '" + name() + "' has no state named '" + stateName + "'");
        return;
    }
    // Only the request is kept, so of several calls before a step the last one wins.
    pendingPlay_ = index;
    pendingPlayTime_ = normalizedTime;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.index < 0) return info;
    const AnimatorState& s = controller_->states()[p.index];
    info.name = s.name;
    info.length = s.length;
    info.speed = s.speed;
    // Time is not wrapped: 3 seconds into a state of length 2 gives 1.5. A state without length
    // counts as fully played, so an exit time of 1 is met at once.
    info.normalizedTime = s.length > 0 ? p.time / s.length : 1.f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return Info(current_);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
    return Info(next_);
}
std::string Animator::currentStateName() const {
    return Info(current_).name;
}
float Animator::normalizedTime() const {
    return Info(current_).normalizedTime;
}

// Creates a state's behaviours on first use. The controller is shared, so each animator needs its
// own instances; map references stay valid while other states are added.
std::vector<std::unique_ptr<StateMachineBehaviour>>& Animator::BehavioursOf(int index) {
    auto it = behaviours_.find(index);
    if (it != behaviours_.end()) return it->second;
    auto& list = behaviours_[index];
    for (const auto& make : controller_->states()[index].behaviours) list.push_back(make());
    return list;
}

void Animator::Enter(const Playing& p) {
    const AnimatorStateInfo info = Info(p);
    for (auto& b : BehavioursOf(p.index)) {
        try {
            b->OnStateEnter(*this, info);
        } catch (const std::exception& e) {
            // One throwing behaviour is logged and the ones after it are still called.
            Debug::LogException(e);
        }
    }
}

void Animator::Exit(const Playing& p) {
    const AnimatorStateInfo info = Info(p);
    for (auto& b : BehavioursOf(p.index)) {
        try {
            b->OnStateExit(*this, info);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

bool Animator::Holds(const AnimatorStateTransition& t, const Playing& from) const {
    const int destination = controller_->FindState(t.destination);
    if (destination < 0) return false;
    if (destination == from.index && !t.canTransitionToSelf) return false;
    // Because the played share keeps growing past 1, a missed exit time stays satisfied: with
    // exitTime 0.75, a condition that comes true at 1.4 still fires.
    if (t.hasExitTime && Info(from).normalizedTime < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = FindParameter(c.parameter);
        if (!v) return false;
        const float number =
            v->type == AnimatorControllerParameterType::Int ? static_cast<float>(v->i) : v->f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v->b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v->b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    // A transition without conditions needs an exit time, or it would fire at once for ever.
    return t.hasExitTime || !t.conditions.empty();
}

void Animator::Begin(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        // Triggers are spent before any behaviour runs, so one set again inside OnStateEnter
        // survives for a later step. Triggers named only by other transitions stay set.
        auto it = parameters_.find(c.parameter);
        if (it != parameters_.end() && it->second.type == AnimatorControllerParameterType::Trigger) {
            it->second.b = false;
        }
    }
    next_ = {controller_->FindState(t.destination), 0};
    transitionElapsed_ = 0;
    transitionDuration_ = t.duration;
    // Without a duration the switch is complete before the callbacks, and the old state exits
    // before the new one enters. With one, the new state enters now and the old one exits when
    // Advance ends the blend.
    if (t.duration <= 0) {
        const Playing left = current_;
        current_ = next_;
        next_ = {};
        Exit(left);
        Enter(current_);
    } else {
        Enter(next_);
    }
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || controller_->states().empty()) return;
    if (!started_) {
        started_ = true;
        // A state asked for before the first step replaces the default one.
        if (pendingPlay_ >= 0) {
            current_ = {pendingPlay_, pendingPlayTime_ * controller_->states()[pendingPlay_].length};
            pendingPlay_ = -1;
            Enter(current_);
            // Entering through Play uses up the step: the state starts exactly at the requested
            // time and no delta is added. The default state below goes on and receives this step's
            // delta.
            return;
        }
        current_ = {controller_->defaultStateIndex(), 0};
        Enter(current_);
    }
    // This also catches a Play called by the default state's OnStateEnter just above, within the
    // same step.
    if (pendingPlay_ >= 0) {
        const Playing left = current_;
        const Playing leftNext = next_;
        const AnimatorState& s = controller_->states()[pendingPlay_];
        current_ = {pendingPlay_, pendingPlayTime_ * s.length};
        next_ = {};
        pendingPlay_ = -1;
        // Begin has already entered the blend's target, so an interrupted blend has two states to
        // exit.
        if (leftNext.index >= 0) Exit(leftNext);
        Exit(left);
        Enter(current_);
        return;
    }
    const float dt = deltaTime * speed_;
    current_.time += dt * controller_->states()[current_.index].speed;
    if (next_.index >= 0) {
        next_.time += dt * controller_->states()[next_.index].speed;
        // The blend runs on the animator's speed, not the states': a duration of 0.5 at speed 2 is
        // over in 0.25 seconds.
        transitionElapsed_ += dt;
        if (transitionElapsed_ >= transitionDuration_) {
            const Playing left = current_;
            // The new state keeps the time it gathered while blending. Enter is not called here,
            // since Begin did that.
            current_ = next_;
            next_ = {};
            Exit(left);
        }
        // No transition is tested during a blend or on the step that ends it; triggers set
        // meanwhile wait.
        return;
    }
    // The first transition that holds wins, so order of adding is priority, and at most one begins
    // per step.
    for (const auto& t : controller_->anyStateTransitions()) {
        if (Holds(t, current_)) return Begin(t);
    }
    for (const auto& t : controller_->states()[current_.index].transitions) {
        if (Holds(t, current_)) return Begin(t);
    }
}

void Animator::LateUpdate() {
    Advance(Time::deltaTime());
}

void Animator::OnDisable() {
    // Disabling only the component leaves the object active, and then state and parameters are
    // kept.
    if (keepAnimatorStateOnDisable || gameObject().activeInHierarchy()) return;
    ResetParameters();
    Restart();
}

}  // namespace engine
