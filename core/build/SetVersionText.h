// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/ui/Text.h"

// Shows the build's version text in a text element when it starts.
class SetVersionText : public engine::Component {
  public:
    engine::Ref<engine::Text> text;

    void Start() override;
};
