// SPDX-License-Identifier: MIT
#include "ui/search/FilterRangeSlider.h"

#include <cmath>
#include <limits>

#include "content/localization/CompositeFormat.h"

// Tells whether either end of the slider has moved, and writes both current ends into the format
// even when only one has.
bool FilterRangeSlider::IsFilterActive() {
    if (!slider) return false;
    // The engine's float epsilon: the smallest difference there is.
    constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
    return std::fabs(slider->CurrMin() - slider->initialMin) > kEpsilon ||
           std::fabs(slider->CurrMax() - slider->initialMax) > kEpsilon;
}

std::string FilterRangeSlider::GetQuery() {
    // Without a slider the format goes back unfilled, its items still in place.
    if (!slider) return queryFormat;
    return content::CompositeFormat::Format(queryFormat, {slider->CurrMin(), slider->CurrMax()});
}
