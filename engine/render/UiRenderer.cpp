// SPDX-License-Identifier: MIT
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/object/World.h"
#include "engine/render/CairoPixels.h"
#include "engine/render/GraphicPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::render {
namespace {

// A canvas that draws in its own sort order: a root, or a nested one that overrides the sorting.
bool SortsOnItsOwn(const Canvas& canvas) {
    return canvas.isRootCanvas() || canvas.overrideSorting();
}

// A disabled canvas is passed over, so its graphics stay in the batch of the canvas above it.
Canvas* OwnSortingCanvas(const GameObject& object) {
    for (Canvas* c : object.GetComponents<Canvas>()) {
        if (c->isActiveAndEnabled() && SortsOnItsOwn(*c)) return c;
    }
    return nullptr;
}

// Walks parents before children and goes on below a canvas it has found, so nested ones are listed
// too. This order decides ties in the later stable sort.
void CollectCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeInHierarchy()) return;
    if (Canvas* c = OwnSortingCanvas(object)) out.push_back(c);
    for (int i = 0; i < object.childCount(); ++i) CollectCanvases(*object.GetChild(i), out);
}

// A plain colour fill that hides whatever lies under it: opaque, unmasked, and covering the whole
// surface with its edges upright.
bool CoversSurface(const Graphic& graphic, const RectTransform& rect, int width, int height) {
    Color color;
    if (auto* image = dynamic_cast<const Image*>(&graphic)) {
        // A sprite may have see-through pixels and a partial fill leaves some of the rectangle
        // bare, so neither counts as covering.
        if (image->sprite() || (image->type() == Image::Type::Filled && image->fillAmount() < 1))
            return false;
        color = image->color();
    } else if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        if (raw->texture() || raw->material()) return false;
        color = raw->color();
    } else {
        return false;
    }
    if (color.a < 1 || CanvasGroup::CombinedAlpha(graphic.gameObject()) < 1) return false;
    // Written as a negated comparison so that a NaN size is refused as well.
    if (!(rect.rect().width > 0) || !(rect.rect().height > 0)) return false;
    const auto c = rect.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // Without this test a rotated rectangle could pass on its bounding box while leaving the
    // surface's corners bare. The comparison is exact: a near miss only means that the canvases
    // below are drawn as usual.
    const bool upright = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y;
    // Minimum and maximum are needed because a negative scale swaps the corners. On a 1920 x 1080
    // surface, a rectangle from (0, 0) to (1920, 1080) covers, and one starting at x = 1 does not.
    const float left = std::fmin(c[0].x, c[2].x), right = std::fmax(c[0].x, c[2].x);
    const float bottom = std::fmin(c[0].y, c[1].y), top = std::fmax(c[0].y, c[1].y);
    return upright && left <= 0 && bottom <= 0 && right >= static_cast<float>(width) &&
           top >= static_cast<float>(height);
}

// Whether the canvas's own batch holds a graphic that hides everything drawn before it.
bool HidesWhatLiesBelow(const GameObject& object, const GameObject* batchRoot, int width, int height) {
    if (!object.activeInHierarchy()) return false;
    // A nested canvas with its own order has its own place in the sorted list and is tested there.
    // This must match the rule in PaintObject, or a canvas could be credited with a graphic it
    // does not draw.
    if (&object != batchRoot && OwnSortingCanvas(object)) return false;
    for (RectMask2D* m : object.GetComponents<RectMask2D>()) {
        if (m->isActiveAndEnabled()) return false;  // clipped: it cannot cover the surface
    }
    if (auto* rect = dynamic_cast<const RectTransform*>(&object.transform())) {
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (g->isActiveAndEnabled() && CoversSurface(*g, *rect, width, height)) return true;
        }
    }
    for (int i = 0; i < object.childCount(); ++i) {
        if (HidesWhatLiesBelow(*object.GetChild(i), batchRoot, width, height)) return true;
    }
    return false;
}

// Paints one canvas batch at a time onto a shared Cairo context. Each object's clip lasts for its
// whole subtree, while a graphic's transform lasts for that graphic alone; paired saves and
// restores keep the two apart.
class TreePainter {
  public:
    TreePainter(cairo_t* cr, int height, TextureSurfaceCache* cache)
        : cr_(cr), height_(height), cache_(cache) {}

    // Starts at the canvas's own object, so masks on objects above a nested canvas do not clip it.
    void PaintCanvas(Canvas& canvas) { PaintObject(canvas.gameObject(), &canvas.gameObject()); }

  private:
    void PaintObject(GameObject& object, const GameObject* batchRoot) {
        if (!object.activeInHierarchy()) return;
        // A nested canvas with its own sort order is drawn as a batch of its own.
        if (&object != batchRoot && OwnSortingCanvas(object)) return;
        auto* rect = dynamic_cast<RectTransform*>(&object.transform());
        // A Cairo clip can only be narrowed, so restoring the saved state is what lifts this
        // object's mask before its siblings are drawn.
        cairo_save(cr_);
        // A false result drops the children along with the object, and the early exit still has to
        // balance the save.
        if (rect && !ClipToMask(object, *rect)) {
            cairo_restore(cr_);
            return;
        }
        if (rect) {
            for (Graphic* g : object.GetComponents<Graphic>()) {
                if (g->isActiveAndEnabled()) PaintGraphic(*g, *rect);
            }
        }
        // Children come after the object's own graphics and therefore lie on top of them.
        for (int i = 0; i < object.childCount(); ++i) PaintObject(*object.GetChild(i), batchRoot);
        cairo_restore(cr_);
    }

    // Narrows the clip to the object's rectangle when it carries an enabled mask; false when nothing
    // can show through it.
    bool ClipToMask(const GameObject& object, const RectTransform& rect) {
        bool masked = false;
        // Several masks on one object share its rectangle, so a single clip serves them all.
        for (RectMask2D* m : object.GetComponents<RectMask2D>()) masked = masked || m->isActiveAndEnabled();
        if (!masked) return true;
        cairo_matrix_t saved;
        cairo_get_matrix(cr_, &saved);
        // On failure the matrix is not put back here; the caller's restore does that.
        if (!ApplyRectSpace(cr_, rect, height_)) return false;
        const Vector2 size = rect.rect().size();
        cairo_rectangle(cr_, 0, 0, size.x, size.y);
        // Cairo fixes path points in device space as they are added, so the rectangle keeps its
        // place when the matrix is put back. Children then start from the same matrix as their
        // parent did.
        cairo_set_matrix(cr_, &saved);
        // Intersects with the clip already in force, so nested masks show only their common area.
        cairo_clip(cr_);
        return true;
    }

    void PaintGraphic(const Graphic& graphic, const RectTransform& rect) {
        const float alpha = CanvasGroup::CombinedAlpha(graphic.gameObject());
        if (alpha <= 0) return;
        cairo_save(cr_);
        if (ApplyRectSpace(cr_, rect, height_)) {
            const Vector2 size = rect.rect().size();
            // A graphic of another kind draws nothing here, and CoversSurface does not count it as
            // covering either.
            if (auto* image = dynamic_cast<const Image*>(&graphic)) {
                PaintImage(cr_, *image, size, alpha, cache_);
            } else if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
                PaintRawImage(cr_, *raw, size, alpha, cache_);
            } else if (auto* text = dynamic_cast<const Text*>(&graphic)) {
                PaintText(cr_, *text, size, alpha);
            }
        }
        cairo_restore(cr_);
    }

    cairo_t* cr_;
    int height_;
    // Null when cacheTextures is off; not owned.
    TextureSurfaceCache* cache_;
};

}  // namespace

// Without a current world Paint is not reached, so the background colour is not applied to the
// returned image.
RgbaImage UiRenderer::RenderScreen() const {
    const World* world = World::Current();
    if (!world) {
        RgbaImage empty(Screen::width(), Screen::height());
        return empty;
    }
    return Render(*world, Screen::width(), Screen::height());
}

// Owns one Cairo surface and destroys it on leaving scope. Copying is disabled because two owners
// would release the same reference twice.
struct UiRenderer::Surface {
    explicit Surface(cairo_surface_t* s) : surface(s) {}
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_surface_t* surface;
    ~Surface() {
        if (surface) cairo_surface_destroy(surface);
    }
};

RgbaImage UiRenderer::Render(const World& world, int width, int height) const {
    if (width <= 0 || height <= 0) return {};
    const Surface painted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    Paint(world, painted.surface, height);
    return RgbaFromSurface(painted.surface);
}

void UiRenderer::RenderArgb32(const World& world, int width, int height,
                              std::vector<std::uint32_t>& out) const {
    if (width <= 0 || height <= 0) {
        out.clear();
        return;
    }
    // Drawn straight into the caller's buffer: rows of width words are a valid stride for this format.
    out.resize(static_cast<size_t>(width) * height);
    // The stride is in bytes: a width of 800 gives 3200. The surface borrows the vector's memory,
    // so the vector must not be resized while the surface is in use.
    const Surface painted(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.data()),
                                                              CAIRO_FORMAT_ARGB32, width, height, width * 4));
    Paint(world, painted.surface, height);
    // Completes pending drawing, so that the pixels are in the caller's buffer before it is read.
    cairo_surface_flush(painted.surface);
}

// Draws one frame: fills the background, gathers and sorts the canvases, skips those hidden by a
// covering one, paints the rest from bottom to top and then closes the cache's frame.
void UiRenderer::Paint(const World& world, cairo_surface_t* surface, int height) const {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
    // SOURCE replaces the old pixels, alpha included. The caller's buffer may still hold the
    // previous picture, which would show through a translucent background under OVER.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    std::vector<Canvas*> canvases;
    for (Scene* scene : world.scenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) CollectCanvases(*root, canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->renderOrder() < b->renderOrder(); });
    // A full-screen overlay hides the screens under it: they are not drawn at all.
    const int width = cairo_image_surface_get_width(surface);
    // Searches from the top for the highest canvas that covers the surface. With A, B and C in
    // order and only B covering, the search passes C, stops at B, and B and C are painted. If none
    // covers, it ends at the first canvas and all are painted.
    auto first = canvases.end();
    while (first != canvases.begin()) {
        --first;
        if (HidesWhatLiesBelow((*first)->gameObject(), &(*first)->gameObject(), width, height)) break;
    }
    TreePainter painter(cr, height, cacheTextures ? &cache_ : nullptr);
    for (auto it = first; it != canvases.end(); ++it) painter.PaintCanvas(**it);

    cairo_destroy(cr);
    // Surfaces handed out by the cache are valid only until EndFrame, so this follows all
    // painting. With caching off, Clear also releases what earlier frames had kept.
    if (cacheTextures)
        cache_.EndFrame();
    else
        cache_.Clear();
}

}  // namespace engine::render
