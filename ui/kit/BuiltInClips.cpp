// SPDX-License-Identifier: MIT
#include "ui/kit/BuiltInClips.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/packages/Asset.h"
#include "engine/resources/Resources.h"

namespace ui::kit {

// Reads the bytes of a sound from the resources and wraps them in a clip under the same name.
// Callers must expect null for a missing sound.
engine::AudioSource::Clip LoadBuiltInClip(const std::string& name) {
    const auto bytes = engine::Resources::LoadBytes("audio/" + name);
    if (!bytes) {
        engine::Debug::LogError("No built-in clip " + name + ": " + bytes.error());
        return nullptr;
    }
    return std::make_shared<engine::packages::AudioClip>(name, *bytes);
}

}  // namespace ui::kit
