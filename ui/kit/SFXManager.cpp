// SPDX-License-Identifier: MIT
#include "ui/kit/SFXManager.h"

#include "engine/log/Log.h"
#include "engine/object/Math.h"
#include "engine/prefs/PlayerPrefs.h"

// Plays one-shot effects through an audio source set from outside, with volume and mute kept in
// PlayerPrefs. The getters read the store on every call, so the store and not the source holds the
// true values. The setters write the store first and then update the source if there is one; Start
// copies the stored values over, so settings made before a source was attached still reach it.
void SFXManager::Play(const engine::AudioSource::Clip& audioClip) {
    if (!audioClip) {
        engine::Debug::Log("SFXManager cannot play a null or destroyed audioClip.");
        return;
    }
    engine::AudioSource* source = _audioSource.get();
    if (!source) {
        engine::Debug::LogError("SFXManager Has No Audio Source.");
        return;
    }
    // The stored volume counts twice: after SetVolume(0.5) the source and this scale are both 0.5,
    // so the effect sounds at 0.25.
    source->PlayOneShot(audioClip, volume());
}

float SFXManager::volume() const {
    // Full volume until something has been stored.
    return engine::PlayerPrefs::GetFloat(VOLUME_KEY, 1);
}

void SFXManager::SetVolume(float value) {
    // Clamped before both uses so that store and source agree: 1.5 is kept and applied as 1.
    const float v = engine::Mathf::Clamp01(value);
    engine::PlayerPrefs::SetFloat(VOLUME_KEY, v);
    if (engine::AudioSource* source = _audioSource.get()) source->SetVolume(v);
}

bool SFXManager::isMute() const {
    // A missing key reads as not muted, and any value other than 0 as muted.
    const bool mute = engine::PlayerPrefs::GetInt(MUTE_KEY, 0) != 0;
    engine::Debug::Log(LogName() + ".isMute is " + (mute ? "True" : "False"));
    return mute;
}

void SFXManager::SetIsMute(bool value) {
    engine::Debug::Log(LogName() + ".isMute = " + (value ? "True" : "False"));
    engine::PlayerPrefs::SetInt(MUTE_KEY, value ? 1 : 0);
    if (engine::AudioSource* source = _audioSource.get()) source->SetMute(value);
}

void SFXManager::Start() {
    engine::AudioSource* source = _audioSource.get();
    if (!source) return;
    source->SetVolume(volume());
    source->SetMute(isMute());
}

// As the engine names a component: its object's name and its type.
std::string SFXManager::LogName() const {
    return gameObject().name() + " (SFXManager)";
}
