// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/routine/Routine.h"

namespace core {

// One frame when the seconds are within a thousandth of zero, else a timed wait of the seconds as given.
engine::Routine WaitSecondsOrFrame(float seconds);
// Tests at once, then after each frame, until the condition holds.
engine::Routine WaitUntilTrue(std::function<bool()> condition);

}  // namespace core
