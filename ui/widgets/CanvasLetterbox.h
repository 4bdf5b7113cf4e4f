// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "ui/widgets/PanelLetterbox.h"

// The four bar panels around the usable band; they are switched on when it starts.
class CanvasLetterbox : public engine::Component {
  public:
    engine::Ref<PanelLetterbox> top;
    engine::Ref<PanelLetterbox> bottom;
    engine::Ref<PanelLetterbox> right;
    engine::Ref<PanelLetterbox> left;

    void Start() override;
};
