// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "ui/widgets/MatchSize.h"

// Runs its target's SetRect once, on its first frame.
class MatchSizeSetter : public engine::Component {
  public:
    engine::Ref<MatchSize> targetObj;
    bool isSet = false;

    void Update() override;
};
