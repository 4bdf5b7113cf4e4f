// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

// A pooled lock flag.
class LoopLock {
  public:
    bool isLocked = true;

    // A pooled or new lock, locked.
    static std::shared_ptr<LoopLock> Obtain();
    // Ignores none and a lock already pooled; leaves isLocked as it is. Returns none.
    static std::shared_ptr<LoopLock> Recycle(std::shared_ptr<LoopLock> lock);
    static int PooledCount();
};
