// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "ui/search/Filter.h"
#include "ui/search/RangedSlider.h"

// A two-handle range: active once either end has left its initial value, by any amount; {0} and {1} of
// the format are the low and high values, written by the format's own specifiers whatever the
// device's language, so that expressions always read "3.5", never "3,5".
class FilterRangeSlider : public Filter {
  public:
    engine::Ref<RangedSlider> slider;

    bool IsFilterActive() override;
    std::string GetQuery() override;

    void Awake() override { slider = GetComponent<RangedSlider>(); }
};
