// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/commands/ICommand.h"
#include "core/singletons/ManagerSingleton.h"
#include "engine/audio/AudioSource.h"

// Plays one music clip at a time, looping or once, and runs a command once when the music stops.
// Volume and mute live in the preferences store.
class MusicManager : public ManagerSingleton<MusicManager> {
  public:
    static constexpr const char* VOLUME_KEY = "MusicManager.Volume";
    static constexpr const char* MUTE_KEY = "MusicManager.isMute";

    engine::Ref<engine::AudioSource> _audioSource;
    bool _wasPlayingLastUpdate = false;
    bool _didJustStopPlaying = false;
    CommandPtr _onMusicComplete;

    // An earlier command not yet run is dropped without running.
    void Play(const engine::AudioSource::Clip& audioClip, bool isLooping, CommandPtr onComplete);
    float volume() const;
    // Clamped to 0..1.
    void SetVolume(float value);
    bool isMute() const;
    void SetIsMute(bool value);

    void Start() override;
    void Update() override;

  private:
    std::string LogName() const;
};
