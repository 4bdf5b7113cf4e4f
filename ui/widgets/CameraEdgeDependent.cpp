// SPDX-License-Identifier: MIT
#include "ui/widgets/CameraEdgeDependent.h"

#include "engine/log/Log.h"
#include "engine/object/Screen.h"
#include "engine/object/Transform.h"
#include "ui/widgets/CameraExtensions.h"

// Moves the object to a set distance from the chosen screen edge or corner. The region and
// distance give a screen point, which the camera projects onto the plane at the object's current
// depth. Without a camera, given now or earlier, it logs an error and leaves the object where it
// is.
void CameraEdgeDependent::RepositionRelativeToCamera(engine::Camera* camera) {
    if (camera) renderingCamera = camera;
    const engine::Camera* cam = renderingCamera.get();
    if (!cam) {
        engine::Debug::LogError("There is no Camera available to reposition this object relative to.");
        return;
    }
    const engine::Vector3 world = transform().position();
    float sx = world.x, sy = world.y;
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    engine::Vector2 d = distanceRelativeToEdge;
    // On a 1000 by 2000 pixel screen, ratios of 0.1 and 0.05 both become 100 pixels.
    if (measurement == Measurement::InRatio) d = {d.x * W, d.y * H};
    bool keepX = false, keepY = false;
    switch (region) {
        case Region::Top:
            // Screen y is counted downwards from the top here, so the bottom regions subtract from
            // H.
            sy = d.y;
            keepX = true;
            break;
        case Region::Bottom:
            sy = H - d.y;
            keepX = true;
            break;
        case Region::Left:
            sx = d.x;
            keepY = true;
            break;
        case Region::Right:
            sx = W - d.x;
            keepY = true;
            break;
        case Region::TopLeft:
            sx = d.x;
            sy = d.y;
            break;
        case Region::BottomLeft:
            sx = d.x;
            sy = H - d.y;
            break;
        case Region::TopRight:
            sx = W - d.x;
            sy = d.y;
            break;
        case Region::BottomRight:
            sx = W - d.x;
            sy = H - d.y;
            break;
        default:
            return;
    }
    engine::Vector3 point = CameraExtensions::GetWorldPositionOnPlane(*cam, {sx, sy, 0}, world.z);
    // A plain edge fixes one axis only; the other gets its old world coordinate back, whatever the
    // projection gave.
    if (keepX) point.x = world.x;
    if (keepY) point.y = world.y;
    transform().SetPosition(point);
}
