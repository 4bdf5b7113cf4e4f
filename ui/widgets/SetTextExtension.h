// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/ui/Text.h"

// Forwards to the text component's own SetText, moving the by-value string onward.
class SetTextExtension {
  public:
    static void SetText(engine::Text& textComp, std::string setText) { textComp.SetText(std::move(setText)); }
};
