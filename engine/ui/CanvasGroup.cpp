// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasGroup.h"

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"

namespace engine {
namespace {
// Visits the enabled groups from the object upwards until one ignores its parents; stops when the
// visitor returns false.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped whole, so its ignoreParentGroups flag does not end the
            // walk either.
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // The flag is acted on after the loop, so that the other groups on this same object
            // still count.
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float v) {
    alpha_ = Mathf::Clamp01(v);
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    // The assignment's value is also the visitor's result, so the first group that says no ends
    // the walk with false. With no groups the answer stays true.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Alphas multiply: 0.5 on the object and 0.5 on its parent give 0.25.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

}  // namespace engine
