// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control: a click flips it. In a group, turning one on turns the others off, and the last one
// on stays on unless the group allows switching off.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells the listeners when the state changes.
    void SetIsOn(bool value) { Set(value, true); }
    // The same without telling them: for a state that comes from data rather than from the user.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);
    // Shown while the toggle is on (the check mark).
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void JoinGroup(ToggleGroup* group, bool remember);
    void ShowState();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace engine
