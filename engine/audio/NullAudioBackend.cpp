// SPDX-License-Identifier: MIT
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/ClipLength.h"
#include "engine/log/Log.h"
#include "engine/packages/Asset.h"
#include "engine/time/FrameClock.h"

namespace engine::audio {
namespace {

// Keeps silent voices in a map with their start time and length. Nothing ends a voice at its
// moment: Prune removes the expired ones when a query comes in, which is why the map is mutable
// and const methods change it. Without a frame clock the time reads 0.
double Now() {
    const FrameClock* clock = Time::clock();
    return clock ? clock->unscaledTime() : 0;
}

}  // namespace

int NullAudioBackend::Play(const std::shared_ptr<const packages::AudioClip>& clip, bool loop, float volume) {
    if (!clip) return 0;
    // The length decides when the voice ends, so a clip without a readable one is refused with 0.
    const auto length = ClipLength(clip->data());
    if (!length) {
        Debug::LogError("AudioClip '" + clip->name + "' is not a WAV or Ogg Vorbis sound");
        return 0;
    }
    const int id = NextVoiceId();
    voices_[id] = {clip->name, Now(), *length, loop, volume};
    return id;
}

void NullAudioBackend::Stop(int voice) {
    voices_.erase(voice);
}

void NullAudioBackend::Prune() const {
    const double now = Now();
    for (auto it = voices_.begin(); it != voices_.end();) {
        const Voice& v = it->second;
        // A voice started at 10 with length 2 is gone from 12 on; a looping one stays until Stop.
        if (!v.loop && now - v.start >= v.length)
            it = voices_.erase(it);
        else
            ++it;
    }
}

bool NullAudioBackend::IsPlaying(int voice) const {
    Prune();
    return voices_.count(voice) > 0;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float NullAudioBackend::VolumeOf(int voice) const {
    // Pruning first makes an ended voice answer -1 and not its last volume.
    Prune();
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.volume;
}

int NullAudioBackend::voiceCount() const {
    Prune();
    return static_cast<int>(voices_.size());
}

}  // namespace engine::audio
