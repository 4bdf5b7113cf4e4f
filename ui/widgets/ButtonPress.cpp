// SPDX-License-Identifier: MIT
#include "ui/widgets/ButtonPress.h"

#include "engine/log/Log.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/UIObjects.h"
#include "ui/kit/SFXManager.h"

using engine::Vector2;
using engine::Vector3;

// Animates a button's art and highlight in response to pointer events. Start finds the art's
// transform and records its rest scale, which the press and release routines then use as their
// reference. Pointer down starts the press, pointer up or leaving starts the release, and a click
// resets the highlight and plays the sound. Both routines begin at the art's current scale, so one
// that interrupts the other does not make it jump.
void ButtonPress::Start() {
    if (!ButtonArt) ButtonArt = &gameObject();
    buttonTrans = &engine::EnsureRectTransform(*ButtonArt);
    initScale = buttonTrans->localScale();
}

void ButtonPress::OnEnable() {
    // Brings back the rest scale in case the object was disabled in mid-animation. Before Start
    // there is no transform and no recorded scale, so nothing is done.
    if (buttonTrans) buttonTrans->SetLocalScale(initScale);
}

void ButtonPress::OnDisable() {
    SetHighlightColor(startColor);
}

void ButtonPress::SetHighlightColor(engine::Color c) {
    if (highlight) highlight->SetColor(c);
}

void ButtonPress::StartPress() {
    inTransition = StartRoutine(PressAnimation(buttonTrans->localScale()));
}

engine::Routine ButtonPress::PressAnimation(Vector3 from) {
    // The end size is a factor per axis: a rest scale of 2 with 0.95 gives 1.9.
    const Vector3 pressed = Vector3::Scale(initScale, endSize);
    for (float t = 0; t < duration; t += engine::Time::smoothDeltaTime()) {
        const float k = t / duration;
        if (buttonTrans) buttonTrans->SetLocalScale(Vector3::Lerp(from, pressed, k));
        if (engine::Image* h = highlight.get()) {
            engine::RectTransform& hr = h->rectTransform();
            // The anchors spread from the centre to the parent's corners. At k = 0.5 they stand at
            // 0.25 and 0.75, so the highlight covers half the parent's width and height; the zero
            // size delta adds no margin.
            hr.SetAnchorMin(Vector2::Lerp({0.5f, 0.5f}, {0, 0}, k));
            hr.SetAnchorMax(Vector2::Lerp({0.5f, 0.5f}, {1, 1}, k));
            hr.SetSizeDelta({0, 0});
            h->SetColor(engine::Color::Lerp(startColor, endColor, k));
        }
        co_await engine::NextFrame{};
    }
    // The loop stops before k reaches 1, and does not run at all for a zero duration, so the final
    // values are set outright.
    if (buttonTrans) buttonTrans->SetLocalScale(pressed);
    if (engine::Image* h = highlight.get()) {
        h->rectTransform().SetAnchorMin({0, 0});
        h->rectTransform().SetAnchorMax({1, 1});
        h->SetColor(endColor);
    }
}

engine::Routine ButtonPress::ReleaseAnimation(Vector3 from) {
    for (float t = 0; t < duration; t += engine::Time::smoothDeltaTime()) {
        if (buttonTrans) buttonTrans->SetLocalScale(Vector3::Lerp(from, initScale, t / duration));
        co_await engine::NextFrame{};
    }
    if (buttonTrans) buttonTrans->SetLocalScale(initScale);
    SetHighlightColor(startColor);
}

void ButtonPress::PlayButtonReset() {
    // A press still running is left to finish; the release started after it has the last word.
    if (buttonTrans) inTransition = StartRoutine(ReleaseAnimation(buttonTrans->localScale()));
}

void ButtonPress::PlayButtonClicked() {
    SetHighlightColor(startColor);
    if (_onClickAudioClip)
        if (SFXManager* sfx = SFXManager::instance()) sfx->Play(_onClickAudioClip);
}

void ButtonPress::OnPointerDown(engine::PointerEventData&) {
    buttonPressed = true;
    if (buttonTrans) StartPress();
}

void ButtonPress::OnPointerUp(engine::PointerEventData&) {
    buttonPressed = false;
    PlayButtonReset();
}

void ButtonPress::OnPointerClick(engine::PointerEventData&) {
    buttonPressed = false;
    PlayButtonClicked();
}

void ButtonPress::OnPointerEnter(engine::PointerEventData&) {
    // Coming back with the pointer still down shrinks the art again. Otherwise the handle is
    // cleared, so that OnPointerExit finds nothing to release after a mere hover.
    if (buttonPressed && buttonTrans)
        StartPress();
    else
        inTransition = {};
}

void ButtonPress::OnPointerExit(engine::PointerEventData&) {
    if (inTransition) PlayButtonReset();
}

void ButtonPress::OverrideOnClickAudioClip(const engine::AudioSource::Clip& audioClip) {
    if (!audioClip) {
        engine::Debug::LogWarning(
            "Cannot override an existing audio clip with a null or destroyed audio clip.");
        return;
    }
    _onClickAudioClip = audioClip;
}
