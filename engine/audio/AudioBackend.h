// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

namespace engine::packages {
class AudioClip;
}

namespace engine::audio {

// Plays clips on voices that mix together. A voice id is never reused, so a finished voice reads as
// stopped even when its channel plays something else.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    // 0 when the clip cannot be played (the backend logs why).
    virtual int Play(const std::shared_ptr<const packages::AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;

  protected:
    // Unique across backends, so that a voice started before a switch never names a new one.
    static int NextVoiceId();
};

// The backend every audio source plays on: the null backend until a device is opened.
class AudioSystem {
  public:
    static AudioBackend& backend();
    // Opens the default audio device; on failure logs one warning and keeps the null backend.
    static bool OpenDevice();
    // Back to the null backend (closes a device that was open).
    static void UseNullBackend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine::audio
