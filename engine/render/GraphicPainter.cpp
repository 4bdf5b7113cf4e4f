// SPDX-License-Identifier: MIT
#include "engine/render/GraphicPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/packages/Asset.h"
#include "engine/render/CairoPixels.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureSurfaceCache.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::render {
namespace {

// Paints the source rectangle of `surface` onto the target rectangle, without sampling past the source's
// edges, so that neighbouring slices do not bleed into each other.
void PaintPart(cairo_t* cr, cairo_surface_t* surface, const Rect& source, const Rect& target, float alpha) {
    if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return;
    // A part of the surface is drawn through a view of it, which the drawing may copy; the whole
    // surface, as most pictures are drawn, is used as it is.
    const bool whole = source.x == 0 && source.y == 0 &&
                       source.width == static_cast<float>(cairo_image_surface_get_width(surface)) &&
                       source.height == static_cast<float>(cairo_image_surface_get_height(surface));
    cairo_surface_t* part =
        whole ? cairo_surface_reference(surface)
              : cairo_surface_create_for_rectangle(surface, source.x, source.y, source.width, source.height);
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
                  Color tint, float alpha, Rect source) {
    if (picture.empty()) return;
    cairo_surface_t* surface = SurfaceFromRgba(picture.pixels.data(), picture.width, picture.height, tint);
    PaintSurface(cr, surface, fit, border, size, alpha, source);
    cairo_surface_destroy(surface);
}

void PaintSurface(cairo_t* cr, cairo_surface_t* surface, PictureFit fit, SliceBorder border, Vector2 size,
                  float alpha, Rect source) {
    const auto width = static_cast<float>(cairo_image_surface_get_width(surface));
    const auto height = static_cast<float>(cairo_image_surface_get_height(surface));
    if (width <= 0 || height <= 0) return;
    const Rect whole = source.width > 0 && source.height > 0 ? source : Rect{0, 0, width, height};
    if (fit == PictureFit::Sliced && !border.empty()) {
        // Rows run top to bottom here, so the top border comes first.
        const SliceAxis xs = SliceAlong(whole.width, border.left, border.right, size.x);
        const SliceAxis ys = SliceAlong(whole.height, border.top, border.bottom, size.y);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const Rect from{whole.x + xs.source[col], whole.y + ys.source[row],
                                xs.source[col + 1] - xs.source[col], ys.source[row + 1] - ys.source[row]};
                const Rect to{xs.target[col], ys.target[row], xs.target[col + 1] - xs.target[col],
                              ys.target[row + 1] - ys.target[row]};
                PaintPart(cr, surface, from, to, alpha);
            }
        }
    } else if (fit == PictureFit::Tiled) {
        // Repeats at one pixel a unit from the top-left corner.
        cairo_surface_t* part =
            cairo_surface_create_for_rectangle(surface, whole.x, whole.y, whole.width, whole.height);
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, size.x, size.y);
        cairo_clip(cr);
        cairo_set_source_surface(cr, part, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        cairo_surface_destroy(part);
    } else if (fit == PictureFit::PreserveAspect) {
        PaintPart(cr, surface, whole, FitPreservingAspect(whole.size(), size), alpha);
    } else {
        PaintPart(cr, surface, whole, {0, 0, size.x, size.y}, alpha);
    }
}

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using OwnedSurface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The tinted texture as a surface: the cache's when there is one, else one made for this draw and kept
// in `owned`. None when the texture cannot be decoded.
cairo_surface_t* TextureSurface(const std::shared_ptr<const packages::Texture2D>& texture, Color tint,
                                TextureSurfaceCache* cache, OwnedSurface& owned) {
    if (cache) return cache->Surface(texture, tint);
    const int width = texture->width(), height = texture->height();
    if (width <= 0 || height <= 0) return nullptr;
    const std::vector<std::uint8_t> pixels = texture->rgbaTopDown();
    if (pixels.size() != static_cast<size_t>(width) * height * 4) return nullptr;
    owned.reset(SurfaceFromRgba(pixels.data(), width, height, tint));
    return owned.get();
}

Rect Union(const Rect& a, const Rect& b) {
    const float left = std::fmin(a.x, b.x), top = std::fmin(a.y, b.y);
    return {left, top, std::fmax(a.x + a.width, b.x + b.width) - left,
            std::fmax(a.y + a.height, b.y + b.height) - top};
}

// Draws the texture's `source` part stretched over `target` (user space) from a copy the cache keeps at
// the size it is drawn on the surface, placed on whole pixels: moving pictures are then copied, not
// resampled, on every frame. False (nothing drawn) where that does not apply: no cache, a rotated or
// mirrored space, or a picture the cache does not keep yet.
bool PaintResampled(cairo_t* cr, TextureSurfaceCache* cache,
                    const std::shared_ptr<const packages::Texture2D>& texture, Color tint,
                    cairo_surface_t* surface, const Rect& source, const Rect& target, float alpha,
                    const Material* material) {
    if (!cache || target.width <= 0 || target.height <= 0) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return false;
    const double width = target.width * m.xx, height = target.height * m.yy;
    // Larger than any screen: not worth a copy.
    constexpr double kLargest = 8192;
    if (!(width >= 1 && height >= 1 && width <= kLargest && height <= kLargest)) return false;
    TextureSurfaceCache::Resampling resampling;
    resampling.source = source;
    resampling.width = static_cast<int>(std::lround(width));
    resampling.height = static_cast<int>(std::lround(height));
    if (material) resampling.material = *material;
    cairo_surface_t* copy = cache->Resampled(texture, tint, resampling, [&](cairo_t* into) {
        cairo_scale(into, resampling.width / target.width, resampling.height / target.height);
        PaintPart(into, surface, source, {0, 0, target.width, target.height}, 1);
        if (material) PaintMaterial(into, *material, target.size(), 1);
    });
    if (!copy) return false;
    const double x = std::round(m.x0 + target.x * m.xx), y = std::round(m.y0 + target.y * m.yy);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, x, y, resampling.width, resampling.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, copy, x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

void FillColor(cairo_t* cr, Color c, Vector2 size, float groupAlpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, Mathf::Clamp01(c.a) * groupAlpha);
    cairo_rectangle(cr, 0, 0, size.x, size.y);
    cairo_fill(cr);
}

// The text field this text shows the text of, if any.
const InputField* FieldShowing(const Text& text) {
    const InputField* field = text.gameObject().GetComponentInParent<InputField>();
    return field && field->textComponent() == &text ? field : nullptr;
}

// The input method's composition a text field shows at the end of this text, if any.
size_t CompositionTail(const InputField* field, const std::vector<TextRun>& runs) {
    if (!field) return 0;
    const std::string& composition = field->compositionString();
    if (composition.empty() || runs.empty()) return 0;
    const std::string& last = runs.back().text;
    return last.size() >= composition.size() &&
                   last.compare(last.size() - composition.size(), composition.size(), composition) == 0
               ? composition.size()
               : 0;
}

// A focused field's caret blinks at the phone engine's default rate, shown first.
bool CaretShown(const InputField* field) {
    constexpr double kBlinksPerSecond = 0.85;
    if (!field || !field->isFocused() || field->readOnly()) return false;
    const double period = 1 / kBlinksPerSecond;
    return std::fmod(Time::unscaledTime(), period) < period / 2;
}

}  // namespace

void PaintImage(cairo_t* cr, const Image& image, Vector2 size, float groupAlpha, TextureSurfaceCache* cache) {
    if (image.type() == Image::Type::Filled) {
        // A filled image shows the share `fillAmount` of itself, growing from the left as a progress bar.
        if (image.fillAmount() <= 0) return;
        cairo_rectangle(cr, 0, 0, size.x * image.fillAmount(), size.y);
        cairo_clip(cr);
    }
    const auto& sprite = image.sprite();
    const auto& texture = sprite ? sprite->texture() : nullptr;
    if (!texture) {
        FillColor(cr, image.color(), size, groupAlpha);
        return;
    }
    OwnedSurface owned;
    cairo_surface_t* surface = TextureSurface(texture, image.color(), cache, owned);
    if (!surface) return;
    PictureFit fit = PictureFit::Stretch;
    if (image.type() == Image::Type::Sliced)
        fit = PictureFit::Sliced;
    else if (image.type() == Image::Type::Tiled)
        fit = PictureFit::Tiled;
    else if (image.preserveAspect())
        fit = PictureFit::PreserveAspect;
    if (fit == PictureFit::Stretch || fit == PictureFit::PreserveAspect) {
        const auto w = static_cast<float>(cairo_image_surface_get_width(surface));
        const auto h = static_cast<float>(cairo_image_surface_get_height(surface));
        const Rect target =
            fit == PictureFit::Stretch ? Rect{0, 0, size.x, size.y} : FitPreservingAspect({w, h}, size);
        if (PaintResampled(cr, cache, texture, image.color(), surface, {0, 0, w, h}, target, groupAlpha,
                           nullptr))
            return;
    }
    const SpriteBorder b = image.spriteBorder();
    PaintSurface(cr, surface, fit, {b.left, b.bottom, b.right, b.top}, size, groupAlpha);
}

void PaintRawImage(cairo_t* cr, const RawImage& image, Vector2 size, float groupAlpha,
                   TextureSurfaceCache* cache) {
    const auto& texture = image.texture();
    if (!texture) {
        FillColor(cr, image.color(), size, groupAlpha);
        return;
    }
    OwnedSurface owned;
    cairo_surface_t* surface = TextureSurface(texture, image.color(), cache, owned);
    if (!surface) return;
    // The uv rectangle counts from the bottom-left in texture fractions; pixels here from the top-left.
    const Rect uv = image.uvRect();
    const auto w = static_cast<float>(cairo_image_surface_get_width(surface));
    const auto h = static_cast<float>(cairo_image_surface_get_height(surface));
    const Rect source{uv.x * w, (1 - uv.y - uv.height) * h, uv.width * w, uv.height * h};
    if (source.width <= 0 || source.height <= 0) return;
    const Material* material = image.material().get();
    if (PaintResampled(cr, cache, texture, image.color(), surface, source, {0, 0, size.x, size.y}, groupAlpha,
                       material))
        return;
    PaintSurface(cr, surface, PictureFit::Stretch, {}, size, groupAlpha, source);
    if (material) PaintMaterial(cr, *material, size, groupAlpha);
}

void PaintText(cairo_t* cr, const Text& text, Vector2 size, float groupAlpha) {
    const InputField* field = FieldShowing(text);
    const bool caret = CaretShown(field);
    if (text.text().empty() && !caret) return;
    TextStyle style;
    style.fontSize = text.fontSize();
    style.lineSpacing = text.lineSpacing();
    style.alignment = text.alignment();
    style.color = text.color();
    const std::vector<TextRun> runs = text.runs();
    const float wrap = text.horizontalOverflow() == Text::HorizontalWrapMode::Wrap ? size.x : -1;
    const TextLayout layout(runs, style, wrap);
    const size_t underlined = CompositionTail(field, runs);
    const bool grouped = groupAlpha < 1;
    const Rect caretRect = caret ? layout.CaretAt(size, layout.textBytes()) : Rect{};
    if (grouped) {
        // The group is as large as the clip: narrowed to the glyphs, it is not a whole screen.
        Rect ink = layout.InkAt(size);
        if (caret) ink = Union(ink, caretRect);
        constexpr float kPad = 2;  // antialiased edges
        cairo_save(cr);
        cairo_rectangle(cr, ink.x - kPad, ink.y - kPad, ink.width + 2 * kPad, ink.height + 2 * kPad);
        cairo_clip(cr);
        cairo_push_group(cr);
    }
    layout.Draw(cr, size, underlined);
    if (caret) {
        const Color c = text.color();
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_rectangle(cr, caretRect.x, caretRect.y, caretRect.width, caretRect.height);
        cairo_fill(cr);
    }
    if (grouped) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, groupAlpha);
        cairo_restore(cr);
    }
}

}  // namespace engine::render
