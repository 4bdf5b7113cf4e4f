// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "ui/shell/OverlayManager.h"

namespace ui::shell {

// Makes root the content scene's overlay host: its canvas, the "SSCCanvas" area the screens fill, and an
// "InputBlocker" over them, hidden until asked for. Dialogs it opens go above all of them.
OverlayManager& BuildOverlayHost(engine::GameObject& root);

}  // namespace ui::shell
