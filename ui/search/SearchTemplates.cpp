// SPDX-License-Identifier: MIT
#include "ui/search/SearchTemplates.h"

namespace ui::search {

void RegisterTemplates(engine::World&) {}

}  // namespace ui::search
