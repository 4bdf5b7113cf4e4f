// SPDX-License-Identifier: MIT
#include "ui/cardview/FullCardUIAnimations.h"

#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"

using engine::Mathf::Lerp;

// Moves and fades the viewer's parts with routines that advance once per frame by the frame's
// delta time. The intro and outro work on the middle card's canvas group, the other fades on the
// fadeObjs groups, which OnEnable makes transparent so that FadeInObjs can bring them in. The card
// image's material is taken off and put back separately, with cardMat holding it in between.
engine::CanvasGroup* FullCardUIAnimations::MiddleGroup() const {
    return middleCard ? middleCard->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
}

void FullCardUIAnimations::OnEnable() {
    for (const auto& group : fadeObjs)
        if (group) group->SetAlpha(0);
    SetCloseBtnActive(true);
}

// The two buttons are exclusive: showing one hides the other.
void FullCardUIAnimations::SetCloseBtnActive(bool isOn) {
    if (closeBtn) closeBtn->gameObject().SetActive(isOn);
    if (resizeBtn) resizeBtn->gameObject().SetActive(!isOn);
}

void FullCardUIAnimations::FullCardIntro() {
    StartRoutine(Intro());
}

engine::Routine FullCardUIAnimations::Intro() {
    for (float t = 0; t < kIntroTime; t += engine::Time::deltaTime()) {
        // A curve value of 0.5 puts the card at -50 with alpha 0.5.
        const float k = slowIn.Evaluate(t / kIntroTime);
        if (middleCard) middleCard->SetAnchoredPosition({0, engine::Mathf::LerpUnclamped(-100, 0, k)});
        if (auto* group = MiddleGroup()) group->SetAlpha(engine::Mathf::LerpUnclamped(0, 1, k));
        co_await engine::NextFrame{};
    }
    // The loop's last frame falls short of the full time, so the end state is set outright.
    if (middleCard) middleCard->SetAnchoredPosition({0, 0});
    if (auto* group = MiddleGroup()) group->SetAlpha(1);
}

void FullCardUIAnimations::FullCardOutro() {
    RemoveCardMaterial();
    StartRoutine(Outro());
}

engine::Routine FullCardUIAnimations::Outro() {
    for (float t = 0; t < kOutroTime; t += engine::Time::deltaTime()) {
        if (auto* group = MiddleGroup())
            group->SetAlpha(engine::Mathf::LerpUnclamped(1, 0, slowIn.Evaluate(t / kOutroTime)));
        co_await engine::NextFrame{};
    }
    if (auto* group = MiddleGroup()) group->SetAlpha(0);
}

void FullCardUIAnimations::FadeInObjs() {
    for (const auto& group : fadeObjs)
        if (group && group->gameObject().activeInHierarchy()) StartRoutine(Fade(group, 1, kFadeInTime));
}

void FullCardUIAnimations::FadeOutObjs() {
    for (const auto& group : fadeObjs)
        if (group && group->gameObject().activeInHierarchy()) StartRoutine(Fade(group, 0, kFadeOutTime));
}

// Starts from the current alpha, so a fade begun partway through another does not jump back to an
// end value. The group may be destroyed between frames, hence the check on each pass.
engine::Routine FullCardUIAnimations::Fade(engine::Ref<engine::CanvasGroup> group, float to, float duration) {
    const float from = group->alpha();
    group->SetInteractable(to > 0);
    for (float t = 0; t < duration; t += engine::Time::deltaTime()) {
        if (!group) co_return;
        group->SetAlpha(Lerp(from, to, t / duration));
        co_await engine::NextFrame{};
    }
    if (group) group->SetAlpha(to);
}

// Shows the card without its material until kMaterialDelay has passed; the material must be saved
// before it is cleared.
void FullCardUIAnimations::AddMaterialOverTime() {
    if (!cardImg) return;
    cardMat = cardImg->material();
    cardImg->SetMaterial(nullptr);
    StartRoutine(RestoreMaterial());
}

engine::Routine FullCardUIAnimations::RestoreMaterial() {
    co_await engine::Seconds{kMaterialDelay};
    if (cardImg) cardImg->SetMaterial(cardMat);
}

void FullCardUIAnimations::RemoveCardMaterial() {
    if (cardImg) cardImg->SetMaterial(nullptr);
}
