// SPDX-License-Identifier: MIT
#include "ui/widgets/RectTransformScaleMatcher.h"

#include <algorithm>
#include <optional>

#include "engine/object/GameObject.h"

void RectTransformScaleMatcher::ObtainInitialMeasurements() {
    if (_initialSize) return;
    for (engine::GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (auto* found = o->GetComponent<RectTransformInitialSize>()) {
            _initialSize = found;
            return;
        }
    }
}

void RectTransformScaleMatcher::ScaleContents() {
    const RectTransformInitialSize* initial = _initialSize.get();
    if (!initial || !initial->rectTransform()) return;
    const engine::Rect now = initial->rectTransform()->rect();
    const engine::Rect then = initial->rect();
    // A side that was empty at the start gives no ratio; with neither side there is nothing to follow.
    std::optional<float> k;
    if (then.width != 0) k = now.width / then.width;
    if (then.height != 0) k = k ? std::min(*k, now.height / then.height) : now.height / then.height;
    if (!k) return;
    transform().SetLocalScale(initial->initialScale() * *k);
}
