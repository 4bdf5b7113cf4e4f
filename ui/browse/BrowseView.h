// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "ui/browse/PopulateSeriesList.h"

namespace ui::browse {

inline constexpr const char* kSeriesHeaderTemplate = "SeriesHeader";
inline constexpr const char* kSetButtonTemplate = "SetButton";

// The series header with its set grid, and one set button.
void BuildSeriesHeader(engine::GameObject& root);
void BuildSetButton(engine::GameObject& root);

// Fills the browse tab's content root with the scrolling list of series ("SeriesList").
PopulateSeriesList& BuildSeriesList(engine::GameObject& browseContent);

}  // namespace ui::browse
