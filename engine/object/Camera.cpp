// SPDX-License-Identifier: MIT
#include "engine/object/Camera.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/object/World.h"

namespace engine {

// Turns a screen pixel into a world-space ray and picks the main camera. A pixel is mapped to
// -1..1 across the view, scaled to camera space, then rotated and moved by the transform.
int Camera::pixelWidth() const {
    return pixelWidthOverride > 0 ? pixelWidthOverride : Screen::width();
}
int Camera::pixelHeight() const {
    return pixelHeightOverride > 0 ? pixelHeightOverride : Screen::height();
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    // On an 800-pixel width, x = 600 gives 0.5. A zero size falls back to the centre instead of
    // dividing by zero.
    const float nx = w > 0 ? (screenPoint.x / w) * 2.f - 1.f : 0.f;
    const float ny = h > 0 ? (screenPoint.y / h) * 2.f - 1.f : 0.f;
    const float aspect = h > 0 ? w / h : 1.f;
    const Quaternion rot = transform().rotation();
    const Vector3 pos = transform().position();
    if (orthographic) {
        const Vector3 local{nx * orthographicSize * aspect, ny * orthographicSize, nearClipPlane};
        return {pos + rot * local, (rot * Vector3::forward()).normalized()};
    }
    // Dividing by 360 rather than 180 halves the angle while converting it to radians.
    const float tanHalf = std::tan(fieldOfView * 3.14159265358979f / 360.f);
    // Depth stays 1 until after nearPoint is computed, so scaling by nearClipPlane lands exactly
    // on the plane.
    const Vector3 dirLocal{nx * tanHalf * aspect, ny * tanHalf, 1.f};
    const Vector3 dir = (rot * dirLocal).normalized();
    // The point where this ray crosses the near plane.
    const Vector3 nearPoint = pos + rot * (dirLocal * nearClipPlane);
    return {nearPoint, dir};
}

Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (Camera* c : world->FindObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

}  // namespace engine
