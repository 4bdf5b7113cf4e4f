// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "engine/object/Math.h"
#include "engine/ui/RichText.h"

namespace engine {

// What a text needs to be measured: its styled runs, the element's font size, and the width to wrap at
// (none: one line per line feed).
struct TextMeasureRequest {
    std::vector<TextRun> runs;
    int fontSize = 14;
    float lineSpacing = 1;
    float wrapWidth = -1;
};

// Measures laid-out text. The renderer installs its own (with the real fonts) once at start-up; without
// one a fixed estimate serves, so layout works headless.
class ITextMeasurer {
  public:
    virtual ~ITextMeasurer() = default;
    // The size of the laid-out text, in canvas units.
    virtual Vector2 Measure(const TextMeasureRequest& request) const = 0;
};

// A font-less estimate: Latin letters half an em wide, wide (CJK) characters a full em, lines 1.2 em.
class EstimatingTextMeasurer : public ITextMeasurer {
  public:
    Vector2 Measure(const TextMeasureRequest& request) const override;
};

class TextMeasurer {
  public:
    // Installs the measurer every text uses; none puts the estimate back.
    static void Set(std::shared_ptr<const ITextMeasurer> measurer);
    static const ITextMeasurer& Get();
    // Changes whenever a measurer is installed, so that sizes measured with the old one are dropped.
    static int generation();
};

}  // namespace engine
