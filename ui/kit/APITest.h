// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/ui/Text.h"

// Shows the bridge's four band values in labels.
class APITest : public engine::Component {
  public:
    engine::Ref<engine::Text> topText;
    engine::Ref<engine::Text> bottomText;
    engine::Ref<engine::Text> leftText;
    engine::Ref<engine::Text> rightText;
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;

    void Start() override;
};
