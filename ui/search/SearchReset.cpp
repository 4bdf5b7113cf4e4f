// SPDX-License-Identifier: MIT
#include "ui/search/SearchReset.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Toggle.h"
#include "ui/search/RangedSlider.h"
#include "ui/search/RangedSliderPress.h"
#include "ui/widgets/InputFieldController.h"
#include "ui/widgets/TogglePress.h"

// A press of the button on this object sends every text field, toggle and range slider under
// ParentObj back to its cleared state. The children are looked up anew at each press, so controls
// added after Start are reached too.
void SearchReset::Start() {
    button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<SearchReset> self(this);
    button->onClick.AddListener([self] {
        if (self) self->ResetSearchOptions();
    });
}

void SearchReset::ResetSearchOptions() {
    engine::GameObject* parent = ParentObj.get();
    if (!parent) return;
    for (InputFieldController* field : parent->GetComponentsInChildren<InputFieldController>())
        field->ResetText();

    // Remembers whose sound was changed, so that the loop after the toggles can give it back.
    std::vector<TogglePress*> presses;
    for (engine::Toggle* toggle : parent->GetComponentsInChildren<engine::Toggle>()) {
        TogglePress* press = toggle->GetComponent<TogglePress>();
        if (press) {
            // The first toggle with a sound plays it for all.
            press->SetDoPlaySFX(presses.empty());
            presses.push_back(press);
        }
        toggle->SetIsOn(false);
    }
    // The muting lasts for this reset alone; without this line later taps on those toggles would
    // stay silent.
    for (TogglePress* press : presses) press->SetDoPlaySFX(true);

    for (RangedSlider* slider : parent->GetComponentsInChildren<RangedSlider>()) {
        slider->Reset();
        if (auto* press = slider->GetComponent<RangedSliderPress>()) press->RangeFinalized({0, 0});
    }
}
