// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/Toggle.h"

// Changes of a toggle that come from data rather than from a tap, without its click sound.
class ToggleExtensions {
  public:
    // Listeners still hear of the change; the sound flag is back as it was afterwards.
    static void SetIsOnWithoutSFX(engine::Toggle& toggle, bool value);
    // False when the toggle has no TogglePress.
    static bool GetDoPlaySFX(engine::Toggle& toggle);
    static void TogglePressDoPlaySfx(engine::Toggle& toggle, bool value);
};
