// SPDX-License-Identifier: MIT
#include "ui/widgets/MatchParticleEmitterToRect.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UIObjects.h"

// Sets the emitter's radius or scale from this object's rectangle. The rectangle and the shape are
// looked up on first use and kept; without an emitter nothing is set and the next call looks
// again.
void MatchParticleEmitterToRect::SetRect() {
    if (!m_rectTransform) m_rectTransform = &engine::EnsureRectTransform(gameObject());
    if (!pShape) {
        auto* emitter = GetComponent<engine::ParticleSystem>();
        if (!emitter) return;
        pShape = &emitter->shape();
    }
    const engine::Rect r = m_rectTransform->rect();
    switch (shape) {
        case shapeType::Edge:
            // A width of 200 with a widthOffset of 10 gives a radius of 110.
            pShape->radius = r.width * 0.5f + widthOffset;
            break;
        case shapeType::Box:
            if (!matchWidth && !matchHeight) return;
            pShape->scale = {matchWidth ? r.width + widthOffset : pShape->scale.x,
                             matchHeight ? r.height + heightOffset : pShape->scale.y, 0};
            break;
    }
}
