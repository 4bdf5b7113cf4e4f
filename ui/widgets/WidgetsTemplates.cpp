// SPDX-License-Identifier: MIT
#include "ui/widgets/WidgetsTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObjects.h"
#include "ui/kit/Palette.h"
#include "ui/widgets/TextCellView.h"

namespace ui::widgets {
namespace {

// Builds the text cell template: a sized rectangle, a styled text and the TextCellView that drives
// it. RegisterTemplates hands this builder to the world under the template's name.
void BuildTextCell(engine::GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta(kTextCellSize);
    auto& text = root.AddComponent<engine::Text>();
    text.SetFontSize(kit::FontSize(kTextCellStyle));
    text.SetColor(kit::kInk);
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    // The view is linked to the text here; unlinked, it would show nothing and measure 0.
    root.AddComponent<TextCellView>().text = &text;
}

}  // namespace

void RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kTextCellTemplate, BuildTextCell);
}

}  // namespace ui::widgets
