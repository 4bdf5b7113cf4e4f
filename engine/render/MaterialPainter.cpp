// SPDX-License-Identifier: MIT
#include <algorithm>

#include "engine/render/GraphicPainter.h"
#include "engine/ui/Material.h"

namespace engine::render {

// Lays up to two fills over a picture already drawn in the same space, a flat colour and then a
// white gradient, each scaled by the group opacity and skipped when its strength is zero.
void PaintMaterial(cairo_t* cr, const Material& material, Vector2 size, float groupAlpha) {
    if (size.x <= 0 || size.y <= 0) return;
    const Color t = material.tint;
    if (t.a > 0) {
        cairo_set_source_rgba(cr, t.r, t.g, t.b, std::clamp(t.a, 0.0f, 1.0f) * groupAlpha);
        cairo_rectangle(cr, 0, 0, size.x, size.y);
        cairo_fill(cr);
    }
    const float sheen = std::clamp(material.sheen, 0.0f, 1.0f) * groupAlpha;
    if (sheen <= 0) return;
    // A soft white band across the diagonal, a fifth of the diagonal wide.
    const double c = std::clamp(material.sheenPosition, 0.0f, 1.0f);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, size.x, size.y);
    // Offsets are shares of the diagonal: position 0.5 fades in from 0.4 and is gone by 0.6. Near
    // the corners the stops are held within 0 to 1.
    cairo_pattern_add_color_stop_rgba(band, std::max(0.0, c - 0.1), 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(band, c, 1, 1, 1, sheen);
    cairo_pattern_add_color_stop_rgba(band, std::min(1.0, c + 0.1), 1, 1, 1, 0);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, 0, size.x, size.y);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so only ours is dropped here.
    cairo_pattern_destroy(band);
}

}  // namespace engine::render
