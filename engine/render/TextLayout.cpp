// SPDX-License-Identifier: MIT
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::render {
namespace {

// Lays out styled runs with Pango, then measures or draws them in a box. The constructor joins the
// runs into one string and records their styles as attributes over byte ranges; the other methods
// query that single layout, and Draw, InkAt and CaretAt all place it through Origin so that they
// agree. Layouts share one context, whose matrix is neutral except while Draw paints, so
// measurements do not depend on the scale last drawn at.
guint16 Channel16(float v) {
    return static_cast<guint16>(std::lround(Mathf::Clamp01(v) * 65535.f));
}

// The range is in bytes with `end` excluded. The list takes ownership of the attribute, so callers
// do not free it.
void Insert(PangoAttrList* list, PangoAttribute* attr, guint start, guint end) {
    attr->start_index = start;
    attr->end_index = end;
    pango_attr_list_insert(list, attr);
}

PangoAlignment HorizontalAlignment(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return PANGO_ALIGN_CENTER;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

// 0 for the top row of anchors, 0.5 for the middle, 1 for the bottom.
float VerticalShare(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

// Fontconfig keeps its font caches for the life of the process; under the leak checker they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker finds this function by name, so its name and C linkage must stay.
    return "leak:libfontconfig.so\n";
}

// Built on the first call and kept for the life of the process; callers must not unref it.
PangoContext* SharedPangoContext() {
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* c = pango_font_map_create_context(map);
        // The context holds its own reference to the font map.
        g_object_unref(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        // Rounding glyphs to whole pixels would make text widths change with the scale.
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    return context;
}

TextLayout::TextLayout(const std::vector<TextRun>& runs, const TextStyle& style, float wrapWidth)
    : style_(style) {
    PangoContext* context = SharedPangoContext();
    pango_context_set_matrix(context, nullptr);
    layout_ = pango_layout_new(context);

    PangoFontDescription* font = pango_font_description_from_string(kFontFamilies);
    // An absolute size is in device units, not points, so screen resolution does not enter: 14
    // becomes 14 * 1024 = 14336. Sizes below 1 are raised to 1.
    pango_font_description_set_absolute_size(font, std::fmax(1, style.fontSize) * PANGO_SCALE);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    if (style.lineSpacing > 0 && style.lineSpacing != 1)
        pango_layout_set_line_spacing(layout_, style.lineSpacing);

    if (wrapWidth > 0) {
        // Rounded up so that text given exactly its measured width does not wrap for a lost
        // fraction: 100.3 becomes 102708, not 102707.
        pango_layout_set_width(layout_, static_cast<int>(std::ceil(wrapWidth * PANGO_SCALE)));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout_, HorizontalAlignment(style.alignment));

    std::string plain;
    PangoAttrList* attrs = pango_attr_list_new();
    for (const TextRun& run : runs) {
        // Pango counts bytes, not characters: after a two-byte run, a run holding one two-byte
        // letter covers 2 to 4.
        const auto start = static_cast<guint>(plain.size());
        plain += run.text;
        const auto end = static_cast<guint>(plain.size());
        if (run.bold) Insert(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD), start, end);
        if (run.italic) Insert(attrs, pango_attr_style_new(PANGO_STYLE_ITALIC), start, end);
        if (run.size && *run.size > 0)
            Insert(attrs, pango_attr_size_new_absolute(static_cast<int>(*run.size * PANGO_SCALE)), start,
                   end);
        if (run.color) {
            const Color c = *run.color;
            Insert(attrs, pango_attr_foreground_new(Channel16(c.r), Channel16(c.g), Channel16(c.b)), start,
                   end);
            // A run with its own colour does not take the alpha of the cairo source, so the
            // element's opacity is multiplied in here: 0.5 in a 0.5 element gives 0.25.
            Insert(attrs, pango_attr_foreground_alpha_new(Channel16(c.a * style.color.a)), start, end);
        }
    }
    textBytes_ = plain.size();
    pango_layout_set_text(layout_, plain.data(), static_cast<int>(plain.size()));
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
}

TextLayout::~TextLayout() {
    if (layout_) g_object_unref(layout_);
}

Vector2 TextLayout::size() const {
    // Pango gives even an empty layout the height of a line, so no text is handled apart.
    if (textBytes_ == 0) return {};
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return {static_cast<float>(logical.width) / PANGO_SCALE,
            static_cast<float>(logical.height) / PANGO_SCALE};
}

void TextLayout::Draw(cairo_t* cr, Vector2 box, size_t underlinedTail) const {
    if (textBytes_ == 0) return;
    PangoContext* context = SharedPangoContext();
    if (underlinedTail > 0) {
        // The current list belongs to the layout, so the underline is added to a copy.
        PangoAttrList* attrs = pango_attr_list_copy(pango_layout_get_attributes(layout_));
        if (!attrs) attrs = pango_attr_list_new();
        // A tail longer than the text underlines all of it. With 10 bytes and a tail of 3 the
        // range is 7 to 10.
        const auto start = static_cast<guint>(textBytes_ - std::min(underlinedTail, textBytes_));
        Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start,
               static_cast<guint>(textBytes_));
        pango_layout_set_attributes(layout_, attrs);
        pango_attr_list_unref(attrs);
    }
    // Taken while the context is still unscaled, so the placement matches InkAt and CaretAt.
    const Vector2 origin = Origin(box);
    cairo_save(cr);
    cairo_translate(cr, origin.x, origin.y);
    // Gives the context the scale of `cr`. The layout caches its shaping, so it must be told of
    // the change.
    pango_cairo_update_context(cr, context);
    pango_layout_context_changed(layout_);
    const Color c = style_.color;
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    pango_cairo_show_layout(cr, layout_);
    // Puts the shared context back to neutral, or later measurements would carry this drawing's
    // scale.
    pango_context_set_matrix(context, nullptr);
    pango_layout_context_changed(layout_);
    cairo_restore(cr);
}

Vector2 TextLayout::Origin(Vector2 box) const {
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    const float height = static_cast<float>(logical.height) / PANGO_SCALE;
    // Shares out the spare height: text 40 high in a box of 100 starts at 0, 30 or 60. Text taller
    // than the box gives a negative top for middle and lower anchors.
    const float top = (box.y - height) * VerticalShare(style_.alignment);
    // Unwrapped text has no layout width to align in: place its lines in the box by hand.
    float left = 0;
    // Pango reports -1 when no width was set. Text 80 wide in a box of 200 then starts at 60 when
    // centred and at 120 when right-aligned.
    if (pango_layout_get_width(layout_) < 0) {
        const float width = static_cast<float>(logical.width) / PANGO_SCALE;
        const PangoAlignment a = pango_layout_get_alignment(layout_);
        left = a == PANGO_ALIGN_CENTER ? (box.x - width) / 2 : a == PANGO_ALIGN_RIGHT ? box.x - width : 0;
    }
    return {left, top};
}

Rect TextLayout::InkAt(Vector2 box) const {
    if (textBytes_ == 0) return {};
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout_, &ink, &logical);
    const Vector2 origin = Origin(box);
    // The logical box as well: an underline can reach below the glyphs' ink.
    const int left = std::min(ink.x, logical.x), top = std::min(ink.y, logical.y);
    // Far edges are compared, not widths, because the two boxes can start at different places.
    const int right = std::max(ink.x + ink.width, logical.x + logical.width);
    const int bottom = std::max(ink.y + ink.height, logical.y + logical.height);
    return {origin.x + static_cast<float>(left) / PANGO_SCALE,
            origin.y + static_cast<float>(top) / PANGO_SCALE, static_cast<float>(right - left) / PANGO_SCALE,
            static_cast<float>(bottom - top) / PANGO_SCALE};
}

// Has no early return for empty text, so an empty field still gets a caret as tall as a line.
Rect TextLayout::CaretAt(Vector2 box, size_t byteIndex) const {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout_, static_cast<int>(std::min(byteIndex, textBytes_)), &strong, nullptr);
    const Vector2 origin = Origin(box);
    // Never thinner than one unit: size 24 gives 2, size 6 gives 1 instead of 0.5.
    const float width = std::fmax(1, static_cast<float>(style_.fontSize) / 12);
    // Moved left by half its width so that the bar is centred on the gap between characters.
    return {origin.x + static_cast<float>(strong.x) / PANGO_SCALE - width / 2,
            origin.y + static_cast<float>(strong.y) / PANGO_SCALE, width,
            static_cast<float>(strong.height) / PANGO_SCALE};
}

}  // namespace engine::render
