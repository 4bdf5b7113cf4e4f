// SPDX-License-Identifier: MIT
#include "core/build/SetVersionText.h"

#include "core/build/GameVersionInfo.h"

// Copies the version text once, at start; without version info or a text element nothing changes.
void SetVersionText::Start() {
    auto info = Oxel::Build::GameVersionInfo::instance();
    if (info && text) text->SetText(info->GetGameVersion());
}
