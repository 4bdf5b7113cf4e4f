// SPDX-License-Identifier: MIT
#include "engine/render/GraphicPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/packages/Asset.h"
#include "engine/render/CairoPixels.h"
#include "engine/render/TextLayout.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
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
                  Color tint, float alpha, Rect source) {
    if (picture.empty()) return;
    const RgbaImage* pixels = &picture;
    RgbaImage tinted;
    if (!IsWhite(tint)) {
        tinted = Tinted(picture, tint);
        pixels = &tinted;
    }
    cairo_surface_t* surface = SurfaceFromRgba(pixels->pixels.data(), pixels->width, pixels->height);
    const Rect whole = source.width > 0 && source.height > 0 ? source
                                                             : Rect{0, 0, static_cast<float>(picture.width),
                                                                    static_cast<float>(picture.height)};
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
    cairo_surface_destroy(surface);
}

namespace {

// A texture's pixels as a picture; empty when it cannot be decoded.
RgbaImage PictureOf(const packages::Texture2D& texture) {
    RgbaImage picture;
    picture.width = texture.width();
    picture.height = texture.height();
    if (picture.width <= 0 || picture.height <= 0) return {};
    picture.pixels = texture.rgbaTopDown();
    return picture;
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

void PaintImage(cairo_t* cr, const Image& image, Vector2 size, float groupAlpha) {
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
    const RgbaImage picture = PictureOf(*texture);
    PictureFit fit = PictureFit::Stretch;
    if (image.type() == Image::Type::Sliced)
        fit = PictureFit::Sliced;
    else if (image.type() == Image::Type::Tiled)
        fit = PictureFit::Tiled;
    else if (image.preserveAspect())
        fit = PictureFit::PreserveAspect;
    const SpriteBorder b = image.spriteBorder();
    PaintPicture(cr, picture, fit, {b.left, b.bottom, b.right, b.top}, size, image.color(), groupAlpha);
}

void PaintRawImage(cairo_t* cr, const RawImage& image, Vector2 size, float groupAlpha) {
    const auto& texture = image.texture();
    if (!texture) {
        FillColor(cr, image.color(), size, groupAlpha);
        return;
    }
    const RgbaImage picture = PictureOf(*texture);
    if (picture.empty()) return;
    // The uv rectangle counts from the bottom-left in texture fractions; pixels here from the top-left.
    const Rect uv = image.uvRect();
    const auto w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    const Rect source{uv.x * w, (1 - uv.y - uv.height) * h, uv.width * w, uv.height * h};
    if (source.width <= 0 || source.height <= 0) return;
    PaintPicture(cr, picture, PictureFit::Stretch, {}, size, image.color(), groupAlpha, source);
    if (const auto& material = image.material()) PaintMaterial(cr, *material, size, groupAlpha);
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
    if (grouped) cairo_push_group(cr);
    layout.Draw(cr, size, underlined);
    if (caret) {
        const Rect r = layout.CaretAt(size, layout.textBytes());
        const Color c = text.color();
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_fill(cr);
    }
    if (grouped) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, groupAlpha);
    }
}

}  // namespace engine::render
