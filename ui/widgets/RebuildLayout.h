// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/ui/RectTransform.h"

// Rebuilds its rectangle's layout every frame while `rebuild` is set.
class RebuildLayout : public engine::Component {
  public:
    bool rebuild = false;

    void Update() override;

  private:
    engine::RectTransform* m_transform = nullptr;
};
