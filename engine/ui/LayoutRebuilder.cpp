// SPDX-License-Identifier: MIT
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Queues layout roots and rebuilds each with four walks over its tree: horizontal sizes,
// horizontal placement, vertical sizes, vertical placement. MarkLayoutForRebuild climbs from a
// changed rectangle to its root and adds that to the queue, which RebuildPending empties;
// ForceRebuildLayoutImmediate goes straight to the walks. Marks made while a rebuild runs are
// ignored, so the sizes that layout itself sets cause no further work.
std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> pending;
    return pending;
}
// A counter and not a flag, so that a rebuild started inside another does not end the outer one's
// protection when it finishes.
int g_rebuilding = 0;

template <class T>
std::vector<T*> Enabled(const GameObject& o) {
    std::vector<T*> out;
    for (T* t : o.GetComponents<T>()) {
        const auto* c = dynamic_cast<const Component*>(t);
        if (!c || c->isActiveAndEnabled()) out.push_back(t);
    }
    return out;
}

bool HasLayoutGroup(const RectTransform* rect) {
    return rect && !Enabled<ILayoutGroup>(rect->gameObject()).empty();
}

// Children report their sizes before their parents.
void Calculate(RectTransform& rect, const std::function<void(ILayoutElement&)>& step) {
    const auto elements = Enabled<ILayoutElement>(rect.gameObject());
    // The walk stops at an object with neither an enabled element nor a layout group, and nothing
    // below it is measured. The group test does not filter by enabled state.
    if (elements.empty() && !rect.gameObject().GetComponent<ILayoutGroup>()) return;
    for (int i = 0; i < rect.gameObject().childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&rect.gameObject().GetChild(i)->transform())) {
            Calculate(*child, step);
        }
    }
    for (auto* e : elements) step(*e);
}

// Parents place their children before the children place theirs; self-sizing runs first on each object.
void Control(RectTransform& rect, const std::function<void(ILayoutController&)>& step) {
    auto controllers = Enabled<ILayoutController>(rect.gameObject());
    // Placement does not pass through an object without an enabled controller; a group further
    // down is a root of its own.
    if (controllers.empty()) return;
    // The stable partition keeps component order within both halves.
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) {
        return dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    });
    for (auto* c : controllers) step(*c);
    for (int i = 0; i < rect.gameObject().childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&rect.gameObject().GetChild(i)->transform())) {
            Control(*child, step);
        }
    }
}

void Rebuild(RectTransform& root) {
    ++g_rebuilding;
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    // Vertical sizes are asked for only after widths are final, since a height may depend on the
    // width, as with wrapped text.
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    --g_rebuilding;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (g_rebuilding > 0 || rect.IsPendingDestroy()) return;
    // The climb needs an enabled group on each direct parent; one plain parent ends it, even if a
    // group sits higher up.
    RectTransform* root = &rect;
    while (HasLayoutGroup(root->parentRect())) root = root->parentRect();
    if (root == &rect && Enabled<ILayoutController>(rect.gameObject()).empty()) return;
    auto& pending = Pending();
    if (std::find(pending.begin(), pending.end(), root) == pending.end()) pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Rebuild(rect);
}

void LayoutRebuilder::RebuildPending() {
    auto roots = std::move(Pending());
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    Pending().clear();
    // Outer roots first, so that a root nested in another is laid out inside its final parent.
    auto depth = [](const RectTransform* r) {
        int d = 0;
        for (const GameObject* o = r->gameObject().parent(); o; o = o->parent()) ++d;
        return d;
    };
    // Dead roots must go before the sort, because depth dereferences its argument.
    std::erase_if(roots, [](const Ref<RectTransform>& r) { return !r || r->IsPendingDestroy(); });
    std::stable_sort(roots.begin(), roots.end(),
                     [&](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
                         return depth(a.get()) < depth(b.get());
                     });
    for (auto& root : roots) {
        // Tested again, since rebuilding an earlier root can run code that destroys a later one.
        if (root) Rebuild(*root);
    }
}

bool LayoutRebuilder::rebuilding() {
    return g_rebuilding > 0;
}

}  // namespace engine
