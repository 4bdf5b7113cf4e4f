// SPDX-License-Identifier: MIT
#include "ui/widgets/CameraExtensions.h"

#include <cmath>

engine::Vector3 CameraExtensions::GetWorldPositionOnPlane(const engine::Camera& camera,
                                                          engine::Vector3 screenPosition, float z) {
    const engine::Ray ray = camera.ScreenPointToRay({screenPosition.x, screenPosition.y, 0});
    // The plane's normal is the world's forward axis, so only the ray's z part approaches it.
    const float approach = ray.direction.z;
    if (std::fabs(approach) < 1e-6f) return ray.origin;
    return ray.GetPoint((z - ray.origin.z) / approach);
}
