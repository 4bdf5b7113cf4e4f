// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Camera.h"
#include "engine/object/Math.h"

class CameraExtensions {
  public:
    // Where the camera's ray through a screen point (pixels; its z is ignored) meets the plane z = `z`.
    // A plane behind the ray's start gives the point behind it; a ray parallel to the plane gives its start.
    static engine::Vector3 GetWorldPositionOnPlane(const engine::Camera& camera,
                                                   engine::Vector3 screenPosition, float z);
};
