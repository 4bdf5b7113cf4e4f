// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Slider.h"
#include "ui/widgets/TogglePress.h"

// The options screen's audio section: music and effects sliders and one mute switch for both players.
class MusicVolume : public engine::MonoBehaviour {
  public:
    // Separate from MusicManager::MUTE_KEY. This one holds the shared switch, and
    // MusicVolume::ApplyMuteValueToAudio copies its value to the music player, which stores it
    // again under its own key.
    static constexpr const char* MUTE_KEY = "MusicVolume.isMute";

    engine::Ref<TogglePress> _muteToggle;
    std::function<void(bool)> _onToggleChanged;
    engine::Ref<engine::Slider> _musicSlider;
    std::function<void(float)> _onMusicSliderChanged;
    engine::Ref<engine::Slider> _sfxSlider;
    std::function<void(float)> _onSFXSliderChanged;

    bool isMute() const;
    void SetIsMute(bool value);
    void ApplyMuteValueToAudio();
    void OnMusicSliderChanged(float value);
    void OnSFXSliderChanged(float value);
    void OnMuteToggleChanged(bool value);

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine SetUp();
    // Id returned by AddListener for the toggle. Zero means that none was added, for example when
    // the object goes away while SetUp still waits, and OnDestroy then removes nothing.
    int toggleListener_ = 0;
};
