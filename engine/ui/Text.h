// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A graphic showing a text. Measuring (its preferred size) comes with the renderer; until then it
// reports no size of its own.
class Text : public Graphic, public ILayoutElement {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool v);

    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

  private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
};

}  // namespace engine
