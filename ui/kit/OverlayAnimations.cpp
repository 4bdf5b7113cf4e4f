// SPDX-License-Identifier: MIT
#include "ui/kit/OverlayAnimations.h"

#include "engine/ui/Animator.h"

namespace ui::kit {

// Switches an overlay's direct children on or off, and supplies the animator graph whose entry
// behaviours call that switch. The overlay object itself is left as it is, so hiding its children
// does not turn off its animator.
void ShowChildren(engine::GameObject& overlay, bool shown) {
    for (int i = 0; i < overlay.childCount(); ++i) overlay.GetChild(i)->SetActive(shown);
}

std::shared_ptr<const engine::AnimatorController> OverlayController() {
    // Built on the first call and shared from then on; it is const, so one overlay cannot alter
    // the graph of another.
    static const std::shared_ptr<const engine::AnimatorController> controller =
        TwoStateController<ShowOverlayChildren<false>, ShowOverlayChildren<true>>("Overlay", "Open", "Closed",
                                                                                  "Open");
    return controller;
}

}  // namespace ui::kit
