// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/kit/TypeScale.h"

namespace ui::cardview {

// The side of the viewer's square buttons.
inline constexpr float kButtonSide = kit::Space(8);

// A square button showing a glyph on `ground`, placed by its centre from `anchor`.
engine::Button& GlyphButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                            engine::Vector2 offset, const std::string& glyph, engine::Color ground);
// An accent button labelled with the text of localisation key `key`.
engine::Button& TextButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 offset, const std::string& key);

}  // namespace ui::cardview
