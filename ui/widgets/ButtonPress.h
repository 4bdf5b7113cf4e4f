// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The tactile feedback of a button: while pressed its art shrinks and a highlight grows from the centre
// and changes colour; released, the art springs back; a click plays the click sound.
class ButtonPress : public engine::MonoBehaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
  public:
    // Optional: without it only the scale is animated.
    engine::Ref<engine::Image> highlight;
    // What shrinks; its own object when not set.
    engine::Ref<engine::GameObject> ButtonArt;
    // The scale at rest. Start replaces the default with the art's own, and both animations are
    // measured from it.
    engine::Vector3 initScale = engine::Vector3::one();
    // Seconds for the press, and again for the release.
    float duration = 0.1f;
    // Multiplied with initScale, so it is relative and not a scale of its own.
    engine::Vector3 endSize{0.95f, 0.95f, 0.95f};
    // The highlight's colour at rest, restored on release, on click and on disabling.
    engine::Color startColor = engine::Color::white();
    engine::Color endColor = engine::Color::white();
    // Unset until Start, which is why the pointer handlers check it before animating.
    engine::Ref<engine::RectTransform> buttonTrans;
    // The latest press or release. OnPointerExit starts a release only while this is set.
    engine::RoutineHandle inTransition;
    // Set on pointer down and cleared on up or click. Leaving the button keeps it set, which lets
    // OnPointerEnter resume the press.
    bool buttonPressed = false;

    // An empty clip is refused with a warning and the current one stays.
    void OverrideOnClickAudioClip(const engine::AudioSource::Clip& audioClip);
    const engine::AudioSource::Clip& onClickAudioClip() const { return _onClickAudioClip; }
    // Takes an empty clip too, which makes clicks silent.
    void SetOnClickAudioClip(engine::AudioSource::Clip clip) { _onClickAudioClip = std::move(clip); }

    void PlayButtonReset();
    void PlayButtonClicked();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine PressAnimation(engine::Vector3 from);
    engine::Routine ReleaseAnimation(engine::Vector3 from);
    void StartPress();
    void SetHighlightColor(engine::Color c);

    engine::AudioSource::Clip _onClickAudioClip;
};
