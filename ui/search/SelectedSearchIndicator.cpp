// SPDX-License-Identifier: MIT
#include "ui/search/SelectedSearchIndicator.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Toggle.h"

// Keeps a marker image enabled while a section's filters narrow the search. Start hides it and
// subscribes to the slider, whose finalised ranges then drive it, while the toggle check runs only
// when SetToggleIndicator is called. Both paths end in Show, so the latest call decides.
void SelectedSearchIndicator::Start() {
    if (!image) image = GetComponent<engine::Image>();
    Show(false);
    if (RangedSlider* slider = rangedSlider.get()) {
        engine::Ref<SelectedSearchIndicator> self(this);
        slider->AddRangeFinalizedListener([self](engine::Vector2 range) {
            if (self) self->SetRangedIndicator(range);
        });
    }
}

void SelectedSearchIndicator::Show(bool shown) {
    if (image) image->SetEnabled(shown);
}

void SelectedSearchIndicator::SetToggleIndicator() {
    if (!togglesGroup) return;
    bool anyOn = false;
    // Toggles of a closed section still count.
    for (engine::Toggle* toggle : togglesGroup->GetComponentsInChildren<engine::Toggle>(true))
        anyOn = anyOn || toggle->isOn();
    Show(anyOn);
}

void SelectedSearchIndicator::SetRangedIndicator(engine::Vector2 newRange) {
    if (!rangedSlider) return;
    // The small tolerance absorbs float rounding: against a span of (0, 10), a range of (0, 10)
    // hides the marker and (1, 10) shows it.
    Show(engine::Vector2::Distance(newRange, rangedSlider->MaxRange()) > 0.001f);
}
