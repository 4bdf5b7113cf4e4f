// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "ui/scan/PhoneCamera.h"

namespace ui::scan {

// The camera preview filling parent: "PhoneCamera" holds "CameraRotatedParent", which holds the picture
// "CameraBackground", hidden until the camera plays.
PhoneCamera& BuildPhoneCamera(engine::GameObject& parent);

}  // namespace ui::scan
