// SPDX-License-Identifier: MIT
#include "ui/kit/SFXManager.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "tests/support/WidgetTestSupport.h"

namespace {

using widgets_test::Clip;
using widgets_test::WidgetTest;

// Sound effects are played through one audio source, with volume and mute kept in the player
// preferences. Setters store the value and pass it on to the source, while the first frame applies
// what was stored earlier. The tests therefore either write preferences before that frame or call
// the setters and then compare the preferences, the source and the recorded voices.
class SFXManagerTest : public WidgetTest {
  protected:
    SFXManager& Make(bool withSource = true) {
        engine::GameObject* o = engine::GameObject::Create("SFX");
        if (withSource) source = &o->AddComponent<engine::AudioSource>();
        auto& sfx = o->AddComponent<SFXManager>();
        // Assigned before any frame runs, because starting passes the stored values to this
        // source. Without a source it stays null, which the last test relies on.
        sfx._audioSource = source;
        return sfx;
    }
    engine::AudioSource* source = nullptr;
};

TEST_F(SFXManagerTest, AFreshInstallPlaysAtFullVolumeUnmuted) {
    SFXManager& sfx = Make();
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(sfx.volume(), 1);
    EXPECT_FALSE(sfx.isMute());
    // Reading the mute state writes a log line too, naming the object and its component.
    EXPECT_TRUE(log.Contains("SFX (SFXManager).isMute is False"));
}

struct VolumeCase {
    float written, stored;
};

class SFXVolumes : public SFXManagerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SFXVolumes, AreClampedWhenStored) {
    SFXManager& sfx = Make();
    sfx.SetVolume(GetParam().written);
    // The default of -1 lies outside the valid range, so a value that was never stored cannot pass
    // for a stored 0.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(SFXManager::VOLUME_KEY, -1), GetParam().stored);
    EXPECT_FLOAT_EQ(source->volume(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, SFXVolumes,
                         ::testing::Values(VolumeCase{1.7f, 1}, VolumeCase{-0.2f, 0},
                                           VolumeCase{0.4f, 0.4f}));

TEST_F(SFXManagerTest, AnEffectSoundsAtTheSquareOfTheStoredVolume) {
    SFXManager& sfx = Make();
    engine::LogCapture log;
    // The start-up frame comes first, so that it cannot apply stored values over the volume set
    // next.
    runtime.Step();
    sfx.SetVolume(0.5f);
    sfx.Play(Clip("click"));
    sfx.Play(Clip("click"));
    // Both overlap, each at the source's 0.5 times a scale of 0.5.
    ASSERT_EQ(audio->voiceCount(), 2);
    ASSERT_EQ(audio->played.size(), 2u);
    EXPECT_FLOAT_EQ(audio->played[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(audio->played[1].volume, 0.25f);
}

TEST_F(SFXManagerTest, StartingAppliesTheStoredValuesToTheSource) {
    // The preferences are written directly and no setter is called, so only the first frame can
    // carry them to the source.
    engine::PlayerPrefs::SetFloat(SFXManager::VOLUME_KEY, 0.3f);
    engine::PlayerPrefs::SetInt(SFXManager::MUTE_KEY, 1);
    Make();
    engine::LogCapture log;
    runtime.Step();
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    EXPECT_TRUE(source->mute());
}

TEST_F(SFXManagerTest, MutingIsStoredAndLogged) {
    SFXManager& sfx = Make();
    engine::LogCapture log;
    sfx.SetIsMute(true);
    EXPECT_TRUE(log.Contains("SFX (SFXManager).isMute = True"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SFXManager::MUTE_KEY), 1);
    // The source is muted at once, with no frame in between.
    EXPECT_TRUE(source->mute());
}

TEST_F(SFXManagerTest, AMissingClipIsInformationNotAnError) {
    SFXManager& sfx = Make();
    engine::LogCapture log;
    sfx.Play(nullptr);
    EXPECT_TRUE(log.Contains("SFXManager cannot play a null or destroyed audioClip."));
    // A missing clip must leave a message but not count as an error, and no voice may start.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(SFXManagerTest, WithoutASourceNothingPlaysAndMutingIsSilent) {
    SFXManager& sfx = Make(false);
    engine::LogCapture log;
    sfx.Play(Clip("click"));
    EXPECT_TRUE(log.Contains("SFXManager Has No Audio Source."));
    // Muting without a source must neither fail nor warn; only the attempt to play reports that
    // the source is missing.
    sfx.SetIsMute(true);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

}  // namespace
