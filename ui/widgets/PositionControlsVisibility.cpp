// SPDX-License-Identifier: MIT
#include "ui/widgets/PositionControlsVisibility.h"
#include "engine/object/GameObject.h"

#include "engine/ui/VerticalLayoutGroup.h"

void PositionControlsVisibility::Start() {
    m_image = GetComponent<engine::Image>();
    if (!isRecycledList) return;
    if (auto* group = GetComponentInChildren<engine::VerticalLayoutGroup>())
        contentObj = group->GetComponent<engine::RectTransform>();
}

void PositionControlsVisibility::UpdateVisibility() {
    const engine::RectTransform* content = contentObj.get();
    engine::Image* image = m_image.get();
    if (!content || !image) return;
    const float y = content->anchoredPosition().y;
    // No distance to travel means shown as soon as the content has moved at all.
    const float k = distanceToFull > 0 ? engine::Mathf::Clamp01(y / distanceToFull) : (y > 0 ? 1.f : 0.f);
    image->SetColor(engine::Color::Lerp(clearColor, fullColor, k));
}
