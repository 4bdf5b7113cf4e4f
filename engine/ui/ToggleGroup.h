// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; unless switching off is allowed, exactly one once any is.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off not allowed: one toggle on (the first, when none is), the others off.
    void EnsureValidState();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    std::vector<Toggle*> Live() const;

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
