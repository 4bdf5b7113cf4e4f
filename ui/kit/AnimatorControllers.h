// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/ui/AnimatorController.h"

// The animation graphs that views share, built once.
namespace ui::kit {

// "Hidden" until the bool "Open", then "Shown"; leaving "Shown" with "DestroyOnClose" set destroys
// the dialog after its "Closing" state.
std::shared_ptr<const engine::AnimatorController> DialogController();
// One "Lit" state that paints the card in the accent colour when its animator is switched on.
std::shared_ptr<const engine::AnimatorController> LoadingCardController();
// "Loading" until the trigger "Complete", then "Closing", then "Closed", which hides the screen.
std::shared_ptr<const engine::AnimatorController> LoadingScreenController();

}  // namespace ui::kit
