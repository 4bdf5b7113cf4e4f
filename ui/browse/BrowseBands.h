// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/ViewBuilding.h"

namespace ui::browse {

// A band across the parent's width, `height` tall, hanging from the parent's top `top` below it.
inline engine::RectTransform& TopBand(const std::string& name, engine::GameObject* parent, float height,
                                      float top = 0) {
    engine::RectTransform& rect = kit::Stretched(name, parent);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, -top});
    return rect;
}

}  // namespace ui::browse
