// SPDX-License-Identifier: MIT
#include "ui/cardview/CardViewButtons.h"

#include "engine/ui/Text.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/widgets/ButtonPress.h"

namespace ui::cardview {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using kit::TextStyle;

// Builds two kinds of button from the same parts: a filled box that carries the Button, a
// stretched child that shows the text, and a ButtonPress given that child as its art. GlyphButton
// sets its text literally, whereas TextButton passes on a localisation key. The returned reference
// is to a component of the new object under parent.
engine::Button& GlyphButton(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 offset,
                            const std::string& glyph, Color ground) {
    GameObject& object = kit::Box(name, &parent, anchor, {kButtonSide, kButtonSide}, offset).gameObject();
    kit::Fill(object, ground);
    GameObject& art = kit::Stretched("Art", &object).gameObject();
    kit::Label(art, TextStyle::Title, kit::kPaper).SetText(glyph);
    // The glyph's object is stretched over the box, so it gives up raycasts to let presses land on
    // the object with the Button.
    art.GetComponent<engine::Text>()->SetRaycastTarget(false);
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<ButtonPress>().ButtonArt = &art;
    return button;
}

engine::Button& TextButton(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 size,
                           Vector2 offset, const std::string& key) {
    GameObject& object = kit::Box(name, &parent, anchor, size, offset).gameObject();
    kit::Fill(object, kit::kAccent);
    GameObject& label = kit::Stretched("Label", &object).gameObject();
    kit::LocLabel(label, TextStyle::Body, kit::kInk, key);
    label.GetComponent<engine::Text>()->SetRaycastTarget(false);
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<ButtonPress>().ButtonArt = &label;
    return button;
}

}  // namespace ui::cardview
