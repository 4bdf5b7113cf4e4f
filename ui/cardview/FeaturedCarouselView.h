// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/cardview/FeaturedScrollerController.h"

namespace ui::cardview {

inline constexpr const char* kFeaturedCardCellTemplate = "FeaturedCardCell";

// One carousel cell ("Featured_" + image name once bound): the card, its reflection, its press feedback.
void BuildFeaturedCardCell(engine::GameObject& root);

// The featured carousel as a band along the top of parent ("FeaturedCarousel").
FeaturedScrollerController& BuildFeaturedCarousel(engine::GameObject& parent);
// Makes a rectangle that fills the same parent start below the carousel's band.
void PlaceBelowCarousel(engine::RectTransform& rect);

}  // namespace ui::cardview
