// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace ui::kit {

// The sound effects player's manager template.
void RegisterTemplates(engine::World& world);

// A manager that plays through an audio source of its own object.
template <class Manager>
void WithAudioSource(engine::GameObject& root) {
    auto& source = root.AddComponent<engine::AudioSource>();
    root.AddComponent<Manager>()._audioSource = &source;
}

}  // namespace ui::kit
