// SPDX-License-Identifier: MIT
#include "engine/object/Component.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

// Answers from the owning game object, so gameObject_ must be set before these calls, and reports
// enabled changes to the current world.
Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already updated here, so the world sees the new state.
    if (auto* world = World::Current()) world->OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
