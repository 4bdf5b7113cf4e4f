// SPDX-License-Identifier: MIT
#pragma once

namespace app {

// Adds the scripted-input steps to the script runner: tap, drag, pinch, key and type. Script points are
// screen pixels from the top-left corner, as in a screenshot.
void RegisterInputSteps();

}  // namespace app
