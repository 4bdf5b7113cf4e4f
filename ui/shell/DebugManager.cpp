// SPDX-License-Identifier: MIT
#include "ui/shell/DebugManager.h"

// Start-up does no work beyond waiting for one frame.
engine::Routine DebugManager::Initialize() {
    co_await engine::NextFrame{};
}
