// SPDX-License-Identifier: MIT
#include "ui/kit/ViewBuilding.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIObjects.h"

namespace ui::kit {

// Builds interface objects in code: a scaled canvas on a root, rectangles placed by anchors
// beneath it, and then images, texts and row layouts on those rectangles. Functions that take a
// name and a parent create a new child object, while those that take an object add components to
// it. Each returns a reference that the caller can go on adjusting.
engine::Canvas& MakeCanvas(engine::GameObject& root, int sortingOrder) {
    engine::EnsureRectTransform(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(kReferenceSize);
    // A match of 1 looks at height alone. On a screen of 1080 by 2400 pixels the scale is 2400 /
    // 1920 = 1.25, so the canvas stays 1920 units high but is only 864 wide; layouts must cope
    // with a varying width.
    scaler.SetMatchWidthOrHeight(1);
    return canvas;
}

// With the anchors on the parent's corners, a size delta of zero means exactly the parent's size,
// and the rectangle follows when the parent is resized.
engine::RectTransform& Stretch(engine::RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

engine::RectTransform& Stretched(const std::string& name, engine::GameObject* parent) {
    return Stretch(engine::CreateUIObject(name, parent));
}

namespace {
// Puts both anchors and the pivot on one horizontal edge, so offset is the gap between that edge
// and the near side of the band. Y grows upward, which is why a top band moves by the negated
// offset: with offset 40 and height 120 it covers 40 to 160 units below the top.
engine::RectTransform& Band(const std::string& name, engine::GameObject* parent, bool fromTop, float offset,
                            float height, float margin) {
    engine::RectTransform& rect = Stretched(name, parent);
    const float edge = fromTop ? 1.f : 0.f;
    rect.SetAnchorMin({0, edge});
    rect.SetAnchorMax({1, edge});
    rect.SetPivot({0.5f, edge});
    // Across the width the anchors span the parent, so the size is a difference: a margin of 32 in
    // a parent 1080 wide leaves 1016. Vertically the anchors meet, so the height is absolute.
    rect.SetSizeDelta({-2 * margin, height});
    rect.SetAnchoredPosition({0, fromTop ? -offset : offset});
    return rect;
}
}  // namespace

engine::RectTransform& TopBand(const std::string& name, engine::GameObject* parent, float top, float height,
                               float margin) {
    return Band(name, parent, true, top, height, margin);
}

engine::RectTransform& BottomBand(const std::string& name, engine::GameObject* parent, float bottom,
                                  float height, float margin) {
    return Band(name, parent, false, bottom, height, margin);
}

// Both anchors share one point, so the size is absolute and does not follow the parent. In a
// parent of 1080 by 1920, anchor {0.5, 0.25} with offset {0, 100} puts the point at 540, 580 from
// the lower left corner. The pivot is not set here, so centring relies on the one CreateUIObject
// gives.
engine::RectTransform& Box(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 offset) {
    engine::RectTransform& rect = engine::CreateUIObject(name, parent);
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

engine::Image& Fill(engine::GameObject& object, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

// No string is set here; the caller or a localisation component supplies it.
engine::Text& Label(engine::GameObject& object, TextStyle style, engine::Color color) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(FontSize(style));
    text.SetColor(color);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

content::LocTMP& LocLabel(engine::GameObject& object, TextStyle style, engine::Color color,
                          const std::string& resourceID) {
    // The text component goes on first, so it is already there when LocTMP is added.
    Label(object, style, color);
    auto& loc = object.AddComponent<content::LocTMP>();
    loc.startResourceID = resourceID;
    return loc;
}

engine::HorizontalLayoutGroup& CentredRow(engine::GameObject& object, float spacing) {
    auto& layout = object.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(spacing);
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With control and expansion both off, the layout only positions the children. Three children
    // 100 wide with a spacing of 20 form a block of 340 in the middle of the row.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    return layout;
}

}  // namespace ui::kit
