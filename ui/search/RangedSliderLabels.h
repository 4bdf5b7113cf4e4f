// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Text.h"
#include "ui/search/RangedSlider.h"

// The texts beside a ranged slider: both ends of its span and the range chosen.
class RangedSliderLabels : public engine::MonoBehaviour {
  public:
    std::string stringFormat = "0";
    std::string rangeFormat = "{0:0}-{1:0}";
    engine::Ref<engine::Text> MinValueDisplay;
    engine::Ref<engine::Text> MaxValueDisplay;
    engine::Ref<engine::Text> CurrValueDisplay;
    engine::Ref<RangedSlider> mySlider;

    void OnCurrMinChanged(float newCurrMin);
    void OnCurrMaxChanged(float newCurrMax);

    void Start() override;

  private:
    void ShowRange(float low, float high);
};
