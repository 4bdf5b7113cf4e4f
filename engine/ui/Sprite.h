// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Math.h"

namespace engine {

// A named picture with its size in pixels; the pixels come with the renderer.
struct Sprite {
    std::string name;
    Vector2 size;
};

}  // namespace engine
