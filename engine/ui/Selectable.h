// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// The base of controls the user operates: interactable unless switched off here or by a canvas group
// above; a press selects it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData&) override {}
    void OnSelect(BaseEventData&) override {}
    void OnDeselect(BaseEventData&) override {}

  private:
    bool interactable_ = true;
};

}  // namespace engine
