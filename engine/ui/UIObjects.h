// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;

// The object's RectTransform, replacing its plain transform when it has none yet.
RectTransform& EnsureRectTransform(GameObject& object);
// A new object with a RectTransform, under the given parent (or a root of the scene being built).
RectTransform& CreateUIObject(std::string name, GameObject* parent = nullptr);

}  // namespace engine
