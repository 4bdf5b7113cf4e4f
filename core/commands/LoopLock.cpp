// SPDX-License-Identifier: MIT
#include "core/commands/LoopLock.h"

#include <algorithm>
#include <vector>

namespace {
// Hands out lock flags from one pool shared by all callers, last in, first out.
std::vector<std::shared_ptr<LoopLock>>& Pool() {
    static std::vector<std::shared_ptr<LoopLock>> pool;
    return pool;
}
}  // namespace

std::shared_ptr<LoopLock> LoopLock::Obtain() {
    auto& pool = Pool();
    std::shared_ptr<LoopLock> lock;
    if (!pool.empty()) {
        lock = std::move(pool.back());
        pool.pop_back();
    } else {
        lock = std::make_shared<LoopLock>();
    }
    // A reused lock still has the flag its last holder left.
    lock->isLocked = true;
    return lock;
}

std::shared_ptr<LoopLock> LoopLock::Recycle(std::shared_ptr<LoopLock> lock) {
    auto& pool = Pool();
    // Pooling one lock twice would let two later Obtain calls share a flag.
    if (lock && std::find(pool.begin(), pool.end(), lock) == pool.end()) pool.push_back(std::move(lock));
    return nullptr;
}

int LoopLock::PooledCount() {
    return static_cast<int>(Pool().size());
}
