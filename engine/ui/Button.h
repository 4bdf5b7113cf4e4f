// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

// A clickable control: a click while active and interactable runs its click listeners.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Signal<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;

  private:
    void Press();
};

}  // namespace engine
