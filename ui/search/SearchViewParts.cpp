// SPDX-License-Identifier: MIT
#include "ui/search/SearchViewParts.h"

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObjects.h"
#include "ui/kit/BuiltInClips.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/TogglePress.h"

namespace ui::search::parts {
namespace {

using engine::Vector2;

// Entering a state that carries this behaviour switches the animator's direct children named Panel
// on or off. The choice is a template argument, so one class serves both states of
// PopupController.
template <bool shown>
class ShowPanel : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        engine::GameObject& root = animator.gameObject();
        for (int i = 0; i < root.childCount(); ++i)
            if (root.GetChild(i)->name() == "Panel") root.GetChild(i)->SetActive(shown);
    }
};

template <bool shown>
class ShowGroup : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        // Changes the alpha alone, so the object stays active and keeps its place in a layout.
        // Without a CanvasGroup nothing happens.
        if (auto* group = animator.GetComponent<engine::CanvasGroup>()) group->SetAlpha(shown ? 1.f : 0.f);
    }
};

}  // namespace

const engine::AudioSource::Clip& ClickSound() {
    // Loaded at the first call and shared by later ones; the returned reference stays valid until
    // the program ends.
    static const engine::AudioSource::Clip clip = ui::kit::LoadBuiltInClip("click");
    return clip;
}

void ClickingToggle(engine::GameObject& toggle) {
    auto& press = toggle.AddComponent<TogglePress>();
    press._onToggleTrueAudioClip = ClickSound();
    press._onToggleFalseAudioClip = ClickSound();
}

engine::RectTransform& Cell(const std::string& name, engine::GameObject* parent, Vector2 size) {
    engine::RectTransform& rect = engine::CreateUIObject(name, parent);
    // Anchor and pivot are both the top left corner, so an anchored position is the offset of that
    // corner and a new size grows right and down. Callers that want another corner set all three
    // again.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(size);
    return rect;
}

engine::Toggle& Chip(const std::string& name, engine::GameObject* parent, Vector2 size,
                     const std::string& labelKey) {
    engine::RectTransform& rect = Cell(name, parent, size);
    engine::GameObject& chip = rect.gameObject();
    ui::kit::Fill(chip, ui::kit::kPaper);
    auto& toggle = chip.AddComponent<engine::Toggle>();
    // Made before the label, so the accent colour covers the chip's background and the label is
    // still drawn on top.
    engine::GameObject& on = ui::kit::Stretched("On", &chip).gameObject();
    toggle.SetGraphic(&ui::kit::Fill(on, ui::kit::kAccent));
    ClickingToggle(chip);
    engine::RectTransform& label = ui::kit::Stretched("Label", &chip);
    label.SetSizeDelta({-ui::kit::Space(1), 0});
    ui::kit::LocLabel(label.gameObject(), ui::kit::TextStyle::Caption, ui::kit::kInk, labelKey);
    return toggle;
}

engine::Button& TextButton(const std::string& name, engine::GameObject* parent, Vector2 size,
                           const std::string& labelKey, bool main) {
    engine::RectTransform& rect = Cell(name, parent, size);
    ui::kit::Fill(rect.gameObject(), main ? ui::kit::kAccent : ui::kit::kPaper);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    // The click sound comes from this component, so callers add listeners to the button for the
    // action alone.
    rect.gameObject().AddComponent<ButtonPress>().SetOnClickAudioClip(ClickSound());
    engine::RectTransform& label = ui::kit::Stretched("Label", &rect.gameObject());
    label.SetSizeDelta({-ui::kit::Space(1), 0});
    ui::kit::LocLabel(label.gameObject(), ui::kit::TextStyle::Body, ui::kit::kInk, labelKey);
    return button;
}

content::LocTMP& Caption(const std::string& name, engine::GameObject* parent, Vector2 size,
                         const std::string& key, ui::kit::TextStyle style, engine::Color color) {
    engine::RectTransform& rect = Cell(name, parent, size);
    auto& loc = ui::kit::LocLabel(rect.gameObject(), style, color, key);
    rect.gameObject().GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleLeft);
    return loc;
}

// Two states follow the Open flag: set, it leads from Hidden to Shown, and cleared, it leads back.
// The controller is built once and shared as const, so the flag's current value has to live with
// each animator.
std::shared_ptr<const engine::AnimatorController> PopupController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("SearchPopup");
        c->AddBool("Open");
        c->AddState("Hidden", 0.01f)
            .AddBehaviour<ShowPanel<false>>()
            .AddTransition("Shown")
            .When(engine::AnimatorConditionMode::If, "Open");
        c->AddState("Shown", 0.2f)
            .AddBehaviour<ShowPanel<true>>()
            .AddTransition("Hidden")
            .When(engine::AnimatorConditionMode::IfNot, "Open");
        return c;
    }();
    return controller;
}

// Works like PopupController but fades through a CanvasGroup instead of switching a child.
std::shared_ptr<const engine::AnimatorController> RevealController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("CardReveal");
        // Active starts out true, so a card is visible until something clears the flag; cleared,
        // it leads to Hidden, and set again, it leads back to Shown.
        c->AddBool("Active", true);
        c->AddState("Shown", 0.01f)
            .AddBehaviour<ShowGroup<true>>()
            .AddTransition("Hidden")
            .When(engine::AnimatorConditionMode::IfNot, "Active");
        c->AddState("Hidden", 0.01f)
            .AddBehaviour<ShowGroup<false>>()
            .AddTransition("Shown")
            .When(engine::AnimatorConditionMode::If, "Active");
        return c;
    }();
    return controller;
}

}  // namespace ui::search::parts
