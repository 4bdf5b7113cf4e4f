// SPDX-License-Identifier: MIT
#include "ui/shell/OverlayManagerView.h"

#include "ui/kit/BuiltInClips.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/ConfirmDialogView.h"

namespace ui::shell {

// Assembles the overlay host on one object and returns its manager with the references set. The
// blocker is made after SSCCanvas so that it lies over the screens. The overlay list stays empty
// here.
OverlayManager& BuildOverlayHost(engine::GameObject& root) {
    kit::MakeCanvas(root, 5);
    auto& overlays = root.AddComponent<OverlayManager>();
    overlays.confirmDialog = engine::Template{kConfirmDialogTemplate};
    overlays.SSCCanvas = &kit::Stretched("SSCCanvas", &root);
    engine::GameObject& blocker = kit::Stretched("InputBlocker", &root).gameObject();
    // Invisible, but it takes the presses meant for what lies beneath.
    kit::Fill(blocker, engine::Color::clear());
    // Off until OverlayManager::SetInputBlocker turns it on.
    blocker.SetActive(false);
    overlays.inputBlocker = &blocker;
    overlays._onShowAudioClip = kit::LoadBuiltInClip("open");
    return overlays;
}

}  // namespace ui::shell
