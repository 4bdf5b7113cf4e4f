// SPDX-License-Identifier: MIT
#include "engine/device/Permissions.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> gCamera{true};
}  // namespace

bool Permissions::HasCameraPermission() {
    return gCamera;
}
bool Permissions::RequestCameraPermission() {
    return gCamera;
}
void Permissions::SetCameraPermission(bool granted) {
    gCamera = granted;
}

}  // namespace engine
