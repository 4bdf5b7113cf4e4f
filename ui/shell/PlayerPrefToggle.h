// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Toggle.h"

// An options switch bound to one integer preference (1 on, 0 off).
class PlayerPrefToggle : public engine::Component {
  public:
    using ExtraWorkEvent = engine::Signal<bool>;

    std::string keyName;
    // Stored when the key does not exist yet.
    bool freshInstallDefaultState = false;
    ExtraWorkEvent extraWork;
    engine::Ref<engine::Toggle> toggle;

    // The toggle's value listener: stores the switch's state, sends "toggle_" + key, runs the extra work.
    void TogglePref(bool value);

    void Awake() override;
    void OnDestroy() override;

  private:
    int listener_ = 0;
};
