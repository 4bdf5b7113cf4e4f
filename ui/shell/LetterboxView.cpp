// SPDX-License-Identifier: MIT
#include "ui/shell/LetterboxView.h"

#include <string>

#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/SetupCanvasScaler.h"

namespace ui::shell {
namespace {

// Builds one strip: a filled, stretched object whose PanelLetterbox is told which side it covers.
PanelLetterbox& Bar(const std::string& name, engine::GameObject& parent, PanelLetterbox::Region region) {
    engine::GameObject& bar = kit::Stretched(name, &parent).gameObject();
    // Only a cover: presses meant for what lies under the strips still reach it.
    kit::Fill(bar, kit::kInk).SetRaycastTarget(false);
    auto& panel = bar.AddComponent<PanelLetterbox>();
    panel.SetRegion(region);
    bar.AddComponent<SetupCanvasScaler>();
    // The bar is left switched off here, after its components are in place.
    bar.SetActive(false);
    return panel;
}

}  // namespace

// Puts a stretched root under the host and hangs the four bars below it. The CanvasLetterbox on
// that root gets a reference to each bar, so it can reach them directly although they start
// inactive. The returned component belongs to the root object.
CanvasLetterbox& BuildLetterbox(OverlayManager& host) {
    engine::GameObject& root = kit::Stretched("Letterbox", &host.gameObject()).gameObject();
    auto& letterbox = root.AddComponent<CanvasLetterbox>();
    letterbox.top = &Bar("LetterboxTop", root, PanelLetterbox::Region::Top);
    letterbox.bottom = &Bar("LetterboxBottom", root, PanelLetterbox::Region::Bottom);
    letterbox.left = &Bar("LetterboxLeft", root, PanelLetterbox::Region::Left);
    letterbox.right = &Bar("LetterboxRight", root, PanelLetterbox::Region::Right);
    return letterbox;
}

}  // namespace ui::shell
