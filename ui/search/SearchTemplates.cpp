// SPDX-License-Identifier: MIT
#include "ui/search/SearchTemplates.h"

#include "ui/search/ResultsGridView.h"
#include "ui/search/SearchScreenView.h"

namespace ui::search {

// Ties each template name to the function that builds its object; it must run before the set
// selection or the grid makes anything from these names.
void RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kSetToggleTemplate, BuildSetToggle);
    world.RegisterTemplate(kSeriesDropdownTemplate, BuildSeriesDropdown);
    world.RegisterTemplate(kCardLineTemplate, BuildCardLine);
    world.RegisterTemplate(kOmittedSetsLineTemplate, BuildOmittedSetsLine);
}

}  // namespace ui::search
