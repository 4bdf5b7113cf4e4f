// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/TextMeasurer.h"

namespace engine::render {

// Measures texts with the fonts they are drawn in, so that layouts fit the drawn text exactly.
class PangoTextMeasurer : public ITextMeasurer {
  public:
    Vector2 Measure(const TextMeasureRequest& request) const override;

    // Makes every text measure with Pango.
    static void Install();
};

}  // namespace engine::render
