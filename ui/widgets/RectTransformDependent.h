// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cmath>

#include "engine/object/Component.h"
#include "engine/object/Math.h"
#include "engine/object/Transform.h"

// Records where its object stood when it started, for placing it relative to a rectangle's region.
class RectTransformDependent : public engine::Component {
  public:
    enum class Region {
        Center = 0,
        Top = 1,
        Bottom = 2,
        Left = 3,
        Right = 4,
        TopLeft = 5,
        BottomLeft = 6,
        TopRight = 7,
        BottomRight = 8
    };

    Region region = Region::Center;

    engine::Vector3 baseWorldPosition() const { return _baseWorldPosition; }
    void Start() override { _baseWorldPosition = transform().position(); }

  private:
    engine::Vector3 _baseWorldPosition{NAN, NAN, NAN};
};
