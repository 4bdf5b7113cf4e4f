// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include "engine/object/Math.h"
#include "engine/render/RgbaImage.h"

namespace engine {
class GameObject;
class Image;
struct Material;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace engine::render {

class TextureSurfaceCache;

// Sets `cr`'s matrix so that user space is the rectangle's own, in canvas units from its top-left corner
// downwards, on a surface `surfaceHeight` pixels high whose rows run top to bottom. False (matrix left
// alone) when the rectangle has no area.
bool ApplyRectSpace(cairo_t* cr, const RectTransform& rect, int surfaceHeight);

// Each draws one graphic in its rectangle's space with the opacity of its canvas groups. Textures are
// taken from the cache when one is given, else converted for this draw alone.
void PaintImage(cairo_t* cr, const Image& image, Vector2 size, float groupAlpha,
                TextureSurfaceCache* cache = nullptr);
void PaintRawImage(cairo_t* cr, const RawImage& image, Vector2 size, float groupAlpha,
                   TextureSurfaceCache* cache = nullptr);
void PaintText(cairo_t* cr, const Text& text, Vector2 size, float groupAlpha);
// A raw image's material over what its texture drew: the tint, then the sheen band.
void PaintMaterial(cairo_t* cr, const Material& material, Vector2 size, float groupAlpha);

// Sprite borders in pixels that keep their size when a picture is nine-sliced.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

enum class PictureFit { Stretch, PreserveAspect, Sliced, Tiled };

// Draws a picture into a box of `size` units, its colours multiplied by `tint`. `source` picks the part
// of the picture in pixels from its top-left corner (all of it when empty).
void PaintPicture(cairo_t* cr, const RgbaImage& picture, PictureFit fit, SliceBorder border, Vector2 size,
                  Color tint, float alpha, Rect source = {});

// The same for a picture already converted (and tinted) into a surface.
void PaintSurface(cairo_t* cr, cairo_surface_t* surface, PictureFit fit, SliceBorder border, Vector2 size,
                  float alpha, Rect source = {});

// Where a picture of `source` pixels goes in a box of `box` units when its aspect is kept: centred.
Rect FitPreservingAspect(Vector2 source, Vector2 box);

// The boundaries of a nine-slice along one axis: source edges 0, a, n - b, n onto target edges 0, a', m -
// b', m, with the borders shrunk in proportion when the target is narrower than both together.
struct SliceAxis {
    float source[4];
    float target[4];
};
SliceAxis SliceAlong(float sourceLength, float borderLow, float borderHigh, float targetLength);

}  // namespace engine::render
