// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"

namespace ui::shell {

// The debug tools of development builds, under content: hold-to-trigger buttons that clear the
// preferences ("DebugClearPrefs"), the owned cards ("DebugClearOwned") or the content packages with a
// restart ("DebugClearBundles"), one for acquiring every card ("DebugAcquireAll"), and a date field
// ("DebugOverrideDate").
void BuildDebugPanel(engine::GameObject& content);

}  // namespace ui::shell
