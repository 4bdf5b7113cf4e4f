// SPDX-License-Identifier: MIT
#include "ui/search/ResultsGridView.h"

#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObjects.h"
#include "ui/kit/Palette.h"
#include "ui/kit/TypeScale.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/search/CardThumbnailCellView.h"
#include "ui/search/OmittedSearchMessageButtonActions.h"
#include "ui/search/ScrollerController.h"
#include "ui/search/SearchViewParts.h"
#include "ui/search/ToggleScanButtonActions.h"
#include "ui/widgets/ButtonPress.h"

namespace ui::search {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using kit::Space;
using kit::TextStyle;

// Builds the object trees of the card results: a screen with a count strip above a grid, and the
// two kinds of line the grid shows. BuildResultsScreen calls BuildCardGrid, which refers to the
// lines by template name only. BuildCardLine and BuildOmittedSetsLine each fill the root object
// they are given. Slot appends one card's parts to the line view's lists, so the same index means
// the same card in each list.
constexpr float kCountHeight = 112;
// Three slots take 960 of the line's 1080 units, which leaves 40 between neighbours and 20 at
// either edge.
constexpr float kSlotWidth = 320;
// Thumbnails keep the cards' 63:88 shape.
constexpr float kThumbWidth = 224;
// Multiplied before dividing, in float: 224 * 88 / 63 is about 312.9.
constexpr float kThumbHeight = kThumbWidth * 88 / 63;
constexpr float kToggleHeight = 96;
constexpr float kToggleWidth = 272;

// The pivot is on the top edge, so the offset counts from the top of the parent and a negative y
// moves the box down.
RectTransform& TopCentred(const std::string& name, GameObject* parent, Vector2 size, Vector2 offset = {}) {
    RectTransform& rect = kit::Box(name, parent, {0.5f, 1}, size, offset);
    rect.SetPivot({0.5f, 1});
    return rect;
}

void Slot(GameObject& line, CardThumbnailCellView& view, int i) {
    RectTransform& slot = kit::Box("Slot" + std::to_string(i), &line, {(2 * i + 1) / 6.f, 1},
                                   {kSlotWidth, ScrollerData::kCardLineHeight});
    slot.SetPivot({0.5f, 1});
    slot.gameObject().AddComponent<engine::CanvasGroup>();
    // ScrollerController::Reveal finds this animator below the line's view and uses it to bring in
    // the slots one at a time.
    slot.gameObject().AddComponent<engine::Animator>().SetController(parts::RevealController());

    // Created before the thumbnail, because later siblings draw on top; the offset lets it show 10
    // units to the right and below.
    RectTransform& shadow = TopCentred("Shadow", &slot.gameObject(), {kThumbWidth, kThumbHeight}, {10, -10});
    view.shadows.push_back(&kit::Fill(shadow.gameObject(), {0, 0, 0, 0.45f}));

    RectTransform& thumb = TopCentred("Cell", &slot.gameObject(), {kThumbWidth, kThumbHeight});
    view.images.push_back(&thumb.gameObject().AddComponent<engine::RawImage>());
    view.buttons.push_back(&thumb.gameObject().AddComponent<engine::Button>());
    thumb.gameObject().AddComponent<ButtonPress>().SetOnClickAudioClip(parts::ClickSound());
    // One marker for each list, both at the thumbnail's top right corner and both inactive until
    // one is switched on.
    for (auto* list : {&view.tarvishTabs, &view.tarvishIcons}) {
        RectTransform& marker = kit::Box("Promo", &thumb.gameObject(), {1, 1}, {48, 48}, {-32, -32});
        kit::Fill(marker.gameObject(), kit::kAccent);
        marker.gameObject().SetActive(false);
        list->push_back(&marker.gameObject());
    }

    // Right under its own card, the rest of the line's height a gap before the next line.
    RectTransform& toggleRect = TopCentred("CellOwned", &slot.gameObject(), {kToggleWidth, kToggleHeight},
                                           {0, -kThumbHeight - kit::Space(1)});
    GameObject& toggleObject = toggleRect.gameObject();
    kit::Fill(toggleObject, kit::kPaper);
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    parts::ClickingToggle(toggleObject);
    // A box that is ticked when owned, beside the words saying so: ownership reads without colour.
    RectTransform& box = kit::Box("Check", &toggleObject, {0, 0.5f}, {48, 48}, {Space(3), 0});
    kit::Fill(box.gameObject(), kit::kInk);
    RectTransform& tick = kit::Box("Tick", &box.gameObject(), {0.5f, 0.5f}, {28, 28});
    kit::Fill(tick.gameObject(), kit::kAccent);
    // The toggle shows its graphic when on and hides it when off, so the tick comes and goes while
    // the box stays.
    toggle.SetGraphic(tick.gameObject().GetComponent<engine::Image>());
    RectTransform& labelRect = kit::Stretched("Label", &toggleObject);
    // The left inset leaves room for the check box, and the right one keeps the words 8 units off
    // the edge.
    labelRect.SetOffsetMin({Space(5) + 8, 0});
    labelRect.SetOffsetMax({-8, 0});
    auto& actions = toggleObject.AddComponent<ToggleScanButtonActions>();
    // The label starts with the unscanned text and is handed to the actions component of the same
    // toggle.
    actions.tabTxt = &kit::LocLabel(labelRect.gameObject(), TextStyle::Caption, kit::kInk, "ui_unscanned");
    view.scanToggle.push_back(&toggle);
}

}  // namespace

ScrollerController& BuildCardGrid(GameObject& parent) {
    GameObject& gridObject = kit::Stretched("ResultsGrid", &parent).gameObject();
    kit::Fill(gridObject, engine::Color::clear());
    // Clips lines that are partly scrolled out, so they do not draw over the count above the grid.
    gridObject.AddComponent<engine::RectMask2D>();
    auto& list = gridObject.AddComponent<engine::RecyclingListView>();
    list.SetPadding({0, 0, static_cast<int>(Space(1)), static_cast<int>(Space(4))});
    // Must sit on the same object as the list: SetupScroller looks the list up with GetComponent.
    auto& grid = gridObject.AddComponent<ScrollerController>();
    grid.cellViewPrefab = engine::Template{kCardLineTemplate};
    grid.infoViewPrefab = engine::Template{kOmittedSetsLineTemplate};

    // Stays inactive here and serves as a measure: SetupScroller reads its height for the
    // information line.
    RectTransform& message =
        kit::Box("SearchMessage", &gridObject, {0.5f, 1}, {1080, ScrollerController::kInfoLineHeight});
    message.gameObject().SetActive(false);
    grid.SearchMessage = &message.gameObject();
    // A child of the parent rather than of the grid, so the grid's mask does not clip it.
    // SetNoResultsText fills the label and switches the object on or off.
    RectTransform& empty = kit::Box("NoResultsMessage", &parent, {0.5f, 0.5f}, {960, 400});
    kit::LocLabel(empty.gameObject(), TextStyle::Body, kit::kPaper, "");
    empty.gameObject().SetActive(false);
    grid.NoResultsMessage = &empty.gameObject();
    return grid;
}

ResultsScreenParts BuildResultsScreen(GameObject& parent) {
    GameObject& screen = kit::Stretched("ResultsScreen", &parent).gameObject();
    RectTransform& count = TopCentred("ResultsCount", &screen, {1080 - 2 * Space(2), kCountHeight});
    ResultsScreenParts parts;
    parts.countText = &kit::LocLabel(count.gameObject(), TextStyle::Body, kit::kPaper, "");
    RectTransform& area = kit::Stretched("ResultsArea", &screen);
    // Lowers the top edge of the stretched area by the height of the count, so the grid begins
    // right below it.
    area.SetOffsetMax({0, -kCountHeight});
    parts.grid = &BuildCardGrid(area.gameObject());
    return parts;
}

void BuildCardLine(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({1080, ScrollerData::kCardLineHeight});
    auto& view = root.AddComponent<CardThumbnailCellView>();
    view.ownedColor = engine::Color::white();
    view.unownedColor = {0.55f, 0.55f, 0.6f, 1};
    // Slots are added from left to right, so index i in the view's lists is the i-th card of the
    // line.
    for (int i = 0; i < ScrollerController::kCardsPerLine; ++i) Slot(root, view, i);
}

void BuildOmittedSetsLine(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({1080, ScrollerController::kInfoLineHeight});
    // A plain cell view is enough, as ScrollerController::GetCellView hands this line to the list
    // without setting data on it.
    root.AddComponent<engine::ListCellView>();
    // Centred and smaller than the line by Space(2) in height, which leaves half of that free
    // above and below.
    RectTransform& panel = kit::Box("Panel", &root, {0.5f, 0.5f},
                                    {1080 - 2 * Space(2), ScrollerController::kInfoLineHeight - Space(2)});
    kit::Fill(panel.gameObject(), {0.86f, 0.85f, 0.82f, 1});
    RectTransform& text = kit::Box("Text", &panel.gameObject(), {0, 0.5f}, {600, 200}, {Space(2), 0});
    text.SetPivot({0, 0.5f});
    kit::LocLabel(text.gameObject(), TextStyle::Caption, kit::kInk, "ui_search_omitted_sets")
        .gameObject()
        .GetComponent<engine::Text>()
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Button& browse =
        parts::TextButton("SearchOmittedBrowse", &panel.gameObject(), {352, 128}, "ui_search_to_browse");
    RectTransform& rect = engine::EnsureRectTransform(browse.gameObject());
    // Anchors and pivot all move to the middle of the right edge, so the offset below is simply
    // the margin between the button and the panel's edge.
    rect.SetAnchorMin({1, 0.5f});
    rect.SetAnchorMax({1, 0.5f});
    rect.SetPivot({1, 0.5f});
    rect.SetAnchoredPosition({-Space(2), 0});
    auto& actions = browse.gameObject().AddComponent<OmittedSearchMessageButtonActions>();
    // The click handler holds a Ref and tests it, because the listener may outlive the actions
    // component.
    engine::Ref<OmittedSearchMessageButtonActions> ref(&actions);
    browse.onClick.AddPersistentListener([ref] {
        if (ref) ref->GoToBrowseMenu();
    });
}

}  // namespace ui::search
