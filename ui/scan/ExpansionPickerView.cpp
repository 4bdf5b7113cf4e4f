// SPDX-License-Identifier: MIT
#include "ui/scan/ExpansionPickerView.h"

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObjects.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui::scan {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

const Color kInk{0.12f, 0.12f, 0.16f, 1};
const Color kPaper{0.96f, 0.95f, 0.92f, 1};
const Color kAccent{0.95f, 0.72f, 0.18f, 1};
const Color kIdle{0.3f, 0.3f, 0.34f, 1};
constexpr float kStep = 16;
constexpr float kIconSize = 96;
constexpr float kFrameWidth = 6;
constexpr float kSelectHeight = 240;
constexpr int kHeadingSize = 52;
constexpr int kBodySize = 36;

// Makes rect a band across the top of its parent, the given height tall.
RectTransform& TopBand(RectTransform& rect, float height) {
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// A rectangle filling its parent less the given insets.
RectTransform& Inset(const std::string& name, GameObject& parent, float left, float bottom, float right,
                     float top) {
    RectTransform& rect = engine::CreateUIObject(name, &parent);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({left, bottom});
    rect.SetOffsetMax({-right, -top});
    return rect;
}

engine::Image& Fill(GameObject& object, Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

content::LocTMP& LocText(GameObject& object, int fontSize, engine::TextAnchor alignment) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetColor(kInk);
    text.SetAlignment(alignment);
    return object.AddComponent<content::LocTMP>();
}

engine::Image& Icon(GameObject& object) {
    auto& image = Fill(object, Color::white());
    image.SetPreserveAspect(true);
    return image;
}

void BuildEntry(GameObject& root) {
    TopBand(engine::EnsureRectTransform(root), ExpansionSet::kRowHeight);
    auto& entry = root.AddComponent<ExpansionSetEntry>();
    RectTransform& logo = engine::CreateUIObject("Logo", &root);
    logo.SetAnchorMin({0, 0.5f});
    logo.SetAnchorMax({0, 0.5f});
    logo.SetSizeDelta({kIconSize, kIconSize});
    logo.SetAnchoredPosition({2 * kStep + kIconSize / 2, 0});
    entry.logoImg = &Icon(logo.gameObject());
    GameObject& title = Inset("Title", root, 3 * kStep + kIconSize, 0, 2 * kStep, 0).gameObject();
    entry.logoTitle = &LocText(title, kBodySize, engine::TextAnchor::MiddleLeft);
}

// A group panel one row tall; it grows as its group's rows are added. The whole panel is its button.
void BuildGroup(GameObject& root) {
    TopBand(engine::EnsureRectTransform(root), ExpansionSet::kRowHeight);
    auto& group = root.AddComponent<ExpansionSet>();
    group.entryPrefab = engine::Template{kExpansionSetEntryTemplate};
    group.selFrameCol = kAccent;
    group.unselFrameCol = kIdle;
    group.selBGCol = kPaper;
    group.unselBGCol = Color::Lerp(kPaper, kIdle, 0.25f);
    group.selTextCol = kInk;
    group.unselTextCol = kIdle;
    group.frameImg = &Fill(root, group.unselFrameCol);
    group.bgImage =
        &Fill(Inset("Background", root, kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth).gameObject(),
              group.unselBGCol);

    RectTransform& bar = TopBand(engine::CreateUIObject("TitleBar", &root), ExpansionSet::kRowHeight);
    Fill(bar.gameObject(), group.unselFrameCol);
    group.Title = &LocText(Inset("Title", bar.gameObject(), 2 * kStep, 0, 2 * kStep, 0).gameObject(),
                           kHeadingSize, engine::TextAnchor::MiddleCenter);
    group.titleBarObj = &bar.gameObject();

    engine::Ref<ExpansionSet> self(&group);
    root.AddComponent<engine::Button>().onClick.AddListener([self] {
        if (self) self->SelectExpansionSet();
    });
}

void BuildSelectIcon(GameObject& root) {
    RectTransform& rect = engine::EnsureRectTransform(root);
    rect.SetSizeDelta({kIconSize, kIconSize});
    Icon(root);
}

}  // namespace

void RegisterExpansionPickerTemplates(engine::World& world) {
    world.RegisterTemplate(kExpansionSetTemplate, BuildGroup);
    world.RegisterTemplate(kExpansionSetEntryTemplate, BuildEntry);
    world.RegisterTemplate(kScanSelectIconTemplate, BuildSelectIcon);
}

ExpansionSetManager& BuildExpansionPicker(GameObject& parent) {
    GameObject& root = Inset("ExpansionPicker", parent, 0, 0, 0, 0).gameObject();
    Fill(root, kInk);

    RectTransform& selectRect = TopBand(engine::CreateUIObject("ExpansionSelectBtn", &root), kSelectHeight);
    selectRect.SetOffsetMin({kStep, selectRect.offsetMin().y - kStep});
    selectRect.SetOffsetMax({-kStep, -kStep});
    GameObject& selectObject = selectRect.gameObject();
    Fill(selectObject, kPaper);
    auto& select = selectObject.AddComponent<ExpansionSelectBtn>();
    select.titleTxt =
        &LocText(Inset("SelectTitle", selectObject, 2 * kStep, kSelectHeight / 2, 2 * kStep, 0).gameObject(),
                 kHeadingSize, engine::TextAnchor::MiddleCenter);
    GameObject& icons =
        Inset("SelectIcons", selectObject, 2 * kStep, kStep, 2 * kStep, kSelectHeight / 2).gameObject();
    auto& row = icons.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row.SetSpacing(kStep);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    select.iconsParent = &static_cast<RectTransform&>(icons.transform());
    select.scanSelectIconPrefab = engine::Template{kScanSelectIconTemplate};

    RectTransform& groups = Inset("ExpansionGroups", root, kStep, kStep, kStep, kSelectHeight + 2 * kStep);
    auto& column = groups.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(kStep);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandHeight(false);

    auto& manager = root.AddComponent<ExpansionSetManager>();
    manager.setPrefab = engine::Template{kExpansionSetTemplate};
    manager.content = &groups;
    manager.expansionSelectBtn = &select;
    return manager;
}

}  // namespace ui::scan
