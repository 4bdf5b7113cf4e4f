// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Toggle.h"
#include "ui/search/SelectedSearchIndicator.h"

// The set toggles of one series' dropdown, with its select-all control.
class SearchToggleGroup : public engine::MonoBehaviour {
  public:
    std::vector<engine::Ref<engine::Toggle>> toggleOptions;
    // The select-all mark, shown while any toggle is on.
    engine::Ref<engine::GameObject> toggleAllTarget;
    engine::Ref<SelectedSearchIndicator> searchIndicator;
    engine::AudioSource::Clip _onToggleTrueAudioClip;
    engine::AudioSource::Clip _onToggleFalseAudioClip;
    int numActiveToggles = 0;

    // Recounts the toggles that are on; each set toggle's change calls it.
    void UpdateToggle();
    // All off when any is on, else all on, each without its own sound; then the group's one sound.
    void ToggleAll();

    void Start() override;
};
