// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/ui/RectTransform.h"

// Follows a letterbox panel: keeps its place relative to the panel's corners (or to those of a
// controlling rectangle) as the panel moves, along the axes its region names.
class PanelLetterboxDependent : public engine::Component {
  public:
    enum class Region {
        Top = 0,
        Bottom = 1,
        Left = 2,
        Right = 3,
        TopLeft = 4,
        BottomLeft = 5,
        TopRight = 6,
        BottomRight = 7
    };
    // Lower-left, upper-left, upper-right, lower-right.
    using Corners = std::array<engine::Vector3, 4>;

    engine::Ref<engine::RectTransform> controllingRectTransform;
    Region region = Region::Top;

    void SetBaseCorners(const std::vector<engine::Vector3>& corners);
    void SetCurrentCorners(const std::vector<engine::Vector3>& corners);

    void Start() override;

  private:
    static Corners Copy(const std::vector<engine::Vector3>& corners);
    static bool IsSet(engine::Vector3 v);

    engine::Vector3 _baseWorldPosition{NAN, NAN, NAN};
    Corners _baseCorners{};
    Corners _currentCorners{};
};
