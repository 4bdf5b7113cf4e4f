// SPDX-License-Identifier: MIT
#include "ui/browse/BrowseTemplates.h"

#include "ui/browse/BrowseView.h"

namespace ui::browse {

// Ties each browse template's name to the function that builds its object in the given world.
void RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kSeriesHeaderTemplate, BuildSeriesHeader);
    world.RegisterTemplate(kSetButtonTemplate, BuildSetButton);
}

}  // namespace ui::browse
