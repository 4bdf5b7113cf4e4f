// SPDX-License-Identifier: MIT
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

// Text keeps two cached sizes, one measured without wrapping and one wrapped at the box width. The
// setters return early on an equal value, so no relayout follows; otherwise they go through
// Changed(), which drops both caches and marks the layout dirty. The preferred sizes then refill
// the caches on demand through Measure().
void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    Changed();
}

void Text::SetSupportRichText(bool v) {
    if (supportRichText_ == v) return;
    supportRichText_ = v;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode v) {
    if (horizontalOverflow_ == v) return;
    horizontalOverflow_ = v;
    Changed();
}

void Text::SetLineSpacing(float v) {
    if (lineSpacing_ == v) return;
    lineSpacing_ = v;
    Changed();
}

std::vector<TextRun> Text::runs() const {
    return supportRichText_ ? RichText::Parse(text_) : RichText::Plain(text_);
}

float Text::preferredWidth() const {
    // A width of -1 turns wrapping off, so the answer does not depend on how wide the box is at
    // the moment.
    return Measure(unwrapped_, -1).x;
}

float Text::preferredHeight() const {
    const float wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap ? rectTransform().rect().width : -1;
    // A box not laid out yet (no width) is measured unwrapped rather than a character a line.
    return Measure(wrapped_, wrap > 0 ? wrap : -1).y;
}

Vector2 Text::Measure(Measured& cache, float wrapWidth) const {
    const int generation = TextMeasurer::generation();
    // The wrap width is part of the key because the box can be resized without a call to
    // Changed(). The generation catches a measurer installed since the size was stored.
    if (!cache.valid || cache.generation != generation || cache.wrapWidth != wrapWidth) {
        cache.size = TextMeasurer::Get().Measure({runs(), fontSize_, lineSpacing_, wrapWidth});
        cache.valid = true;
        cache.generation = generation;
        cache.wrapWidth = wrapWidth;
    }
    return cache.size;
}

void Text::Changed() {
    unwrapped_.valid = wrapped_.valid = false;
    SetLayoutDirty();
}

}  // namespace engine
