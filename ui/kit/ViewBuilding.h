// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "content/localization/LocTMP.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/kit/TypeScale.h"

// The pieces every view builder puts its objects together from, so that screens share one geometry.
namespace ui::kit {

// Views are laid out on this reference screen; a canvas scales it to the real one by height.
inline constexpr engine::Vector2 kReferenceSize{1080, 1920};

// Makes root a screen canvas drawn in the given order, scaled from the reference screen.
engine::Canvas& MakeCanvas(engine::GameObject& root, int sortingOrder);

// Makes a rectangle fill its parent.
engine::RectTransform& Stretch(engine::RectTransform& rect);
// A new rectangle under parent that fills it.
engine::RectTransform& Stretched(const std::string& name, engine::GameObject* parent);
// A rectangle of the given size, centred on a point given as a share of the parent plus an offset.
engine::RectTransform& Box(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 offset = {});
// A band across the parent's width less `margin` each side, `height` tall, hanging `top` below the
// parent's top edge (or standing `bottom` above its bottom edge).
engine::RectTransform& TopBand(const std::string& name, engine::GameObject* parent, float top, float height,
                               float margin = 0);
engine::RectTransform& BottomBand(const std::string& name, engine::GameObject* parent, float bottom,
                                  float height, float margin = 0);

engine::Image& Fill(engine::GameObject& object, engine::Color color);
// Centred text of one step of the type scale.
engine::Text& Label(engine::GameObject& object, TextStyle style, engine::Color color);
// A label whose text is the given key of the language tables.
content::LocTMP& LocLabel(engine::GameObject& object, TextStyle style, engine::Color color,
                          const std::string& resourceID);
// A centred row whose children keep the sizes they give themselves.
engine::HorizontalLayoutGroup& CentredRow(engine::GameObject& object, float spacing = 0);

}  // namespace ui::kit
