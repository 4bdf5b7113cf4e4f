// SPDX-License-Identifier: MIT
#include "ui/cardview/CardViewTemplates.h"

namespace ui::cardview {

void RegisterTemplates(engine::World&) {}

}  // namespace ui::cardview
