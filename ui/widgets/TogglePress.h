// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Toggle.h"

// Plays a toggle's on and off sounds, and lets code change the toggle without them (doPlaySFX).
class TogglePress : public engine::MonoBehaviour {
  public:
    engine::AudioSource::Clip _onToggleTrueAudioClip;
    engine::AudioSource::Clip _onToggleFalseAudioClip;

    // False while the toggle is off or when there is none.
    bool isOn();
    // Sets the toggle when there is one; its listeners hear of it.
    void SetIsOn(bool value);
    // Looked up on first use.
    engine::Toggle* myToggle();
    bool doPlaySFX() const { return _doPlaySFX; }
    void SetDoPlaySFX(bool value) { _doPlaySFX = value; }

    void OnToggleValueChanged(bool value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::function<void(bool)> _onToggleValueChanged;
    int listenerId_ = 0;
    engine::Ref<engine::Toggle> _myToggle;
    bool _doPlaySFX = true;
};
