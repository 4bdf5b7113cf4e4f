// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/StateMachineBehaviour.h"

namespace engine {

// Plays a state graph on the frame clock: named parameters drive the transitions, and the behaviours of
// a state hear when it is entered and left. It advances after Update, while active and enabled; the
// default state is entered on its first step. Leaving the active hierarchy resets it.
class Animator : public Component {
  public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Jumps to a state on the next step, leaving the current one.
    void Play(const std::string& stateName, float normalizedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // During a transition, the state it goes to.
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return next_.index >= 0; }
    std::string currentStateName() const;
    float normalizedTime() const;

    float speed() const { return speed_; }
    void SetSpeed(float v) { speed_ = v; }
    bool keepAnimatorStateOnDisable = false;

    // One step of the given seconds (the frame's delta time when the engine steps it).
    void Advance(float deltaTime);

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Value {
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int index = -1;
        float time = 0;
    };

    Value* FindParameter(const std::string& name, AnimatorControllerParameterType type, const char* typeName);
    const Value* FindParameter(const std::string& name) const;
    void ResetParameters();
    void Restart();
    bool Holds(const AnimatorStateTransition& t, const Playing& from) const;
    void Begin(const AnimatorStateTransition& t);
    void Enter(const Playing& p);
    void Exit(const Playing& p);
    AnimatorStateInfo Info(const Playing& p) const;
    std::vector<std::unique_ptr<StateMachineBehaviour>>& BehavioursOf(int index);

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, Value> parameters_;
    std::map<int, std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    Playing current_;
    Playing next_;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    bool started_ = false;
    int pendingPlay_ = -1;
    float pendingPlayTime_ = 0;
    float speed_ = 1;
};

}  // namespace engine
