// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Result.h"

struct Mix_Chunk;

namespace engine::audio {

// Plays on the default audio device through SDL2_mixer, one mixer channel a voice.
class SdlAudioBackend : public AudioBackend {
  public:
    // Fails when no audio device opens.
    static Result<std::unique_ptr<SdlAudioBackend>> Open();
    ~SdlAudioBackend() override;

    std::string_view name() const override { return "sdl"; }
    int Play(const std::shared_ptr<const packages::AudioClip>& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

  private:
    SdlAudioBackend() = default;
    struct Decoded {
        std::weak_ptr<const packages::AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const packages::AudioClip>& clip);
    // The channel a live voice plays on, or -1.
    int ChannelOf(int voice) const;

    std::vector<Decoded> decoded_;
    std::vector<int> voiceOnChannel_;  // per channel, the voice it was last given
};

}  // namespace engine::audio
