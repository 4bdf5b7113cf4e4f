// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// Plays silently: a voice lasts its clip's length on the engine's unscaled clock, so that headless runs
// and tests see clips start and end as they would on a device.
class NullAudioBackend : public AudioBackend {
  public:
    std::string_view name() const override { return "null"; }
    int Play(const std::shared_ptr<const packages::AudioClip>& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

    // For tests: the volume a voice plays at, or -1 once it is gone.
    float VolumeOf(int voice) const;
    int voiceCount() const;

  private:
    struct Voice {
        std::string clipName;
        double start = 0;
        double length = 0;
        bool loop = false;
        float volume = 1;
    };
    void Prune() const;

    mutable std::map<int, Voice> voices_;
};

}  // namespace engine::audio
