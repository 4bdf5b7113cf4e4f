// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/ui/RectTransform.h"

// Copies another rectangle's width, height or both into its own size.
class MatchSize : public engine::Component {
  public:
    bool executeAtRuntime = false;
    engine::Ref<engine::RectTransform> matchObject;
    bool matchHeight = false;
    bool matchWidth = false;

    // The dimension not matched keeps its size delta; with neither flag nothing changes.
    void SetRect();

    void Start() override { SetRect(); }
    void Update() override {
        if (executeAtRuntime) SetRect();
    }

  private:
    engine::RectTransform* m_rectTransform = nullptr;
};
