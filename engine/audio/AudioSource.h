// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "engine/object/Component.h"

namespace engine::packages {
class AudioClip;
}

namespace engine {

// Plays a clip, and one-shot effects over it, on the audio backend. Volume and mute apply at once to
// everything it plays; one-shots keep their own volume scale on top.
class AudioSource : public Component {
  public:
    using Clip = std::shared_ptr<const packages::AudioClip>;

    const Clip& clip() const { return clip_; }
    void SetClip(Clip clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from its beginning, replacing what Play started before; one-shots go on.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Whether the clip started by Play is still playing (one-shots do not count).
    bool isPlaying() const;
    // Plays a clip once over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(const Clip& clip, float volumeScale = 1);

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct OneShot {
        int voice;
        float scale;
    };
    float Effective(float scale) const;
    void ApplyVolume();

    Clip clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    int voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
