// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Math.h"
#include "engine/object/World.h"
#include "ui/kit/TypeScale.h"

namespace ui::widgets {

// A plain text cell of a recycled list of text blocks, such as the long-text viewer's.
inline constexpr const char* kTextCellTemplate = "TextCell";
inline constexpr engine::Vector2 kTextCellSize{kit::Space(54), kit::Space(6)};
inline constexpr kit::TextStyle kTextCellStyle = kit::TextStyle::Caption;

void RegisterTemplates(engine::World& world);

}  // namespace ui::widgets
