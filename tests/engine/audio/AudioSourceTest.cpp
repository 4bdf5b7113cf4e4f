// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/packages/Asset.h"
#include "engine/routine/Runtime.h"
#include "tests/engine/audio/WavBytes.h"

namespace engine::audio::test {
namespace {

// Plays silent clips of known length through an audio source and watches the result on a backend
// without a device. The fixture installs that backend, keeps a plain pointer to it for looking at
// voices and volumes, and adds one source to a new object. Time passes only when a test steps the
// runtime, so clips end at predictable moments. The last test stands apart from the fixture and
// checks what remains when no device can be opened.
class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move, which hands ownership to AudioSystem. The pointer is good only
        // until another backend is set.
        null = backend.get();
        AudioSystem::SetBackend(std::move(backend));
        runtime.clock().SetTargetFrameRate(50);
        source = &GameObject::Create("Speaker")->AddComponent<AudioSource>();
        runtime.Step();
    }
    ~AudioSourceTest() override {
        // Members are destroyed only after this body, so without an explicit shutdown the source
        // would outlive the backend it plays on.
        runtime.Shutdown();
        AudioSystem::UseNullBackend();
    }

    static AudioSource::Clip Clip(const std::string& name, double seconds) {
        return std::make_shared<packages::AudioClip>(name, SilentWav(seconds));
    }

    Runtime runtime;
    NullAudioBackend* null = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthOnTheClock) {
    source->SetClip(Clip("click", 0.5));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    runtime.StepSeconds(0.4);
    EXPECT_TRUE(source->isPlaying());
    // 0.4 and 0.2 seconds make 0.6, past the clip's 0.5.
    runtime.StepSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    source->SetClip(Clip("theme", 0.2));
    source->SetLoop(true);
    source->Play();
    // Ten times the length of the clip.
    runtime.StepSeconds(2);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(null->voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClipOnOneVoice) {
    source->SetClip(Clip("theme", 1));
    source->Play();
    runtime.StepSeconds(0.8);
    source->Play();
    EXPECT_EQ(null->voiceCount(), 1);
    runtime.StepSeconds(0.8);
    // 1.6 seconds have passed since the first Play, more than the clip's one second. It still
    // plays because the second Play started it over at 0.8, leaving 0.2 to go.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipPlaysNothing) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(null->voiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotCountAsPlaying) {
    const auto effect = Clip("pop", 0.3);
    source->PlayOneShot(effect);
    source->PlayOneShot(effect, 0.5f);
    EXPECT_EQ(null->voiceCount(), 2);
    // isPlaying speaks only for the clip started with Play, not for one-shots.
    EXPECT_FALSE(source->isPlaying());
    runtime.StepSeconds(0.4);
    EXPECT_EQ(null->voiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotVolumeIsSourceVolumeTimesScale) {
    source->SetVolume(0.5f);
    source->PlayOneShot(Clip("pop", 1), 0.5f);
    source->SetClip(Clip("theme", 1));
    source->Play();
    // Voices are numbered in the order they start.
    std::vector<float> volumes;
    // The ids are searched instead of assumed, and a negative volume marks an id without a live
    // voice.
    for (int id = 1; id < 1000 && volumes.size() < 2; ++id) {
        if (null->VolumeOf(id) >= 0) volumes.push_back(null->VolumeOf(id));
    }
    // The one-shot started first with 0.5 * 0.5 = 0.25, and the clip followed with the source's
    // own 0.5.
    EXPECT_EQ(volumes, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(AudioSourceTest, VolumeIsClampedAndAppliesToWhatPlays) {
    source->SetClip(Clip("theme", 5));
    source->Play();
    struct Case {
        float set, expected;
    };
    // One value within the range, one above it and one below, each set while the clip is playing.
    for (const Case c : {Case{0.3f, 0.3f}, Case{1.7f, 1}, Case{-0.2f, 0}}) {
        source->SetVolume(c.set);
        EXPECT_EQ(source->volume(), c.expected);
        int live = 0;
        for (int id = 1; id < 1000; ++id) {
            if (null->VolumeOf(id) >= 0) {
                EXPECT_EQ(null->VolumeOf(id), c.expected);
                ++live;
            }
        }
        // Without this count the loop would also pass if it found no voice at all.
        EXPECT_EQ(live, 1);
    }
}

TEST_F(AudioSourceTest, MuteSilencesEverythingAndUnmuteRestoresTheVolume) {
    source->SetVolume(0.8f);
    source->SetClip(Clip("theme", 5));
    source->Play();
    source->PlayOneShot(Clip("pop", 5), 0.5f);
    auto volumes = [&] {
        std::vector<float> out;
        for (int id = 1; id < 1000; ++id)
            if (null->VolumeOf(id) >= 0) out.push_back(null->VolumeOf(id));
        return out;
    };
    source->SetMute(true);
    // Muted voices stay alive at volume 0, so the search still finds both.
    EXPECT_EQ(volumes(), (std::vector<float>{0, 0}));
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(false);
    // Each voice gets back its own volume: 0.8 for the clip and 0.8 * 0.5 = 0.4 for the one-shot.
    EXPECT_EQ(volumes(), (std::vector<float>{0.8f, 0.4f}));
}

TEST_F(AudioSourceTest, StopEndsOneShotsToo) {
    source->SetClip(Clip("theme", 5));
    source->Play();
    source->PlayOneShot(Clip("pop", 5));
    source->Stop();
    EXPECT_EQ(null->voiceCount(), 0);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItsSound) {
    source->SetClip(Clip("theme", 5));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "a disabled source plays nothing";

    source->SetEnabled(true);
    source->Play();
    // Leaves a voice of each kind for the destruction to stop.
    source->PlayOneShot(source->clip());
    Destroy(source->gameObject());
    // Destruction is given a step to take effect before the voices are counted.
    runtime.Step();
    EXPECT_EQ(null->voiceCount(), 0);
}

TEST_F(AudioSourceTest, ClipThatIsNotASoundLogsAnErrorAndPlaysNothing) {
    // Capturing begins before SetClip, so the error may come from either call.
    LogCapture log;
    source->SetClip(std::make_shared<packages::AudioClip>("broken", "not a sound"));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("AudioClip 'broken' is not a WAV or Ogg Vorbis sound"));
}

TEST(AudioSystemTest, WithoutADeviceOpeningWarnsOnceAndKeepsTheNullBackend) {
    // SDL's dummy driver is not picked by default; an unknown driver name makes opening fail for sure.
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    LogCapture log;
    EXPECT_FALSE(AudioSystem::OpenDevice());
    // The variable belongs to the whole process and would make later openings fail too.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(AudioSystem::backend().name(), "null");
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring("No audio device ("));
}

}  // namespace
}  // namespace engine::audio::test
