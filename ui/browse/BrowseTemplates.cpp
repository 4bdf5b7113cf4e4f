// SPDX-License-Identifier: MIT
#include "ui/browse/BrowseTemplates.h"

namespace ui::browse {

void RegisterTemplates(engine::World&) {}

}  // namespace ui::browse
