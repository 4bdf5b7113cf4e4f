// SPDX-License-Identifier: MIT
#include "engine/render/GraphicPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/CairoPixels.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::render {
namespace {

bool IsWhite(Color c) {
    return c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1;
}

RgbaImage Tinted(const RgbaImage& source, Color tint) {
    RgbaImage out = source;
    const float k[4] = {Mathf::Clamp01(tint.r), Mathf::Clamp01(tint.g), Mathf::Clamp01(tint.b),
                        Mathf::Clamp01(tint.a)};
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = static_cast<std::uint8_t>(std::lround(out.pixels[i] * k[i % 4]));
    return out;
}

// Paints the source rectangle of `surface` onto the target rectangle, without sampling past the source's
// edges, so that neighbouring slices do not bleed into each other.
void PaintPart(cairo_t* cr, cairo_surface_t* surface, const Rect& source, const Rect& target, float alpha) {
    if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return;
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(surface, source.x, source.y, source.width, source.height);
    cairo_save(cr);
    cairo_rectangle(cr, target.x, target.y, target.width, target.height);
    cairo_clip(cr);
    cairo_translate(cr, target.x, target.y);
    cairo_scale(cr, target.width / source.width, target.height / source.height);
    cairo_set_source_surface(cr, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(part);
}

}  // namespace

bool ApplyRectSpace(cairo_t* cr, const RectTransform& rect, int surfaceHeight) {
    const Rect local = rect.rect();
    if (!(local.width > 0) || !(local.height > 0)) return false;
    const auto corners = rect.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const auto h = static_cast<double>(surfaceHeight);
    const double tlx = corners[1].x, tly = h - corners[1].y;
    const double trx = corners[2].x, try_ = h - corners[2].y;
    const double blx = corners[0].x, bly = h - corners[0].y;
    cairo_matrix_t m;
    cairo_matrix_init(&m, (trx - tlx) / local.width, (try_ - tly) / local.width, (blx - tlx) / local.height,
                      (bly - tly) / local.height, tlx, tly);
    cairo_transform(cr, &m);
    return true;
}

Rect FitPreservingAspect(Vector2 source, Vector2 box) {
    if (source.x <= 0 || source.y <= 0 || box.x <= 0 || box.y <= 0) return {0, 0, box.x, box.y};
    const float scale = std::fmin(box.x / source.x, box.y / source.y);
    const Vector2 size = source * scale;
    return {(box.x - size.x) / 2, (box.y - size.y) / 2, size.x, size.y};
}

SliceAxis SliceAlong(float sourceLength, float borderLow, float borderHigh, float targetLength) {
    borderLow = std::clamp(borderLow, 0.f, sourceLength);
    borderHigh = std::clamp(borderHigh, 0.f, sourceLength - borderLow);
    const float borders = borderLow + borderHigh;
    const float shrink = borders > targetLength && borders > 0 ? targetLength / borders : 1;
    return {{0, borderLow, sourceLength - borderHigh, sourceLength},
            {0, borderLow * shrink, targetLength - borderHigh * shrink, targetLength}};
}

void PaintPicture(cairo_t* cr, const RgbaImage& picture, PictureFit fit, SliceBorder border, Vector2 size,
                  Color tint, float alpha) {
    if (picture.empty()) return;
    const RgbaImage* pixels = &picture;
    RgbaImage tinted;
    if (!IsWhite(tint)) {
        tinted = Tinted(picture, tint);
        pixels = &tinted;
    }
    cairo_surface_t* surface = SurfaceFromRgba(pixels->pixels.data(), pixels->width, pixels->height);
    const Vector2 source{static_cast<float>(picture.width), static_cast<float>(picture.height)};
    const Rect whole{0, 0, source.x, source.y};
    if (fit == PictureFit::Sliced && !border.empty()) {
        // Rows run top to bottom here, so the top border comes first.
        const SliceAxis xs = SliceAlong(source.x, border.left, border.right, size.x);
        const SliceAxis ys = SliceAlong(source.y, border.top, border.bottom, size.y);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const Rect from{xs.source[col], ys.source[row], xs.source[col + 1] - xs.source[col],
                                ys.source[row + 1] - ys.source[row]};
                const Rect to{xs.target[col], ys.target[row], xs.target[col + 1] - xs.target[col],
                              ys.target[row + 1] - ys.target[row]};
                PaintPart(cr, surface, from, to, alpha);
            }
        }
    } else if (fit == PictureFit::PreserveAspect) {
        PaintPart(cr, surface, whole, FitPreservingAspect(source, size), alpha);
    } else {
        PaintPart(cr, surface, whole, {0, 0, size.x, size.y}, alpha);
    }
    cairo_surface_destroy(surface);
}

void PaintImage(cairo_t* cr, const Image& image, Vector2 size, float groupAlpha) {
    const Color c = image.color();
    // Until sprites carry their pixels an image draws as its colour, as one without a sprite does.
    cairo_set_source_rgba(cr, c.r, c.g, c.b, Mathf::Clamp01(c.a) * groupAlpha);
    cairo_rectangle(cr, 0, 0, size.x, size.y);
    cairo_fill(cr);
}

void PaintText(cairo_t* cr, const Text& text, Vector2 size, float groupAlpha) {
    if (text.text().empty()) return;
    TextStyle style;
    style.fontSize = text.fontSize();
    style.richText = text.supportRichText();
    style.alignment = text.alignment();
    style.color = text.color();
    const TextLayout layout(text.text(), style, size.x);
    if (groupAlpha >= 1) {
        layout.Draw(cr, size);
        return;
    }
    cairo_push_group(cr);
    layout.Draw(cr, size);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, groupAlpha);
}

}  // namespace engine::render
