// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "ui/shell/ConsentPopup.h"

namespace ui::shell {

// Makes root the consent popup's own canvas, above the loading screen: a scrim, the intro and options
// pages, the two legal texts and their close button, every page hidden until the popup opens one. Its
// buttons are named "Consent..." after what they do.
ConsentPopup& BuildConsentPopup(engine::GameObject& root);

}  // namespace ui::shell
