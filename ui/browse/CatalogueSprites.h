// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "catalogue/manager/SeriesInfo.h"
#include "catalogue/manager/SetInfo.h"
#include "engine/packages/Asset.h"

// The pictures that set and series descriptions name, from the description packages that start-up
// loaded and keeps. None when the name is empty or the package lacks it.
namespace ui::browse {

std::shared_ptr<engine::packages::Sprite> SetIcon(const catalogue::SetInfo& set);
// A header picture of the series (its pattern or accent).
std::shared_ptr<engine::packages::Sprite> SeriesPicture(const catalogue::SeriesInfo& series,
                                                        const std::string& name);

}  // namespace ui::browse
