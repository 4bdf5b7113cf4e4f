// SPDX-License-Identifier: MIT
#pragma once

#include <pango/pangocairo.h>

#include <string>

#include "engine/object/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine::render {

struct TextStyle {
    int fontSize = 14;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color = Color::black();
};

// Latin text in DejaVu Sans, Japanese in IPA Gothic.
inline constexpr const char* kFontFamilies = "DejaVu Sans,IPAGothic";

// A Pango layout of one text, in canvas units (one unit a pixel at scale 1). Hinting is off so that the
// sizes measured for layout are the sizes drawn at any scale.
class TextLayout {
  public:
    // A width of 0 or less lays the text out on unbroken lines.
    TextLayout(const std::string& text, const TextStyle& style, float width);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The logical size of the laid-out text.
    Vector2 size() const;
    // Draws into a box of the given size whose top-left corner is the current origin of `cr`.
    void Draw(cairo_t* cr, Vector2 box) const;

  private:
    PangoLayout* layout_ = nullptr;
    TextStyle style_;
};

// The one Pango context every layout uses; main thread only.
PangoContext* SharedPangoContext();

}  // namespace engine::render
