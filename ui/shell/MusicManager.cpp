// SPDX-License-Identifier: MIT
#include "ui/shell/MusicManager.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/prefs/PlayerPrefs.h"

// Drives one audio source and watches it for the end of a clip. Play swaps the clip and stores the
// completion command, while Update compares the playing state of this frame with that of the last
// one and runs the command on the change from playing to stopped. Volume and mute are read from
// the preferences store and written to it. Start copies both into the source, and the setters
// write the store first and then the source.
void MusicManager::Play(const engine::AudioSource::Clip& audioClip, bool isLooping, CommandPtr onComplete) {
    if (!audioClip) {
        engine::Debug::LogError("MusicManager cannot play a null or destroyed audioClip");
        return;
    }
    engine::AudioSource* source = _audioSource.get();
    if (!source) {
        engine::Debug::LogError("MusicManager Has No Audio Source.");
        return;
    }
    if (source->isPlaying()) source->Stop();
    // Stop and Play happen within one call, so the next Update still sees music playing and does
    // not take the swap for the end of the old clip.
    _onMusicComplete = std::move(onComplete);
    source->SetClip(audioClip);
    source->SetLoop(isLooping);
    source->Play();
}

void MusicManager::Update() {
    engine::AudioSource* source = _audioSource.get();
    if (!source) return;
    const bool playing = source->isPlaying();
    if (_wasPlayingLastUpdate && !playing) _didJustStopPlaying = true;
    if (_didJustStopPlaying && _onMusicComplete) {
        // Taken out first, so that it runs once even if it plays more music.
        CommandPtr command = std::move(_onMusicComplete);
        _onMusicComplete = nullptr;
        command->Execute();
    }
    // Asked again instead of reusing the value from above, because the command may have called
    // Play. The new clip then counts as playing from this frame on, and its own end is noticed.
    _wasPlayingLastUpdate = source->isPlaying();
    _didJustStopPlaying = false;
}

float MusicManager::volume() const {
    return engine::PlayerPrefs::GetFloat(VOLUME_KEY, 1);
}

void MusicManager::SetVolume(float value) {
    const float v = engine::Mathf::Clamp01(value);
    engine::PlayerPrefs::SetFloat(VOLUME_KEY, v);
    if (engine::AudioSource* source = _audioSource.get()) source->SetVolume(v);
}

bool MusicManager::isMute() const {
    const bool mute = engine::PlayerPrefs::GetInt(MUTE_KEY, 0) != 0;
    engine::Debug::Log(LogName() + ".isMute is " + (mute ? "True" : "False"));
    return mute;
}

void MusicManager::SetIsMute(bool value) {
    engine::Debug::Log(LogName() + ".isMute = " + (value ? "True" : "False"));
    engine::PlayerPrefs::SetInt(MUTE_KEY, value ? 1 : 0);
    if (engine::AudioSource* source = _audioSource.get())
        source->SetMute(value);
    else
        engine::Debug::LogWarning("Cannot set a null audio source to null");
}

void MusicManager::Start() {
    engine::AudioSource* source = _audioSource.get();
    if (!source) return;
    source->SetVolume(volume());
    source->SetMute(isMute());
}

std::string MusicManager::LogName() const {
    return gameObject().name() + " (MusicManager)";
}
