// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Run-time permissions. The desktop grants the camera and storage writes; tests set them refused to see the
// refusal paths.
class Permissions {
  public:
    static bool HasCameraPermission();
    // Asks the user; on the desktop the answer is the current state and comes at once.
    static bool RequestCameraPermission();
    static void SetCameraPermission(bool granted);

    // Writing pictures to shared storage.
    static bool HasStorageWritePermission();
    // Opens the system prompt; on the desktop nothing is shown and the state stays as it is.
    static void RequestStorageWritePermission();
    static int storageWriteRequests();
    static void SetStorageWritePermission(bool granted);
};

}  // namespace engine
