// SPDX-License-Identifier: MIT
#include "ui/cardview/FeaturedCarouselView.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/UIObjects.h"
#include "ui/cardview/ButtonPressFeatCard.h"
#include "ui/cardview/FeaturedCardCellView.h"
#include "ui/kit/ViewBuilding.h"

namespace ui::cardview {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using kit::Space;

// Builds the objects of the featured carousel: one cell per card and the looping band that holds
// them. BuildFeaturedCardCell lays out a cell and hands its parts to FeaturedCardCellView, while
// BuildFeaturedCarousel wires the list to a FeaturedScrollerController, which later fills and
// scales the cells. Both use the sizes below, so the cell, the band and whatever
// PlaceBelowCarousel moves down agree on one height.
constexpr float kCellWidth = 268;
constexpr float kCardAspect = 63.0f / 88.0f;
constexpr float kCardHeight = (kCellWidth - Space(2)) / kCardAspect;
constexpr float kReflection = Space(4);
// The card starts Space(1) below the top edge and the reflection follows directly, so Space(2) of
// the Space(3) is left free underneath.
constexpr float kBandHeight = kCardHeight + kReflection + Space(3);

}  // namespace

void BuildFeaturedCardCell(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({kCellWidth, kBandHeight});
    auto& cell = root.AddComponent<FeaturedCardCellView>();
    // Must stay the cell's first child: the controller scales child 0, which leaves the root at
    // the size the list lays out.
    RectTransform& content = kit::Stretched("Content", &root);
    kit::Fill(content.gameObject(), Color::clear());
    auto& button = content.gameObject().AddComponent<engine::Button>();
    content.gameObject().AddComponent<ButtonPressFeatCard>().buttonRect = &content;
    cell.button = &button;

    RectTransform& card = kit::Box("Card", &content.gameObject(), {0.5f, 1},
                                   {kCellWidth - Space(2), kCardHeight}, {0, -kCardHeight / 2 - Space(1)});
    auto& image = card.gameObject().AddComponent<engine::RawImage>();
    image.SetRaycastTarget(false);
    cell.featuredCardObject = &image;
    // The card mirrored beneath it, faint, as if standing on a glossy floor.
    RectTransform& reflection =
        kit::Box("Reflection", &content.gameObject(), {0.5f, 1}, {kCellWidth - Space(2), kReflection},
                 {0, -kCardHeight - Space(1) - kReflection / 2});
    auto& mirror = reflection.gameObject().AddComponent<engine::RawImage>();
    mirror.SetRaycastTarget(false);
    mirror.SetColor({1, 1, 1, 0.25f});
    // Samples a strip that is to the texture what the reflection is to the card in height, so the
    // mirrored picture is cropped and not squashed.
    mirror.SetUvRect({0, 0, 1, kReflection / kCardHeight});
    reflection.SetLocalScale({1, -1, 1});
    cell.cardImageReflection = &mirror;
}

FeaturedScrollerController& BuildFeaturedCarousel(GameObject& parent) {
    RectTransform& band = kit::Stretched("FeaturedCarousel", &parent);
    band.SetAnchorMin({0, 1});
    band.SetPivot({0.5f, 1});
    // The width follows the parent with nothing added; the pivot on the top edge makes the height
    // hang downwards.
    band.SetSizeDelta({0, kBandHeight});
    GameObject& object = band.gameObject();
    kit::Fill(object, Color::clear());
    object.AddComponent<engine::RectMask2D>();
    auto& list = object.AddComponent<engine::RecyclingListView>();
    list.SetScrollDirection(engine::RecyclingListView::ScrollDirection::Horizontal);
    list.SetLoop(true);
    auto& carousel = object.AddComponent<FeaturedScrollerController>();
    carousel.myScroller = &list;
    carousel.featuredCardPrefab = engine::Template{kFeaturedCardCellTemplate};
    carousel.cellWidth = kCellWidth;
    // The centre card full size, its neighbours a little smaller.
    carousel.scaleCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0.75f);
    carousel.centerPos = &kit::Box("FeaturedCentre", &object, {0.5f, 0.5f}, {1, 1});
    // A card 268 from the centre gets the curve's end value, 0.75; at the centre it gets 1.
    carousel.maxDistance = kCellWidth;
    return carousel;
}

void PlaceBelowCarousel(RectTransform& rect) {
    // Only the top edge moves; the right edge keeps its offset.
    rect.SetOffsetMax({rect.offsetMax().x, -kBandHeight});
}

}  // namespace ui::cardview
