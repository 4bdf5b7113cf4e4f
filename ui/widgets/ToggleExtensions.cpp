// SPDX-License-Identifier: MIT
#include "ui/widgets/ToggleExtensions.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "ui/widgets/TogglePress.h"

// Changes a toggle while its TogglePress sound flag is lowered, then puts back the flag's earlier
// value, so a toggle that was already silenced stays so. The flag must drop before SetIsOn,
// because the press handler reads it when the change is reported.
void ToggleExtensions::SetIsOnWithoutSFX(engine::Toggle& toggle, bool value) {
    const bool before = GetDoPlaySFX(toggle);
    TogglePressDoPlaySfx(toggle, false);
    toggle.SetIsOn(value);
    TogglePressDoPlaySfx(toggle, before);
}

bool ToggleExtensions::GetDoPlaySFX(engine::Toggle& toggle) {
    const TogglePress* press = toggle.gameObject().GetComponent<TogglePress>();
    return press && press->doPlaySFX();
}

void ToggleExtensions::TogglePressDoPlaySfx(engine::Toggle& toggle, bool value) {
    TogglePress* press = toggle.gameObject().GetComponent<TogglePress>();
    // Without a TogglePress the request is only logged.
    if (!press) {
        engine::Debug::Log(toggle.gameObject().name() + " Doesn't have a TogglePress so it can't play SFX.");
        return;
    }
    press->SetDoPlaySFX(value);
}
