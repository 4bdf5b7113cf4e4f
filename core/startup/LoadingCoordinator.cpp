// SPDX-License-Identifier: MIT
#include "core/startup/LoadingCoordinator.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace core {
namespace {

// Holds the one registered coordinator and the test clock, and passes the free functions on to the
// coordinator while there is one. The pointer is plain and owns nothing, so a coordinator has to
// unregister before it is destroyed. The lock covers the clock override alone, so worker threads
// may ask for the time, while registering and forwarding have no lock of their own.
LoadingCoordinator* registered = nullptr;

// Read from worker threads (the scanner's release checks), so kept behind a lock.
std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}
std::optional<DateTime>& ClockOverride() {
    static std::optional<DateTime> fixed;
    return fixed;
}

}  // namespace

LoadingCoordinator* LoadingCoordinator::instance() {
    return registered;
}

void LoadingCoordinator::Register(LoadingCoordinator* coordinator) {
    registered = coordinator;
}

void LoadingCoordinator::Unregister(LoadingCoordinator* coordinator) {
    // A coordinator that leaves after its replacement has registered must not remove the
    // replacement.
    if (registered == coordinator) registered = nullptr;
}

DateTime LoadingCoordinator::GetDateTime() {
    {
        std::lock_guard lock(ClockMutex());
        // The value is copied out while the lock is still held.
        if (ClockOverride()) return *ClockOverride();
    }
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void LoadingCoordinator::SetDateTimeOverrideForTests(const DateTime* fixed) {
    std::lock_guard lock(ClockMutex());
    if (fixed)
        ClockOverride() = *fixed;
    else
        ClockOverride().reset();
}

void SetLoadText(const std::string& loadText) {
    if (auto* c = LoadingCoordinator::instance()) c->SetLoadText(loadText);
}

void AddLoadPercentage(float percentage) {
    if (auto* c = LoadingCoordinator::instance()) c->AddLoadPercentage(percentage);
}

float LoadIncrement() {
    auto* c = LoadingCoordinator::instance();
    return c ? c->loadIncrement() : 0.0f;
}

}  // namespace core
