// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include <cairo.h>

#include "engine/object/Math.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/TextureSurfaceCache.h"

namespace engine {
class World;
}

namespace engine::render {

// Draws the user interface: every active canvas of every loaded scene, lowest sort order first (ties in
// scene and hierarchy order), each canvas's graphics in hierarchy order so that later siblings lie on
// top. Textures are converted for drawing once and kept while their pixels stay the same. Main thread
// only.
class UiRenderer {
  public:
    Color background = Color::black();
    // Off: every texture is converted again on every frame (for measuring what the cache saves).
    bool cacheTextures = true;

    const TextureSurfaceCache& textureCache() const { return cache_; }

    // The current world at the current screen size.
    RgbaImage RenderScreen() const;
    RgbaImage Render(const World& world, int width, int height) const;
    // The same picture as native-endian premultiplied ARGB words, top row first, for a window to show
    // without converting each pixel.
    void RenderArgb32(const World& world, int width, int height, std::vector<std::uint32_t>& out) const;

  private:
    struct Surface;
    void Paint(const World& world, cairo_surface_t* surface, int height) const;

    mutable TextureSurfaceCache cache_;
};

}  // namespace engine::render
