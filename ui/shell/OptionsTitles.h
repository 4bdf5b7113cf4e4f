// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "content/localization/LocTMP.h"
#include "engine/object/Component.h"

// The title of one options page, shown in its target text when the page starts; the options overlay's
// shared title takes it on every page change.
class OptionsTitles : public engine::Component {
  public:
    std::string menuTitle;
    engine::Ref<content::LocTMP> targetObject;

    void Start() override;
};
