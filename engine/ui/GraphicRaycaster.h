// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/object/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class World;

// Hit testing over every active canvas of every loaded scene: canvases by sorting order (the later one
// on top among equals), and within a canvas the graphics drawn last (later siblings, children over
// parents) first.
class GraphicRaycaster {
  public:
    static std::vector<RaycastResult> RaycastAll(const World& world, Vector2 screenPoint);
};

}  // namespace engine
