// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A graphic showing a text, with rich-text markup unless switched off. Its preferred size is the
// measured text (TextMeasurer): the width of its longest line unwrapped, and the height wrapped at its
// own width.
class Text : public Graphic, public ILayoutElement {
  public:
    enum class HorizontalWrapMode { Wrap, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool v);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode v);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);

    // The styled runs to draw: the parsed markup, or the text as written.
    std::vector<TextRun> runs() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float minHeight() const override { return 0; }
    float preferredHeight() const override;

  private:
    // Layout asks for sizes several times a pass; measuring with real fonts is not cheap.
    struct Measured {
        bool valid = false;
        int generation = 0;
        float wrapWidth = 0;
        Vector2 size;
    };
    Vector2 Measure(Measured& cache, float wrapWidth) const;
    void Changed();

    mutable Measured unwrapped_, wrapped_;
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    float lineSpacing_ = 1;
};

}  // namespace engine
