// SPDX-License-Identifier: MIT
#include "ui/search/RangedSliderLabels.h"

#include "content/localization/CompositeFormat.h"
#include "content/localization/NumberFormat.h"
#include "engine/object/GameObject.h"

namespace {

// Writes the span's two ends once at start and rewrites the chosen range whenever a handle moves.
// Formatted uses the given format and falls back to the plain number when FormatValue returns
// nothing. Start must find the slider first, since both the texts and the listeners depend on it.
std::string Formatted(float value, const std::string& format) {
    return content::FormatValue(value, format).value_or(content::CompositeFormat::Format("{0}", {value}));
}

}  // namespace

void RangedSliderLabels::Start() {
    mySlider = GetComponent<RangedSlider>();
    RangedSlider* slider = mySlider.get();
    if (!slider) return;
    if (MinValueDisplay) MinValueDisplay->SetText(Formatted(slider->minValue, stringFormat));
    if (MaxValueDisplay) MaxValueDisplay->SetText(Formatted(slider->maxValue, stringFormat));
    // Handle changes made before the listeners below are added go unheard, so the first range
    // comes from the slider's initial fields.
    ShowRange(slider->initialMin, slider->initialMax);
    engine::Ref<RangedSliderLabels> self(this);
    slider->AddMaxValueChangedListener([self](float v) {
        if (self) self->OnCurrMaxChanged(v);
    });
    slider->AddMinValueChangedListener([self](float v) {
        if (self) self->OnCurrMinChanged(v);
    });
}

// The changed end arrives as the argument; the other end is read from the slider.
void RangedSliderLabels::OnCurrMinChanged(float newCurrMin) {
    if (mySlider) ShowRange(newCurrMin, mySlider->CurrMax());
}

void RangedSliderLabels::OnCurrMaxChanged(float newCurrMax) {
    if (mySlider) ShowRange(mySlider->CurrMin(), newCurrMax);
}

void RangedSliderLabels::ShowRange(float low, float high) {
    if (CurrValueDisplay)
        CurrValueDisplay->SetText(content::CompositeFormat::Format(rangeFormat, {low, high}));
}
