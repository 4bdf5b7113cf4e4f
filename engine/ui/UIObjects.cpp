// SPDX-License-Identifier: MIT
#include "engine/ui/UIObjects.h"

#include "engine/object/GameObject.h"

namespace engine {

// Gives UI objects a RectTransform: one already there is returned as it is, otherwise one is
// added, and new objects pass through the same check.
RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) return *rect;
    return object.AddComponent<RectTransform>();
}

RectTransform& CreateUIObject(std::string name, GameObject* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    return EnsureRectTransform(*object);
}

}  // namespace engine
