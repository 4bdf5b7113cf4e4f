// SPDX-License-Identifier: MIT
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    // Both must agree: a group can block a control whose own flag is on, but cannot enable one
    // that is switched off.
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    // Without an event system there is no selection to change.
    if (EventSystem* system = eventData.eventSystem())
        system->SetSelectedGameObject(&gameObject(), eventData);
}

}  // namespace engine
