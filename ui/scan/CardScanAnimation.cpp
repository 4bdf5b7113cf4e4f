// SPDX-License-Identifier: MIT
#include "ui/scan/CardScanAnimation.h"

#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "ui/scan/PinchToZoomScanCard.h"
#include "ui/widgets/DragObj.h"

namespace {

// Animates a scan overlay: tweens the height of target_obj, fades canvas groups and the divider,
// and hides and restores controls. SaveUIState has to come before HideAllUI, because ShowAllUI
// restores from what was saved. The animations are coroutines that advance once a frame; each
// tests its reference again after a wait, since the object may have been destroyed meanwhile, and
// finishes by setting the exact end value, which the loop itself stops short of.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// The saved state starts as all hidden, so a ShowAllUI without an earlier SaveUIState fades the
// groups out and leaves the buttons off.
void CardScanAnimation::Start() {
    if (tarvishUI) {
        tarvishUI->SetAlpha(0);
        tarvishUI->SetInteractable(false);
    }
    canvasStartAlpha.assign(canvasGroups.size(), 0.f);
    buttonStates.assign(buttons.size(), false);
    // FadeImage takes red, green and blue from this copy, so the divider returns in the colour it
    // had here.
    if (dividerLine) initColor = dividerLine->color();
}

// Enabling the overlay brings back the controls of the unzoomed view without consulting the saved
// state.
void CardScanAnimation::OnEnable() {
    for (const auto& button : buttons)
        if (button) button->gameObject().SetActive(true);
    if (resizeButton) resizeButton->gameObject().SetActive(false);
}

// Call this while the controls are still showing. After HideAllUI the alphas are falling to 0 and
// the buttons are inactive, and that would become the state to restore.
void CardScanAnimation::SaveUIState() {
    canvasStartAlpha.resize(canvasGroups.size());
    buttonStates.resize(buttons.size());
    for (std::size_t i = 0; i < canvasGroups.size(); ++i)
        canvasStartAlpha[i] = canvasGroups[i] ? canvasGroups[i]->alpha() : 0.f;
    // A button counts as shown only if its own object is active and the component is enabled, so
    // one that was merely disabled is restored as inactive.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttonStates[i] = buttons[i] && buttons[i]->gameObject().activeSelf() && buttons[i]->enabled();
}

void CardScanAnimation::HideAllUI() {
    if (resizeButton) resizeButton->gameObject().SetActive(true);
    // The groups' objects stay active and only turn transparent, so ShowAllUI can still find them;
    // groups already inactive are left out in both directions.
    for (std::size_t i = 0; i < canvasGroups.size(); ++i)
        if (canvasGroups[i] && canvasGroups[i]->gameObject().activeSelf())
            StartRoutine(FadeCanvas(static_cast<int>(i), false, kUiFadeTime));
    for (const auto& button : buttons)
        if (button) button->gameObject().SetActive(false);
    StartRoutine(FadeImage(dividerLine, false, kUiFadeTime));
}

void CardScanAnimation::ShowAllUI() {
    if (resizeButton) resizeButton->gameObject().SetActive(false);
    for (std::size_t i = 0; i < canvasGroups.size(); ++i) {
        if (!canvasGroups[i] || !canvasGroups[i]->gameObject().activeSelf()) continue;
        // Only a group saved at exactly full alpha comes back. One caught in mid-fade at 0.6 is
        // treated as hidden and fades to 0.
        const bool visible = i < canvasStartAlpha.size() && canvasStartAlpha[i] == 1.f;
        StartRoutine(FadeCanvas(static_cast<int>(i), visible, kUiFadeTime));
    }
    // Buttons added since the last save have no entry and are switched off.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->gameObject().SetActive(i < buttonStates.size() && buttonStates[i]);
    StartRoutine(FadeImage(dividerLine, true, kUiFadeTime));
}

// With the pivot on the top edge, a change of height moves the bottom edge and leaves the top in
// place.
void CardScanAnimation::PivotTop() {
    if (target_obj) target_obj->SetPivot({0.5f, 1});
}

void CardScanAnimation::SetSizeDeltaY(float amount) {
    PivotTop();
    if (target_obj) target_obj->SetSizeDelta({target_obj->sizeDelta().x, amount});
}

void CardScanAnimation::ChangeSizeDeltaY(float amount) {
    PivotTop();
    StartRoutine(ChangeSizeDeltaYCoroutine(amount, false));
}

// Pinch zoom stays off while the height changes and is switched on again by the coroutine once the
// final height is set.
void CardScanAnimation::ChangeSizeDeltaYALT(float amount) {
    PivotTop();
    DisablePinchZoom();
    StartRoutine(ChangeSizeDeltaYCoroutine(amount, true));
}

void CardScanAnimation::DisablePinchZoom() {
    if (!pinchZoom) return;
    // Called while the zoom component is still enabled; EnablePinchZoom likewise enables it before
    // touching the aspect ratio.
    pinchZoom->EnableAspectRatio();
    if (pinchZoom->dragObj) pinchZoom->dragObj->SetEnabled(false);
    pinchZoom->SetEnabled(false);
}

void CardScanAnimation::EnablePinchZoom() {
    if (!pinchZoom) return;
    pinchZoom->SetEnabled(true);
    pinchZoom->DisableAspectRatio();
    if (pinchZoom->dragObj) pinchZoom->dragObj->SetEnabled(true);
}

void CardScanAnimation::FadeInTarvishUI(float duration) {
    StartRoutine(FadeTarvish(duration, 1));
    // Accepts input from the start of the fade, unlike FadeCanvas, which waits until the group is
    // fully visible.
    if (tarvishUI) tarvishUI->SetInteractable(true);
}

void CardScanAnimation::FadeOutTarvishUI(float duration) {
    StartRoutine(FadeTarvish(duration, 0));
    if (tarvishUI) tarvishUI->SetInteractable(false);
}

// Answers nothing despite its name: it shows unlockBar on a first scan and hides it otherwise.
void CardScanAnimation::IsTarvishUnlocked() {
    if (unlockBar) unlockBar->SetActive(isFirstScan);
}

engine::Routine CardScanAnimation::ChangeSizeDeltaYCoroutine(float amount, bool enablePinchZoom) {
    // The starting height is read only at the end of the frame, after other changes made during
    // it.
    co_await engine::EndOfFrame{};
    if (!target_obj) co_return;
    const float start = target_obj->sizeDelta().y;
    for (float t = 0; t < kHeightTweenTime; t += engine::Time::deltaTime()) {
        if (!target_obj) co_return;
        // The width is read anew at each step, so a change made elsewhere during the tween is
        // kept. With the default curve, going from 400 to 800 gives 600 at 0.25 seconds, halfway
        // through.
        target_obj->SetSizeDelta(
            {target_obj->sizeDelta().x, Lerp(start, amount, animCurve.Evaluate(t / kHeightTweenTime))});
        co_await engine::NextFrame{};
    }
    if (!target_obj) co_return;
    target_obj->SetSizeDelta({target_obj->sizeDelta().x, amount});
    if (enablePinchZoom) EnablePinchZoom();
}

engine::Routine CardScanAnimation::FadeCanvas(int canvasIdx, bool isVisible, float duration) {
    // An index outside the list is ignored, so an overlay with fewer groups can still receive
    // every fade call.
    if (canvasIdx < 0 || canvasIdx >= static_cast<int>(canvasGroups.size())) co_return;
    engine::Ref<engine::CanvasGroup> group = canvasGroups[static_cast<std::size_t>(canvasIdx)];
    if (!group) co_return;
    // Input is cut before fading out and given back only after fading in, so a half-transparent
    // group whose fade is running does not gain input early.
    if (!isVisible) group->SetInteractable(false);
    const float start = group->alpha();
    const float end = isVisible ? 1.f : 0.f;
    // A duration of zero skips the loop, so the division is never reached and the alpha goes
    // straight to its end value.
    for (float f = 0; duration > f; f += engine::Time::smoothDeltaTime()) {
        if (!group) co_return;
        group->SetAlpha(Lerp(start, end, f / duration));
        co_await engine::NextFrame{};
    }
    if (!group) co_return;
    group->SetAlpha(end);
    if (isVisible) group->SetInteractable(true);
}

// The reference is taken by value because the coroutine lives on after the call that started it.
engine::Routine CardScanAnimation::FadeImage(engine::Ref<engine::Image> image, bool isVisible,
                                             float duration) {
    if (!image) co_return;
    const engine::Color start = image->color();
    const engine::Color end{initColor.r, initColor.g, initColor.b, isVisible ? 1.f : 0.f};
    for (float f = 0; f < duration; f += engine::Time::smoothDeltaTime()) {
        if (!image) co_return;
        image->SetColor(engine::Color::Lerp(start, end, f / duration));
        co_await engine::NextFrame{};
    }
    if (image) image->SetColor(end);
}

engine::Routine CardScanAnimation::FadeTarvish(float duration, float endValue) {
    if (!tarvishUI) co_return;
    // Starting from the current alpha avoids a jump when a fade begins partway: from 0.4 to 1, the
    // midpoint is 0.7.
    const float start = tarvishUI->alpha();
    for (float f = 0; f < duration; f += engine::Time::deltaTime()) {
        if (!tarvishUI) co_return;
        tarvishUI->SetAlpha(Lerp(start, endValue, f / duration));
        co_await engine::NextFrame{};
    }
    if (tarvishUI) tarvishUI->SetAlpha(endValue);
}
