// SPDX-License-Identifier: MIT
#include "ui/shell/MusicVolume.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/MusicManager.h"

namespace {

// Connects the mute toggle and the two volume sliders to the music and effects players. SetUp
// first shows the stored values in the controls and only then adds the listeners, so filling in a
// control does not come back as a user's change. After that, a toggle change is stored under this
// class's own key and pushed to both players, while slider changes go straight to the player
// concerned, which is skipped if it has no instance.
const char* BoolText(bool v) {
    return v ? "True" : "False";
}

}  // namespace

bool MusicVolume::isMute() const {
    // A missing key is logged but still reads as not muted.
    if (!engine::PlayerPrefs::HasKey(MUTE_KEY)) engine::Debug::LogError("MusicVolume.isMute doesn't exist.");
    return engine::PlayerPrefs::GetInt(MUTE_KEY, 0) != 0;
}

void MusicVolume::SetIsMute(bool value) {
    engine::Debug::Log(std::string("MusicVolume.setIsMute ") + BoolText(value));
    engine::PlayerPrefs::SetInt(MUTE_KEY, value ? 1 : 0);
    ApplyMuteValueToAudio();
}

void MusicVolume::ApplyMuteValueToAudio() {
    // Reads the value back from the store, so SetIsMute must write it before calling this.
    const bool mute = isMute();
    engine::Debug::Log(std::string(" Apply this value to mute : ") + BoolText(mute));
    if (MusicManager* music = MusicManager::instance()) music->SetIsMute(mute);
    if (SFXManager* sfx = SFXManager::instance()) sfx->SetIsMute(mute);
}

void MusicVolume::OnMusicSliderChanged(float value) {
    if (MusicManager* music = MusicManager::instance()) music->SetVolume(value);
}

void MusicVolume::OnSFXSliderChanged(float value) {
    if (SFXManager* sfx = SFXManager::instance()) sfx->SetVolume(value);
}

void MusicVolume::OnMuteToggleChanged(bool value) {
    SetIsMute(value);
}

void MusicVolume::Start() {
    StartRoutine(SetUp());
}

engine::Routine MusicVolume::SetUp() {
    engine::Ref<MusicVolume> self(this);
    if (_muteToggle) {
        // Read before the wait below, so the toggle gets the value stored when set-up began.
        const bool v = isMute();
        // Press sounds are off while the code sets the toggle, and come back on once it shows the
        // stored value.
        _muteToggle->SetDoPlaySFX(false);
        while (self && _muteToggle && !_muteToggle->myToggle()) co_await engine::NextFrame{};
        if (!self || !_muteToggle) co_return;
        engine::Toggle* toggle = _muteToggle->myToggle();
        toggle->SetIsOn(v);
        _muteToggle->SetDoPlaySFX(true);
        ApplyMuteValueToAudio();
        engine::Debug::Log(std::string("Is Mute ? ") + BoolText(v));
        _onToggleChanged = [self](bool b) {
            if (self) self->OnMuteToggleChanged(b);
        };
        toggleListener_ = toggle->onValueChanged.AddListener(_onToggleChanged);
    }
    if (engine::Slider* slider = _musicSlider.get()) {
        // Without a music player the slider keeps its own value but still gets its listener.
        if (MusicManager* music = MusicManager::instance()) slider->SetValue(music->volume());
        _onMusicSliderChanged = [self](float v) {
            if (self) self->OnMusicSliderChanged(v);
        };
        slider->onValueChanged.AddListener(_onMusicSliderChanged);
    }
    if (engine::Slider* slider = _sfxSlider.get()) {
        if (SFXManager* sfx = SFXManager::instance()) slider->SetValue(sfx->volume());
        _onSFXSliderChanged = [self](float v) {
            if (self) self->OnSFXSliderChanged(v);
        };
        slider->onValueChanged.AddListener(_onSFXSliderChanged);
    }
}

void MusicVolume::OnDestroy() {
    // The toggle loses only the listener added here, found by its id, whereas the sliders below
    // are cleared completely.
    if (_muteToggle && toggleListener_)
        if (engine::Toggle* toggle = _muteToggle->myToggle())
            toggle->onValueChanged.RemoveListener(toggleListener_);
    if (engine::Slider* slider = _musicSlider.get()) slider->onValueChanged.RemoveAllListeners();
    if (engine::Slider* slider = _sfxSlider.get()) slider->onValueChanged.RemoveAllListeners();
}
