// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Component.h"

// A plain link button: opens its address in the browser (https only, as the engine's opener allows).
// Not the engine's engine::OpenURL, which it calls.
class OpenURL : public engine::Component {
  public:
    // False, with the reason logged, when the address was refused or no browser could start.
    bool ButtonOpenURL(const std::string& url);
};
