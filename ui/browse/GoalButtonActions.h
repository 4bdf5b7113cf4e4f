// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Button.h"

// What a goal entry's button does: its click sound, and making its goal the set view's.
class GoalButtonActions : public engine::MonoBehaviour {
  public:
    engine::AudioSource::Clip _onClickedAudioClip;
    engine::Ref<engine::Button> _myButton;
    int _onButtonClicked = 0;

    void OnButtonClicked();
    void SetGoalDisplay(const std::string& goalInfoName);
    void CloseOverlay();
    void SetNoResultsText();

    void Start() override;
    void OnDestroy() override;
};
