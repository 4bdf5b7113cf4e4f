// SPDX-License-Identifier: MIT
#include "ui/kit/KitTemplates.h"

#include "ui/kit/SFXManager.h"

namespace ui::kit {

// Registers the template that gives a new object an audio source and an SFXManager already
// pointing at it.
void RegisterTemplates(engine::World& world) {
    world.RegisterTemplate("SFXManager", WithAudioSource<SFXManager>);
}

}  // namespace ui::kit
