// SPDX-License-Identifier: MIT
#pragma once

#include "ui/shell/OverlayManager.h"
#include "ui/widgets/CanvasLetterbox.h"

namespace ui::shell {

// Bars of the ground colour over the strips outside the usable band of the screen, on the overlay host
// and in its reference units; on a screen no taller than the band they have no height and show nothing.
CanvasLetterbox& BuildLetterbox(OverlayManager& host);

}  // namespace ui::shell
