// SPDX-License-Identifier: MIT
#include "ui/widgets/RebuildLayout.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIObjects.h"

// Forces an immediate layout rebuild on each flagged update, looking the rectangle up once and
// keeping the pointer.
void RebuildLayout::Update() {
    if (!rebuild) return;
    if (!m_transform) m_transform = &engine::EnsureRectTransform(gameObject());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_transform);
}
