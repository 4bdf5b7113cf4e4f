// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"

namespace engine {

class Graphic;

// One hit of a pointer raycast.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    int depth = 0;
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
