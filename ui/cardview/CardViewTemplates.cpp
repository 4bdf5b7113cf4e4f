// SPDX-License-Identifier: MIT
#include "ui/cardview/CardViewTemplates.h"

#include "ui/cardview/FeaturedCardManager.h"
#include "ui/cardview/FeaturedCarouselView.h"

namespace ui::cardview {

// Registers the builders of the carousel cell and the manager by template name; the manager's
// builder only adds its component to the root.
void RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kFeaturedCardCellTemplate, BuildFeaturedCardCell);
    world.RegisterTemplate("FeaturedCardManager",
                           [](engine::GameObject& root) { root.AddComponent<FeaturedCardManager>(); });
}

}  // namespace ui::cardview
