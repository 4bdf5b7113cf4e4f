// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Math.h"

namespace engine {

// How a raw image is drawn beyond its texture: a tint laid over it and a diagonal sheen band. The name
// is the app's; the renderer reads only the look.
struct Material {
    std::string name;
    // Laid over the picture with its own alpha; a clear tint changes nothing.
    Color tint = Color::clear();
    // Opacity of the sheen band's brightest line, 0..1; 0 draws no band.
    float sheen = 0;
    // Where the band's centre lies along the rectangle's diagonal, 0 (top-left) to 1 (bottom-right).
    float sheenPosition = 0.35f;

    bool operator==(const Material&) const = default;
};

}  // namespace engine
