// SPDX-License-Identifier: MIT
#include "engine/device/Permissions.h"

#include <atomic>

namespace engine {
namespace {
// Keeps the permission answers in process-wide atomics, so threads may read and set them without a
// lock. Both begin granted. Asking for the camera returns the stored flag; asking for storage only
// adds to a count.
std::atomic<bool> gCamera{true};
std::atomic<bool> gStorage{true};
std::atomic<int> gStorageRequests{0};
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

bool Permissions::HasStorageWritePermission() {
    return gStorage;
}
void Permissions::RequestStorageWritePermission() {
    ++gStorageRequests;
}
int Permissions::storageWriteRequests() {
    return gStorageRequests;
}
void Permissions::SetStorageWritePermission(bool granted) {
    gStorage = granted;
}

}  // namespace engine
