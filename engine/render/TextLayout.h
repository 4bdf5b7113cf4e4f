// SPDX-License-Identifier: MIT
#pragma once

#include <pango/pangocairo.h>

#include <vector>

#include "engine/object/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine::render {

struct TextStyle {
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color = Color::black();
};

// Latin text in DejaVu Sans, Japanese in IPA Gothic.
inline constexpr const char* kFontFamilies = "DejaVu Sans,IPAGothic";

// A Pango layout of styled runs, in canvas units (one unit a pixel at scale 1). Hinting is off so that
// the sizes measured for layout are the sizes drawn at any scale.
class TextLayout {
  public:
    // A wrap width of 0 or less lays the text out one line per line feed.
    TextLayout(const std::vector<TextRun>& runs, const TextStyle& style, float wrapWidth);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The logical size of the laid-out text; nothing for no text.
    Vector2 size() const;
    // Draws into a box of the given size whose top-left corner is the current origin of `cr`. The last
    // `underlinedTail` bytes of the text (an input method's composition) are underlined.
    void Draw(cairo_t* cr, Vector2 box, size_t underlinedTail = 0) const;
    // The text cursor before the byte at `byteIndex` (the end when past it), in the box's space from its
    // top-left corner: as tall as its line, a twelfth of the font size wide.
    Rect CaretAt(Vector2 box, size_t byteIndex) const;
    size_t textBytes() const { return textBytes_; }
    // Where the drawn glyphs (underline included) lie in a box of the given size, from its top-left
    // corner; empty for no text.
    Rect InkAt(Vector2 box) const;

  private:
    // Where the laid-out text's top-left corner goes in a box of the given size.
    Vector2 Origin(Vector2 box) const;

    PangoLayout* layout_ = nullptr;
    TextStyle style_;
    size_t textBytes_ = 0;
};

// The one Pango context every layout uses; main thread only.
PangoContext* SharedPangoContext();

}  // namespace engine::render
