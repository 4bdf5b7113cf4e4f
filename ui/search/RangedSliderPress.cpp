// SPDX-License-Identifier: MIT
#include "ui/search/RangedSliderPress.h"

#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"

// Ties the look of the handles and the highlight to the slider's signals and to pointer presses. A
// value change scales the matching handle to endSize, and the final range restores both. Pointer
// down fades the highlight towards endColor, and pointer up fades it back.
void RangedSliderPress::Start() {
    rSlider = GetComponent<RangedSlider>();
    RangedSlider* slider = rSlider.get();
    if (!slider) return;
    engine::Ref<RangedSliderPress> self(this);
    slider->AddMinValueChangedListener([self](float v) {
        if (self) self->MinValueChanged(v);
    });
    slider->AddMaxValueChangedListener([self](float v) {
        if (self) self->MaxValueChanged(v);
    });
    slider->AddRangeFinalizedListener([self](engine::Vector2 range) {
        if (self) self->RangeFinalized(range);
    });
}

void RangedSliderPress::MinValueChanged(float) {
    if (leftHandle) leftHandle->SetLocalScale(endSize);
}

void RangedSliderPress::MaxValueChanged(float) {
    if (rightHandle) rightHandle->SetLocalScale(endSize);
}

// The range does not tell which handle moved, so both are restored.
void RangedSliderPress::RangeFinalized(engine::Vector2) {
    if (leftHandle) leftHandle->SetLocalScale(engine::Vector3::one());
    if (rightHandle) rightHandle->SetLocalScale(engine::Vector3::one());
}

engine::Routine RangedSliderPress::ColorAnimation(engine::Color from, engine::Color to) {
    // A duration of 0 or less skips the loop, so t / duration never divides by zero.
    for (float t = 0; t < duration; t += engine::Time::smoothDeltaTime()) {
        if (highlight) highlight->SetColor(engine::Color::Lerp(from, to, t / duration));
        co_await engine::NextFrame{};
    }
    // The loop stops short of the target: with a duration of 0.1 and frames of 0.03, its last
    // blend is at 0.9. This sets the exact end colour.
    if (highlight) highlight->SetColor(to);
}

void RangedSliderPress::PlayButtonReset() {
    StartRoutine(ColorAnimation(endColor, startColor));
}

void RangedSliderPress::OnPointerDown(engine::PointerEventData&) {
    StartRoutine(ColorAnimation(startColor, endColor));
}

void RangedSliderPress::OnPointerUp(engine::PointerEventData&) {
    PlayButtonReset();
}
