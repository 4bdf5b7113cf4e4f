// SPDX-License-Identifier: MIT
#include "core/util/Waits.h"

#include <cmath>

namespace core {

// Waits for routines to await, built on the engine's frame and timer; a condition that already
// holds costs WaitUntilTrue no frame.
engine::Routine WaitSecondsOrFrame(float seconds) {
    if (std::fabs(seconds) < 0.001f) {
        co_await engine::NextFrame{};
    } else {
        co_await engine::Seconds{seconds};
    }
}

engine::Routine WaitUntilTrue(std::function<bool()> condition) {
    while (!condition()) co_await engine::NextFrame{};
}

}  // namespace core
