// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/TypeScale.h"
#include "ui/kit/ViewBuilding.h"

// The rows the options pages stack from the top of their content.
namespace ui::shell {

inline constexpr float kOptionsRowWidth = kit::Space(55);
inline constexpr float kOptionsRowHeight = kit::Space(8);
inline constexpr float kOptionsRowGap = kit::Space(2);

// Row `row` of a page's content, counted from the top.
inline engine::RectTransform& OptionsRow(const std::string& name, engine::GameObject& content, int row,
                                         float height = kOptionsRowHeight, float width = kOptionsRowWidth) {
    const float top = kOptionsRowGap + static_cast<float>(row) * (kOptionsRowHeight + kOptionsRowGap);
    return kit::Box(name, &content, {0.5f, 1}, {width, height}, {0, -top - height / 2});
}

}  // namespace ui::shell
