// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"

namespace ui::kit {

// A sound shipped under resources/audio/; none, with an error logged, when it is missing.
engine::AudioSource::Clip LoadBuiltInClip(const std::string& name);

}  // namespace ui::kit
