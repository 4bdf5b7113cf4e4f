// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Camera.h"
#include "engine/object/Component.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"

// Keeps an object at a set distance from a screen edge or corner, as seen through a camera, on the plane
// at the object's own depth.
class CameraEdgeDependent : public engine::Component {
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
    enum class Measurement { InPixels = 0, InRatio = 1 };

    engine::Ref<engine::Camera> renderingCamera;
    Region region = Region::Top;
    Measurement measurement = Measurement::InPixels;
    // Pixels, or shares of the screen's width and height.
    engine::Vector2 distanceRelativeToEdge;

    // A given camera replaces the rendering camera.
    void RepositionRelativeToCamera(engine::Camera* camera);

    void Start() override { RepositionRelativeToCamera(nullptr); }
};
