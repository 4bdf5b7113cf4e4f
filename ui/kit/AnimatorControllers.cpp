// SPDX-License-Identifier: MIT
#include "ui/kit/AnimatorControllers.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/StateMachineBehaviour.h"
#include "ui/kit/DestroyBehaviours.h"
#include "ui/kit/Palette.h"

namespace ui::kit {
namespace {

// Builds the animation graphs of dialogs, loading cards and the loading screen. Each graph is a
// function-local static, made on the first call and then handed out as the same pointer to const,
// so its users share it. The behaviours attached to states hold no data and act on the animator
// they are given, which keeps that sharing possible.
class LightCard : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        if (auto* image = animator.GetComponent<engine::Image>()) image->SetColor(kAccent);
    }
};

// The closing animation ends with the screen out of the way.
class HideScreen : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        animator.gameObject().SetActive(false);
    }
};

}  // namespace

std::shared_ptr<const engine::AnimatorController> DialogController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("ConfirmDialog");
        c->AddBool("Open").AddBool("DestroyOnClose");
        // "Open" is a bool and keeps its value, so the same parameter opens the dialog here and,
        // once false, closes it from "Shown".
        c->AddState("Hidden", 0.01f).AddTransition("Shown").When(engine::AnimatorConditionMode::If, "Open");
        auto& shown = c->AddState("Shown", 0.2f);
        // Sits on "Shown", not on "Closing", so "DestroyOnClose" must be set by the time "Shown"
        // is left.
        shown.AddBehaviour<DestroyOnStateExit>();
        shown.AddTransition("Closing").When(engine::AnimatorConditionMode::IfNot, "Open");
        c->AddState("Closing", 0.15f);
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> LoadingCardController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("LoadingCard");
        c->AddState("Lit", 0.2f).AddBehaviour<LightCard>();
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> LoadingScreenController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("LoadingScreen");
        c->AddTrigger("Complete");
        c->AddState("Loading", 1)
            .AddTransition("Closing")
            .When(engine::AnimatorConditionMode::If, "Complete");
        // No condition: "Closing" plays to its end and moves on by itself. "Closed" has no way
        // out, and entering it switches the screen off.
        c->AddState("Closing", 0.3f).AddTransition("Closed").ExitTime(1);
        c->AddState("Closed", 1).AddBehaviour<HideScreen>();
        return c;
    }();
    return controller;
}

}  // namespace ui::kit
