// SPDX-License-Identifier: MIT
#include "ui/widgets/InputFieldController.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

// Works on the input field that Start finds: ResetText only empties it, ClearText also selects it
// and sends it a click, and EvaulateString shows either the clear button or the placeholder.
void InputFieldController::ResetText() {
    if (tmpInputField) tmpInputField->SetText("");
}

void InputFieldController::EvaulateString() {
    // A missing field counts as empty, so the placeholder shows.
    const bool hasText = tmpInputField && !tmpInputField->text().empty();
    if (cancelButton) cancelButton->SetActive(hasText);
    if (placeholderText) placeholderText->SetActive(!hasText);
}

void InputFieldController::ClearText() {
    engine::InputField* field = tmpInputField.get();
    if (!field) return;
    field->SetText("");
    engine::EventSystem* events = engine::EventSystem::current();
    if (events) events->SetSelectedGameObject(&field->gameObject());
    engine::PointerEventData click(events);
    engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
        &field->gameObject(), click, &engine::IPointerClickHandler::OnPointerClick);
}
