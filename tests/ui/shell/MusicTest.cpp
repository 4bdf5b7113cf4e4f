// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/commands/Command.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/MusicManager.h"
#include "ui/shell/MusicVolume.h"
#include "ui/widgets/TogglePress.h"

namespace {

using widgets_test::Clip;

// Tests a music player and the volume panel that controls it together with a sound effects player.
// The base fixture gives each player its own audio source, and the derived one adds a mute toggle
// and two sliders on a canvas. Stored preferences flow into the controls when the panel starts,
// and changes flow back through the panel to the preferences and the sources. Tests that change a
// control step three frames first, so that the panel has finished setting up.
class MusicTest : public widgets_test::WidgetTest {
  protected:
    MusicTest() {
        auto* m = engine::GameObject::Create("Music");
        musicSource = &m->AddComponent<engine::AudioSource>();
        music = &m->AddComponent<MusicManager>();
        music->_audioSource = musicSource;
        auto* s = engine::GameObject::Create("SFX");
        sfxSource = &s->AddComponent<engine::AudioSource>();
        sfx = &s->AddComponent<SFXManager>();
        sfx->_audioSource = sfxSource;
        // Both sources are assigned before this step, so the players have them from the first
        // frame on.
        runtime.Step();
    }
    // The command holds a reference to the counter, which must therefore outlive any step that
    // could run it.
    CommandPtr Counting(int& counter) {
        return Command::Obtain([&counter] { ++counter; });
    }
    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* sfxSource = nullptr;
    MusicManager* music = nullptr;
    SFXManager* sfx = nullptr;
};

// The clip is still playing after 0.2 seconds and over by 1.2. The last second shows that an ended
// clip does not trigger the command again.
TEST_F(MusicTest, TheCommandRunsExactlyOnceWhenTheClipEnds) {
    int done = 0;
    music->Play(Clip("end", 0.3), false, Counting(done));
    runtime.StepSeconds(0.2);
    EXPECT_EQ(done, 0);
    runtime.StepSeconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(music->_onMusicComplete, nullptr);
    runtime.StepSeconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(MusicTest, ANewPlayDropsTheEarlierCommandUnrun) {
    int first = 0, second = 0;
    music->Play(Clip("a", 0.3), false, Counting(first));
    runtime.StepSeconds(0.1);
    music->Play(Clip("b", 0.3), false, Counting(second));
    runtime.StepSeconds(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The command replaces the music from inside its own run, so the player has to cope with Play
// being called during completion.
TEST_F(MusicTest, ACommandThatPlaysMoreMusicStillRunsOnce) {
    int runs = 0;
    CommandPtr next = Command::Obtain<MusicManager*>(music, [&runs](MusicManager* m) {
        ++runs;
        m->Play(Clip("loop", 0.2), true, nullptr);
    });
    music->Play(Clip("end", 0.2), false, next);
    runtime.StepSeconds(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(musicSource->isPlaying());
    EXPECT_TRUE(musicSource->loop());
}

// The order matters: the null clip is tried while the source is still present, and the source is
// then dropped so that the later calls reach the messages about its absence.
TEST_F(MusicTest, MissingClipOrSourceIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    music->Play(nullptr, true, nullptr);
    EXPECT_TRUE(log.Contains("MusicManager cannot play a null or destroyed audioClip"));
    music->_audioSource.reset();
    music->Play(Clip("a"), true, nullptr);
    EXPECT_TRUE(log.Contains("MusicManager Has No Audio Source."));
    music->SetIsMute(true);
    EXPECT_TRUE(log.Contains("Cannot set a null audio source to null"));
}

TEST_F(MusicTest, AFreshInstallReadsFullVolumeUnmuted) {
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(music->volume(), 1);
    EXPECT_FALSE(music->isMute());
    EXPECT_TRUE(log.Contains("Music (MusicManager).isMute is False"));
}

class MusicVolumeTest : public MusicTest {
  protected:
    // Takes no step after adding the panel, so a test can still write preferences that the panel
    // will find on its first frame.
    MusicVolumeTest() {
        auto* panel = engine::GameObject::Create("Audio", &canvasRect->gameObject());
        auto* t = engine::GameObject::Create("Mute", panel);
        toggle = &t->AddComponent<engine::Toggle>();
        press = &t->AddComponent<TogglePress>();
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

// Only the music volume and the mute flag are stored beforehand. The effects slider therefore
// shows 1, and its key staying absent proves that filling the controls wrote nothing back.
TEST_F(MusicVolumeTest, SettingUpShowsTheStoredValuesWithoutSoundOrWrites) {
    engine::PlayerPrefs::SetInt(MusicVolume::MUTE_KEY, 1);
    engine::PlayerPrefs::SetFloat(MusicManager::VOLUME_KEY, 0.3f);
    // Forgets earlier sounds, so any entry found later was caused by the setup.
    audio->played.clear();
    runtime.StepFrames(3);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(musicSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(sfxSlider->value(), 1);
    EXPECT_TRUE(audio->played.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SFXManager::VOLUME_KEY));
    EXPECT_TRUE(musicSource->mute());
}

TEST_F(MusicVolumeTest, MutingMutesBothPlayersAndStoresAllThreeKeys) {
    runtime.StepFrames(3);
    toggle->SetIsOn(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicVolume::MUTE_KEY), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicManager::MUTE_KEY), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SFXManager::MUTE_KEY), 1);
    EXPECT_TRUE(musicSource->mute());
    EXPECT_TRUE(sfxSource->mute());
}

struct SliderCase {
    float moved, stored;
};

// Takes the parameter interface alone, because TestWithParam would bring in a second test base
// class beside the fixture.
class SliderValues : public MusicVolumeTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, AreClampedWhenStored) {
    runtime.StepFrames(3);
    // Calls the handlers directly, so values outside the range reach them without passing through
    // a slider.
    widget->OnMusicSliderChanged(GetParam().moved);
    widget->OnSFXSliderChanged(GetParam().moved);
    // The fallback of -1 matches no expected value, so a key that was never written fails the
    // test.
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
    // Lets the destruction take effect before the slider, which outlives the panel component, is
    // moved.
    runtime.Step();
    musicSlider->SetValue(0.2f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(MusicManager::VOLUME_KEY));
}

}  // namespace
