// SPDX-License-Identifier: MIT
#include "ui/shell/MusicVolume.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/shell/MusicTest.h"
#include "ui/widgets/TogglePress.h"

namespace {

using music_test::MusicTest;
using widgets_test::Clip;

// Tests the volume panel between its controls and the two audio players. The fixture builds a mute
// toggle and two sliders, hands them to the panel and leaves the first frame to the test, which
// may store preferences before it. Stepping frames then fills the controls; after that, changes
// travel through the panel to the players and the stored keys.
class MusicVolumeTest : public MusicTest {
  protected:
    MusicVolumeTest() {
        auto* panel = engine::GameObject::Create("Audio", &canvasRect->gameObject());
        auto* t = engine::GameObject::Create("Mute", panel);
        toggle = &t->AddComponent<engine::Toggle>();
        press = &t->AddComponent<TogglePress>();
        // With a clip for each direction, a toggle sound made during setup would show up in the
        // played list.
        press->_onToggleTrueAudioClip = Clip("on");
        press->_onToggleFalseAudioClip = Clip("off");
        musicSlider = &engine::GameObject::Create("MusicSlider", panel)->AddComponent<engine::Slider>();
        sfxSlider = &engine::GameObject::Create("SFXSlider", panel)->AddComponent<engine::Slider>();
        widget = &panel->AddComponent<MusicVolume>();
        widget->_muteToggle = press;
        widget->_musicSlider = musicSlider;
        widget->_sfxSlider = sfxSlider;
    }
    engine::Toggle* toggle = nullptr;
    TogglePress* press = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Slider* sfxSlider = nullptr;
    MusicVolume* widget = nullptr;
};

TEST_F(MusicVolumeTest, SettingUpShowsTheStoredValuesWithoutSoundOrWrites) {
    engine::PlayerPrefs::SetInt(MusicVolume::MUTE_KEY, 1);
    engine::PlayerPrefs::SetFloat(MusicManager::VOLUME_KEY, 0.3f);
    audio->played.clear();
    runtime.StepFrames(3);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(musicSlider->value(), 0.3f);
    // No effects volume was stored, so this 1 is the default, and the key must still be absent
    // afterwards.
    EXPECT_FLOAT_EQ(sfxSlider->value(), 1);
    EXPECT_TRUE(audio->played.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SFXManager::VOLUME_KEY));
    EXPECT_TRUE(musicSource->mute());
}

// One toggle has to write three keys: the panel's own and one for each player.
TEST_F(MusicVolumeTest, MutingMutesBothPlayersAndStoresAllThreeKeys) {
    runtime.StepFrames(3);
    toggle->SetIsOn(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicVolume::MUTE_KEY), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicManager::MUTE_KEY), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SFXManager::MUTE_KEY), 1);
    EXPECT_TRUE(musicSource->mute());
    EXPECT_TRUE(sfxSource->mute());
}

// Pairs a raw slider value with what must be stored after limiting it to 0 to 1.
struct SliderCase {
    float moved, stored;
};

// The fixture already derives from the test base, so only the parameter interface is added.
class SliderValues : public MusicVolumeTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, AreClampedWhenStored) {
    runtime.StepFrames(3);
    // Bypasses the sliders, so 1.7 and -0.2 reach the handlers unchanged.
    widget->OnMusicSliderChanged(GetParam().moved);
    widget->OnSFXSliderChanged(GetParam().moved);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(MusicManager::VOLUME_KEY, -1), GetParam().stored);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(SFXManager::VOLUME_KEY, -1), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValues,
                         ::testing::Values(SliderCase{1.7f, 1}, SliderCase{-0.2f, 0},
                                           SliderCase{0.6f, 0.6f}));

TEST_F(MusicVolumeTest, AMissingMuteKeyIsAnErrorAndReadsUnmuted) {
    engine::LogCapture log;
    EXPECT_FALSE(widget->isMute());
    EXPECT_TRUE(log.Contains("MusicVolume.isMute doesn't exist."));
}

TEST_F(MusicVolumeTest, DestroyingTheWidgetRemovesItsListeners) {
    runtime.StepFrames(3);
    engine::Destroy(widget->gameObject().GetComponent<MusicVolume>());
    // The removal needs a step to take effect; without it the listeners could still hear the
    // slider.
    runtime.Step();
    musicSlider->SetValue(0.2f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(MusicManager::VOLUME_KEY));
}

}  // namespace
