// SPDX-License-Identifier: MIT
#include "engine/render/PangoTextMeasurer.h"

#include <memory>

#include "engine/render/TextLayout.h"

namespace engine::render {

// Answers measuring requests by building a short-lived TextLayout, the class that also draws, and
// returning its size. Alignment and colour keep their defaults.
Vector2 PangoTextMeasurer::Measure(const TextMeasureRequest& request) const {
    TextStyle style;
    style.fontSize = request.fontSize;
    style.lineSpacing = request.lineSpacing;
    return TextLayout(request.runs, style, request.wrapWidth).size();
}

void PangoTextMeasurer::Install() {
    TextMeasurer::Set(std::make_shared<PangoTextMeasurer>());
}

}  // namespace engine::render
