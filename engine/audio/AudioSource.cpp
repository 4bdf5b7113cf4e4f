// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/object/Math.h"

namespace engine {

using audio::AudioSystem;

// Tracks the voices this source has started on the audio backend: one for the clip, with 0 for
// none, and a list for the one-shots. Volumes sent to the backend come from Effective, so a change
// of volume or mute is worked out again for each tracked voice.
float AudioSource::Effective(float scale) const {
    return mute_ ? 0 : volume_ * scale;
}

void AudioSource::SetVolume(float volume) {
    volume = Mathf::Clamp01(volume);
    // Compared after clamping, so setting 1.5 at full volume changes nothing.
    if (volume == volume_) return;
    volume_ = volume;
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    auto& backend = AudioSystem::backend();
    if (voice_) backend.SetVolume(voice_, Effective(1));
    for (const OneShot& s : oneShots_) backend.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Play() {
    auto& backend = AudioSystem::backend();
    if (voice_) backend.Stop(voice_);
    // Without a clip, or while inactive, the id falls back to 0 and the stopped voice is
    // forgotten.
    voice_ = clip_ && isActiveAndEnabled() ? backend.Play(clip_, loop_, Effective(1)) : 0;
}

void AudioSource::Stop() {
    auto& backend = AudioSystem::backend();
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) backend.Stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return voice_ && AudioSystem::backend().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const Clip& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    auto& backend = AudioSystem::backend();
    // Finished one-shots are dropped here, or the list would grow with each effect until Stop.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
    // Volume 0.5 and scale 0.4 play at 0.2; the scale is stored so that ApplyVolume can repeat
    // this.
    if (const int voice = backend.Play(clip, false, Effective(volumeScale)))
        oneShots_.push_back({voice, volumeScale});
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
