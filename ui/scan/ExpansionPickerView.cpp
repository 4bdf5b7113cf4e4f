// SPDX-License-Identifier: MIT
#include "ui/scan/ExpansionPickerView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObjects.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/kit/Palette.h"
#include "ui/kit/TypeScale.h"
#include "ui/kit/ViewBuilding.h"

namespace ui::scan {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using kit::Space;
using kit::TextStyle;

// Builds the expansion picker's object tree in code and registers the builders of the pieces that
// are instantiated later by template name: a group panel, a set's row and a symbol.
// BuildExpansionPicker lays out the select button above a column for groups and returns the
// manager wired to both. A click on a group panel goes to its ExpansionSet, which reports to the
// manager. Row height comes from ExpansionSet::kRowHeight, so the templates and the row placement
// in SetupExpansionGroup agree.
constexpr float kIconSize = 96;
constexpr float kFrameWidth = 6;
constexpr float kSelectHeight = 240;

// Makes rect a band across the top of its parent, the given height tall.
RectTransform& TopBand(RectTransform& rect, float height) {
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    // With the pivot on the top edge a later change of height extends the rect downwards, which
    // lets SetupExpansionGroup grow a panel while its top stays put.
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// A rectangle filling its parent less the given insets.
RectTransform& Inset(const std::string& name, GameObject& parent, float left, float bottom, float right,
                     float top) {
    RectTransform& rect = kit::Stretched(name, &parent);
    rect.SetOffsetMin({left, bottom});
    // offsetMax is measured from the parent's top right corner, so an inset towards the inside is
    // negative.
    rect.SetOffsetMax({-right, -top});
    return rect;
}

// A localised label in ink, for the light panels.
content::LocTMP& InkLabel(GameObject& object, TextStyle style, engine::TextAnchor alignment) {
    kit::Label(object, style, kit::kInk).SetAlignment(alignment);
    // ExpansionSet::Paint looks for the text component on the LocTMP's own object, so the two have
    // to stay together.
    return object.AddComponent<content::LocTMP>();
}

engine::Image& Icon(GameObject& object) {
    // White leaves the sprite's own colours untinted.
    auto& image = kit::Fill(object, Color::white());
    image.SetPreserveAspect(true);
    return image;
}

void BuildEntry(GameObject& root) {
    TopBand(engine::EnsureRectTransform(root), ExpansionSet::kRowHeight);
    auto& entry = root.AddComponent<ExpansionSetEntry>();
    // The position is that of the icon's centre, so half its size is added to keep its left edge
    // at Space(2). The title's left inset of Space(3) + 96 then starts beyond the icon.
    RectTransform& logo =
        kit::Box("Logo", &root, {0, 0.5f}, {kIconSize, kIconSize}, {Space(2) + kIconSize / 2, 0});
    entry.logoImg = &Icon(logo.gameObject());
    GameObject& title = Inset("Title", root, Space(3) + kIconSize, 0, Space(2), 0).gameObject();
    entry.logoTitle = &InkLabel(title, TextStyle::Body, engine::TextAnchor::MiddleLeft);
}

// A group panel one row tall; it grows as its group's rows are added. The whole panel is its button.
void BuildGroup(GameObject& root) {
    TopBand(engine::EnsureRectTransform(root), ExpansionSet::kRowHeight);
    auto& group = root.AddComponent<ExpansionSet>();
    group.entryPrefab = engine::Template{kExpansionSetEntryTemplate};
    group.selFrameCol = kit::kAccent;
    group.unselFrameCol = kit::kIdle;
    group.selBGCol = kit::kPaper;
    group.unselBGCol = Color::Lerp(kit::kPaper, kit::kIdle, 0.25f);
    group.selTextCol = kit::kInk;
    group.unselTextCol = kit::kIdle;
    group.frameImg = &kit::Fill(root, group.unselFrameCol);
    // The background covers all but 6 units on each side of the root's fill, and the rim left
    // showing is the frame. A panel one row tall, 120, has 108 of background, and the inset keeps
    // the rim as the panel grows.
    GameObject& background =
        Inset("Background", root, kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth).gameObject();
    group.bgImage = &kit::Fill(background, group.unselBGCol);

    RectTransform& bar = TopBand(engine::CreateUIObject("TitleBar", &root), ExpansionSet::kRowHeight);
    kit::Fill(bar.gameObject(), group.unselFrameCol);
    GameObject& title = Inset("Title", bar.gameObject(), Space(2), 0, Space(2), 0).gameObject();
    group.Title = &InkLabel(title, TextStyle::Heading, engine::TextAnchor::MiddleCenter);
    group.titleBarObj = &bar.gameObject();

    // The click listener keeps a Ref and tests it instead of holding the group's address, so a
    // click that arrives after the group is gone does nothing.
    engine::Ref<ExpansionSet> self(&group);
    root.AddComponent<engine::Button>().onClick.AddListener([self] {
        if (self) self->SelectExpansionSet();
    });
}

void BuildSelectIcon(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({kIconSize, kIconSize});
    Icon(root);
}

}  // namespace

void RegisterExpansionPickerTemplates(engine::World& world) {
    // BuildGroup just stores the entry template's name, so the order of these three calls does not
    // matter. They have to come before a group is filled or the select button is updated, since
    // both instantiate from these names.
    world.RegisterTemplate(kExpansionSetTemplate, BuildGroup);
    world.RegisterTemplate(kExpansionSetEntryTemplate, BuildEntry);
    world.RegisterTemplate(kScanSelectIconTemplate, BuildSelectIcon);
}

ExpansionSetManager& BuildExpansionPicker(GameObject& parent) {
    GameObject& root = kit::Stretched("ExpansionPicker", &parent).gameObject();
    kit::Fill(root, kit::kInk);

    RectTransform& selectRect = TopBand(engine::CreateUIObject("ExpansionSelectBtn", &root), kSelectHeight);
    // TopBand leaves the lower edge at -240 and the upper edge at 0. Moving both down by Space(1)
    // keeps the height at 240 and leaves a margin at the top and sides.
    selectRect.SetOffsetMin({Space(1), selectRect.offsetMin().y - Space(1)});
    selectRect.SetOffsetMax({-Space(1), -Space(1)});
    GameObject& selectObject = selectRect.gameObject();
    kit::Fill(selectObject, kit::kPaper);
    auto& select = selectObject.AddComponent<ExpansionSelectBtn>();
    // The title takes the upper half of the button, hence a bottom inset of 120; the icon row
    // below mirrors it with a top inset of 120.
    GameObject& title =
        Inset("SelectTitle", selectObject, Space(2), kSelectHeight / 2, Space(2), 0).gameObject();
    select.titleTxt = &InkLabel(title, TextStyle::Heading, engine::TextAnchor::MiddleCenter);
    GameObject& icons =
        Inset("SelectIcons", selectObject, Space(2), Space(1), Space(2), kSelectHeight / 2).gameObject();
    kit::CentredRow(icons, Space(1));
    select.iconsParent = &static_cast<RectTransform&>(icons.transform());
    select.scanSelectIconPrefab = engine::Template{kScanSelectIconTemplate};

    // The top inset clears the button's height, the margin above it and a gap below it.
    RectTransform& groups =
        Inset("ExpansionGroups", root, Space(1), Space(1), Space(1), kSelectHeight + Space(2));
    auto& column = groups.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(Space(1));
    // Each group sets its own height from its number of rows in SetupExpansionGroup; a column that
    // controlled or stretched heights would override it.
    column.SetChildControlHeight(false);
    column.SetChildForceExpandHeight(false);

    auto& manager = root.AddComponent<ExpansionSetManager>();
    // The manager's expansionGroups starts empty. A group made from this template needs adding to
    // that list to be deselected when another is picked, and needs its m_manager set for its
    // clicks to reach the manager.
    manager.setPrefab = engine::Template{kExpansionSetTemplate};
    manager.content = &groups;
    manager.expansionSelectBtn = &select;
    return manager;
}

}  // namespace ui::scan
