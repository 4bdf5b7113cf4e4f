// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"

// One button of a confirm dialog.
struct ButtonInfo {
    // A localisation key, or the shown text when the dialog is in raw mode.
    std::string ButtonText;
    std::function<void()> OnClick;
    engine::AudioSource::Clip OnClickAudioOverride;

    ButtonInfo(std::string text, std::function<void()> action = {}, engine::AudioSource::Clip sound = {})
        : ButtonText(std::move(text)), OnClick(std::move(action)), OnClickAudioOverride(std::move(sound)) {}
};
