// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/StateMachineBehaviour.h"

// Overlay panels open and close by their animator's bool "Open". The panel's own children are shown only
// while it is open, so nothing of a closed overlay can be found or pressed.
namespace ui::kit {

// Shows or hides the children of the animator's object as its state is entered.
template <bool kShown>
class ShowOverlayChildren : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override;
};

// A graph of two states switched by one bool: offState while it is false, onState while it is true, each
// state's behaviour told when it is entered.
template <class OffBehaviour, class OnBehaviour>
std::shared_ptr<engine::AnimatorController> TwoStateController(const std::string& name,
                                                               const std::string& flag,
                                                               const std::string& offState,
                                                               const std::string& onState) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    c->AddBool(flag);
    c->AddState(offState, 0.1f)
        .AddBehaviour<OffBehaviour>()
        .AddTransition(onState)
        .When(engine::AnimatorConditionMode::If, flag);
    c->AddState(onState, 0.2f)
        .AddBehaviour<OnBehaviour>()
        .AddTransition(offState)
        .When(engine::AnimatorConditionMode::IfNot, flag);
    return c;
}

// "Closed" until "Open", then "Open" until it is cleared.
std::shared_ptr<const engine::AnimatorController> OverlayController();

// Shows or hides every child of an overlay's object.
void ShowChildren(engine::GameObject& overlay, bool shown);

template <bool kShown>
void ShowOverlayChildren<kShown>::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    ShowChildren(animator.gameObject(), kShown);
}

}  // namespace ui::kit
