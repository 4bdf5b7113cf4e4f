// SPDX-License-Identifier: MIT
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Finds the graphics under a screen point, topmost first. RaycastAll gathers the canvases that
// sort on their own, puts them in order from top to bottom, then collects each one's graphics in
// drawing order and walks that list backwards. A nested canvas that does not sort on its own adds
// its graphics to the canvas above it.
struct SortedCanvas {
    Canvas* canvas;
    int order;
    int index;
};

bool StartsOwnSorting(const Canvas& c) {
    return c.isActiveAndEnabled() && (c.overrideSorting() || c.isRootCanvas());
}

// Graphics of one sorting canvas in drawing order; nested canvases that sort on their own are skipped.
void CollectGraphics(const GameObject& object, const Canvas& owner, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) return;
    for (Canvas* c : object.GetComponents<Canvas>()) {
        // Returning drops the whole subtree, which is collected under that canvas instead. The
        // owner is exempt, or the walk would end at its first object.
        if (c != &owner && StartsOwnSorting(*c)) return;
    }
    for (Graphic* g : object.GetComponents<Graphic>()) out.push_back(g);
    for (const auto& child : object.children()) CollectGraphics(*child, owner, out);
}

}  // namespace

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(const World& world, Vector2 screenPoint) {
    std::vector<SortedCanvas> canvases;
    int index = 0;
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
        if (!StartsOwnSorting(*c)) continue;
        // Synced before any hit test, so that rectangles match the current screen size.
        c->SyncToScreen();
        canvases.push_back({c, c->renderOrder(), index++});
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const SortedCanvas& a, const SortedCanvas& b) {
        if (a.order != b.order) return a.order > b.order;
        // Among equal orders the canvas found later wins: orders 0, 5, 5 at indexes 0, 1, 2 come
        // out as 2, 1, 0.
        return a.index > b.index;
    });
    std::vector<RaycastResult> results;
    for (const SortedCanvas& sc : canvases) {
        std::vector<Graphic*> graphics;
        CollectGraphics(sc.canvas->gameObject(), *sc.canvas, graphics);
        for (int depth = static_cast<int>(graphics.size()) - 1; depth >= 0; --depth) {
            Graphic* g = graphics[depth];
            if (!g->Raycast(screenPoint)) continue;
            RaycastResult r;
            r.gameObject = &g->gameObject();
            r.graphic = g;
            r.sortingOrder = sc.order;
            r.depth = depth;
            r.screenPosition = screenPoint;
            results.push_back(std::move(r));
        }
    }
    return results;
}

}  // namespace engine
