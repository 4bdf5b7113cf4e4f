// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <cstdint>

#include "engine/object/Math.h"
#include "engine/render/RgbaImage.h"

namespace engine::render {

// Cairo keeps native-endian premultiplied ARGB; the rest of the engine straight RGBA.
// The colours are multiplied by `tint` on the way, alpha included.
cairo_surface_t* SurfaceFromRgba(const std::uint8_t* rgba, int width, int height,
                                 Color tint = Color::white());
RgbaImage RgbaFromSurface(cairo_surface_t* surface);

}  // namespace engine::render
