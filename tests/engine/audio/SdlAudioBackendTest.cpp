// SPDX-License-Identifier: MIT
#include "engine/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log/LogCapture.h"
#include "engine/packages/Asset.h"
#include "tests/engine/audio/WavBytes.h"

namespace engine::audio::test {
namespace {

// SDL's dummy driver mixes into nothing: the mixer runs without any sound device.
class SdlAudioBackendTest : public ::testing::Test {
  protected:
    // The driver name has to be in the environment before Open and is removed right after, so that
    // it does not reach other tests. A failed opening does not stop the constructor but leaves
    // backend null, which is why each test asserts it first.
    SdlAudioBackendTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = SdlAudioBackend::Open();
        unsetenv("SDL_AUDIODRIVER");
        EXPECT_TRUE(opened) << opened.error();
        if (opened) backend = std::move(*opened);
    }
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndForgetsVoices) {
    ASSERT_TRUE(backend);
    // Thirty seconds, so that no voice runs out by itself while the test looks at it.
    auto clip = std::make_shared<packages::AudioClip>("long", SilentWav(30, 22050));
    const int looping = backend->Play(clip, true, 0.5f);
    const int once = backend->Play(clip, false, 1);
    ASSERT_GT(looping, 0);
    ASSERT_GT(once, 0);
    EXPECT_NE(looping, once);
    EXPECT_TRUE(backend->IsPlaying(looping));
    EXPECT_TRUE(backend->IsPlaying(once));
    backend->SetVolume(looping, 0.1f);
    backend->Stop(looping);
    EXPECT_FALSE(backend->IsPlaying(looping));
    EXPECT_TRUE(backend->IsPlaying(once));
    // A voice on a channel that is reused later still reads as stopped.
    backend->Stop(once);
    const int next = backend->Play(clip, false, 1);
    EXPECT_TRUE(backend->IsPlaying(next));
    // The id of a stopped voice must not come to mean the newer voice, even if both used the same
    // channel.
    EXPECT_FALSE(backend->IsPlaying(once));
    // Play returns 0 when nothing was started, so callers may ask about that id as well.
    EXPECT_FALSE(backend->IsPlaying(0));
}

TEST_F(SdlAudioBackendTest, ClipThatCannotBeDecodedLogsAndPlaysNothing) {
    ASSERT_TRUE(backend);
    LogCapture log;
    auto clip = std::make_shared<packages::AudioClip>("noise", "not a sound at all");
    EXPECT_EQ(backend->Play(clip, false, 1), 0);
    EXPECT_TRUE(log.ContainsSubstring("AudioClip 'noise' cannot be decoded: "));
    EXPECT_EQ(backend->Play(nullptr, false, 1), 0);
}

}  // namespace
}  // namespace engine::audio::test
