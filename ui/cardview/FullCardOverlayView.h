// SPDX-License-Identifier: MIT
#pragma once

#include "ui/cardview/FullCardOverlayManager.h"
#include "ui/shell/OverlayManager.h"

namespace ui::cardview {

// Builds the full card viewer on the overlay host and enters it as its first overlay: three card pages
// on a swipe pager with arrows ("CardPrevious", "CardNext"), the zoomable middle card with its owned
// mark ("CardOwned"), the close button ("CardClose"), and the promotional-art panel ("PromoArt" opens
// it, "SavePromo" saves). The material registry comes with it.
FullCardOverlayManager& BuildFullCardOverlay(OverlayManager& host);

}  // namespace ui::cardview
