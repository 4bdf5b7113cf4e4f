// SPDX-License-Identifier: MIT
#include "ui/widgets/TogglePress.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "ui/kit/SFXManager.h"

// Plays a clip when the toggle on the same object changes. Awake builds the callback that Start
// registers, so it has to run first; OnDestroy takes the registration back. The handler checks the
// sound flag, picks the on or off clip and passes it to the SFXManager instance, if there is one.
void TogglePress::Awake() {
    _onToggleValueChanged = [this](bool value) { OnToggleValueChanged(value); };
}

void TogglePress::Start() {
    engine::Toggle* toggle = myToggle();
    if (!toggle) {
        engine::Debug::LogWarning(gameObject().name() +
                                  " has no Toggle for its TogglePress; the TogglePress removes itself.");
        engine::Destroy(this);
        return;
    }
    listenerId_ = toggle->onValueChanged.AddListener(_onToggleValueChanged);
}

void TogglePress::OnDestroy() {
    // The callback captures `this`, so it must not outlive the component. An id of 0 means nothing
    // is registered.
    if (engine::Toggle* toggle = _myToggle.get(); toggle && listenerId_)
        toggle->onValueChanged.RemoveListener(listenerId_);
    listenerId_ = 0;
}

engine::Toggle* TogglePress::myToggle() {
    // A failed lookup is not remembered, so a toggle added later is still found.
    if (!_myToggle) _myToggle = gameObject().GetComponent<engine::Toggle>();
    return _myToggle.get();
}

bool TogglePress::isOn() {
    engine::Toggle* toggle = myToggle();
    return toggle && toggle->isOn();
}

void TogglePress::SetIsOn(bool value) {
    if (engine::Toggle* toggle = myToggle()) toggle->SetIsOn(value);
}

void TogglePress::OnToggleValueChanged(bool value) {
    if (!_doPlaySFX) return;
    const engine::AudioSource::Clip& clip = value ? _onToggleTrueAudioClip : _onToggleFalseAudioClip;
    // A toggle without its sound stays silent rather than asking the player to play nothing.
    if (!clip) return;
    if (SFXManager* sfx = SFXManager::instance()) sfx->Play(clip);
}
