// SPDX-License-Identifier: MIT
#include "ui/widgets/MatchSize.h"

#include "engine/ui/UIObjects.h"

// Writes the target's matched dimensions into this object's size delta. With matchWidth alone, a
// target of 300 by 80 and a size delta of 100 by 50 give 300 by 50.
void MatchSize::SetRect() {
    if (!m_rectTransform) m_rectTransform = &engine::EnsureRectTransform(gameObject());
    const engine::RectTransform* target = matchObject.get();
    if (!target || (!matchWidth && !matchHeight)) return;
    const engine::Rect r = target->rect();
    const engine::Vector2 size = m_rectTransform->sizeDelta();
    m_rectTransform->SetSizeDelta({matchWidth ? r.width : size.x, matchHeight ? r.height : size.y});
}
