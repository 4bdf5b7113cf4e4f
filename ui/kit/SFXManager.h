// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/singletons/ManagerSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Object.h"

// Plays short sound effects over each other. Volume and mute live in the preferences store, so they
// survive restarts; the source takes them when the manager starts.
class SFXManager : public ManagerSingleton<SFXManager> {
  public:
    static constexpr const char* VOLUME_KEY = "SFXManager.volume";
    static constexpr const char* MUTE_KEY = "SFXManager.isMute";

    engine::Ref<engine::AudioSource> _audioSource;

    // Once, over any effect still playing, scaled by the stored volume (on top of the source's own).
    void Play(const engine::AudioSource::Clip& audioClip);

    float volume() const;
    // Clamped to 0..1.
    void SetVolume(float value);
    bool isMute() const;
    void SetIsMute(bool value);

    void Start() override;

  private:
    std::string LogName() const;
};
