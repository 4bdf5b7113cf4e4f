// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Math.h"

namespace engine {

// A minimal scene camera: enough to cast a ray through a screen point. Looks along its transform's
// forward axis; perspective unless orthographic is set.
class Camera : public Component {
  public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;
    // Zero means the whole screen.
    int pixelWidthOverride = 0;
    int pixelHeightOverride = 0;

    int pixelWidth() const;
    int pixelHeight() const;

    // The ray starts on the near plane; screen points are pixels from the bottom-left corner.
    Ray ScreenPointToRay(Vector3 screenPoint) const;

    // The first active and enabled camera of the loaded scenes.
    static Camera* main();
};

}  // namespace engine
