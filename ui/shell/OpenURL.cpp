// SPDX-License-Identifier: MIT
#include "ui/shell/OpenURL.h"

#include "engine/device/OpenURL.h"

// Passes the address to the engine's opener and returns its result unchanged.
bool OpenURL::ButtonOpenURL(const std::string& url) {
    return engine::OpenURL::Open(url);
}
