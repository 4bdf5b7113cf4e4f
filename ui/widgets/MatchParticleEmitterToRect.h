// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

// Sizes the emission shape of the particle emitter on its object to its own rectangle.
class MatchParticleEmitterToRect : public engine::Component {
  public:
    enum class shapeType { Edge = 0, Box = 1 };

    bool executeAtRuntime = false;
    shapeType shape = shapeType::Edge;
    bool matchHeight = false;
    bool matchWidth = false;
    float heightOffset = 0;
    float widthOffset = 0;

    // Edge: the radius spans half the width. Box: the matched sides, each with its offset.
    void SetRect();

    void Start() override { SetRect(); }
    void Update() override {
        if (executeAtRuntime) SetRect();
    }

  private:
    engine::RectTransform* m_rectTransform = nullptr;
    engine::ParticleShapeModule* pShape = nullptr;
};
