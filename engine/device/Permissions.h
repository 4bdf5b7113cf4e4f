// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Run-time permissions. The desktop grants the camera; tests set it refused to see the refusal paths.
class Permissions {
  public:
    static bool HasCameraPermission();
    // Asks the user; on the desktop the answer is the current state and comes at once.
    static bool RequestCameraPermission();
    static void SetCameraPermission(bool granted);
};

}  // namespace engine
