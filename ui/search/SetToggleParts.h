// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "content/localization/LocTMP.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"

// The parts of one set toggle: its title, its icon, and the set ids it stands for (the set's own id,
// then its alternate ids).
class SetToggleParts : public engine::Component {
  public:
    engine::Ref<content::LocTMP> setTitle;
    engine::Ref<engine::Image> setIcon;
    std::vector<std::string> setId;
};
