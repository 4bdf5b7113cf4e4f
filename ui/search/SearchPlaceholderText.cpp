// SPDX-License-Identifier: MIT
#include "ui/search/SearchPlaceholderText.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Toggle.h"

// Links the toggle on its own object to a placeholder label: a change to on writes the text, while
// a change to off is ignored so that it cannot overwrite the newly chosen toggle's text.
void SearchPlaceholderText::Start() {
    engine::Toggle* toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    engine::Ref<SearchPlaceholderText> self(this);
    toggle->onValueChanged.AddListener([self](bool on) {
        if (self) self->ChangeText(on);
    });
}

void SearchPlaceholderText::ChangeText(bool bValue) {
    if (bValue && textToChange) textToChange->SetTextByID(textID);
}
