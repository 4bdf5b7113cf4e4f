// SPDX-License-Identifier: MIT
#include "ui/search/SearchScreenView.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Animator.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIObjects.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/kit/Palette.h"
#include "ui/kit/TypeScale.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/search/ExpansionSubGroupParts.h"
#include "ui/search/FilterExcludeUncheckedToggle.h"
#include "ui/search/FilterGroup.h"
#include "ui/search/FilterManager.h"
#include "ui/search/FilterRangeSlider.h"
#include "ui/search/FilterToggle.h"
#include "ui/search/FilterToggleGroup.h"
#include "ui/search/PopulateSetToggles.h"
#include "ui/search/RangedSlider.h"
#include "ui/search/RangedSliderLabels.h"
#include "ui/search/RangedSliderPress.h"
#include "ui/search/SearchPlaceholderText.h"
#include "ui/search/SearchReset.h"
#include "ui/search/SearchToggleGroup.h"
#include "ui/search/SearchViewParts.h"
#include "ui/search/SelectedSearchIndicator.h"
#include "ui/search/SetToggleParts.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/ExpandableTab.h"
#include "ui/widgets/InputFieldController.h"
#include "ui/widgets/MatchSize.h"
#include "ui/widgets/MatchSizeSetter.h"
#include "ui/widgets/RebuildLayout.h"

namespace ui::search {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using kit::Space;
using kit::TextStyle;
using parts::Caption;
using parts::Cell;
using parts::Chip;
using parts::TextButton;

// Reference units: the column is the screen's width less a margin each side.
constexpr float kColumnWidth = 1080 - 2 * Space(2);
// Shared by the chip rows, the search-in choices and the two full-width chips, which keeps them
// all equally tall.
constexpr float kRowHeight = 112;
// Used both as the footer's height and as the bottom offset of the filters, so the scrolling area
// ends exactly where the footer begins.
constexpr float kFooterHeight = 288;
// The closed height of the set section and of each series dropdown. OpensBelowItsHeader hands it
// to the tab, so a header of another height would be cut off or leave a gap when closed.
constexpr float kHeaderHeight = 160;
// The set selection's dropdowns start below its header, and a dropdown's toggles below its own.
constexpr int kBelowHeader = static_cast<int>(-PopulateSetToggles::kFirstToggleY);
constexpr float kSetToggleHeight = 112;

const engine::Color kMuted{0.45f, 0.45f, 0.5f, 1};
const engine::Color kPanelDim{0.86f, 0.85f, 0.82f, 1};

// One chip of a filter row: the object's name, the localization key of its label and the condition
// its filter adds to a query. The pointers are not owned, so they must outlive the building; the
// callers pass string literals.
struct ChipSpec {
    const char* name;
    const char* labelKey;
    const char* query;
};

RectTransform& RectOf(const engine::Component& component) {
    return engine::EnsureRectTransform(component.gameObject());
}

// The rectangle grows from its header's height when the section opens, and clips what lies below.
ExpandableTab& OpensBelowItsHeader(RectTransform& rect) {
    rect.gameObject().AddComponent<engine::RectMask2D>();
    auto& tab = rect.gameObject().AddComponent<ExpandableTab>();
    tab.expandedObject = &rect;
    tab.initialHeight = kHeaderHeight;
    tab.duration = 0.3f;
    // The opening curve rises from 0 to 1 and the closing curve falls from 1 to 0, both over the
    // same span of time.
    tab.openCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tab.closeCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    return tab;
}

// The rectangle hangs from its parent's top across its width and grows to hold its children, stacked
// one step apart at the sizes they give themselves.
engine::VerticalLayoutGroup& HangingColumn(RectTransform& rect, engine::RectOffset padding) {
    // The anchors are the parent's two top corners, so a width delta of 0 means the parent's full
    // width. The pivot at the top middle makes added height go downwards and keeps the top edge
    // still.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    auto& layout = rect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetPadding(padding);
    layout.SetSpacing(Space(1));
    // With child control and expansion off, the layout only positions the children. A child that
    // resizes itself, as the set section does, keeps its height and pushes the ones below it down.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // The fitter replaces the zero height set above with the height the layout asks for: padding,
    // children and the spacing between them.
    rect.gameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    return layout;
}

// Takes y as a distance down from the parent's top and negates it, since anchored positions grow
// upwards. It suits rectangles made by Cell, whose anchor and pivot are both the top left corner.
void Place(RectTransform& rect, float x, float y) {
    rect.SetAnchoredPosition({x, -y});
}

// A row of equal chips, each a filter of the group given, filled left to right over the rows needed.
std::vector<FilterToggle*> ChipRows(GameObject& column, const std::string& name, FilterGroup*& group,
                                    const std::vector<ChipSpec>& chips, int perRow) {
    // Division rounded up: 5 chips at 3 per row give (5 + 2) / 3 = 2 rows, and 6 chips give 8 / 3
    // = 2 as well. perRow must be above zero, as it divides here and below.
    const int rows = (static_cast<int>(chips.size()) + perRow - 1) / perRow;
    // Gaps lie between rows only, so there is one fewer of them than rows: 2 rows take 2 * 112
    // units plus one Space(1).
    RectTransform& block = Cell(name, &column, {kColumnWidth, rows * kRowHeight + (rows - 1) * Space(1)});
    // The caller's pointer is overwritten with the new block's group, so a caller that passes the
    // same pointer for several blocks ends up with the last one.
    group = &block.gameObject().AddComponent<FilterGroup>();
    // The gaps come off before the division, so the chips of a full row and the gaps between them
    // fill the column's width exactly.
    const float width = (kColumnWidth - (perRow - 1) * Space(1)) / static_cast<float>(perRow);
    std::vector<FilterToggle*> made;
    for (size_t i = 0; i < chips.size(); ++i) {
        engine::Toggle& toggle =
            Chip(chips[i].name, &block.gameObject(), {width, kRowHeight}, chips[i].labelKey);
        // The index splits into column and row: at 3 per row, index 4 gives column 4 % 3 = 1 and
        // row 4 / 3 = 1, the middle of the second row. A short last row stays at the left.
        const auto column = static_cast<float>(static_cast<int>(i) % perRow);
        const auto row = static_cast<float>(static_cast<int>(i) / perRow);
        Place(RectOf(toggle), column * (width + Space(1)), row * (kRowHeight + Space(1)));
        auto& filter = toggle.gameObject().AddComponent<FilterToggle>();
        filter.queryFormat = chips[i].query;
        // The same filter goes into the group and into the returned list. BuildSearchScreen uses
        // the list to let another filter watch the special kinds.
        group->subFilters.push_back(&filter);
        made.push_back(&filter);
    }
    return made;
}

void SectionTitle(GameObject& column, const std::string& name, const std::string& key) {
    Caption(name, &column, {kColumnWidth, 72}, key, TextStyle::Body, kit::kPaper);
}

// The name field, and the choice of what it searches: names in the current language, card numbers,
// or evolution lines.
void NameField(GameObject& column) {
    // Builds the input box, then the three choices, and joins them at the end with one filter that
    // holds both the field and the toggle group. The placeholder label has to exist before the
    // choices, because each of them keeps a reference to it.
    RectTransform& row = Cell("NameRow", &column, {kColumnWidth, 144});
    auto& group = row.gameObject().AddComponent<FilterGroup>();

    // The box leaves 144 units and one gap at the right, where the clear button is placed.
    RectTransform& box = Cell("SearchName", &row.gameObject(), {kColumnWidth - 144 - Space(1), 144});
    kit::Fill(box.gameObject(), kit::kPaper);
    auto& field = box.gameObject().AddComponent<engine::InputField>();
    field.SetCharacterLimit(60);
    RectTransform& textRect = kit::Stretched("Text", &box.gameObject());
    // On a stretched rectangle the size delta is added to the parent's size, so a negative value
    // makes the text narrower than the box by Space(4).
    textRect.SetSizeDelta({-Space(4), 0});
    auto& text = kit::Label(textRect.gameObject(), TextStyle::Body, kit::kInk);
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    field.SetTextComponent(&text);
    RectTransform& placeholderRect = kit::Stretched("Placeholder", &box.gameObject());
    placeholderRect.SetSizeDelta({-Space(4), 0});
    auto& placeholder =
        kit::LocLabel(placeholderRect.gameObject(), TextStyle::Caption, kMuted, "ui_search_placeholder_name");
    // LocLabel returns the localized wrapper, so the Text on the same object is fetched
    // separately, here for its alignment and below for the field.
    placeholderRect.gameObject().GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleLeft);
    field.SetPlaceholder(placeholderRect.gameObject().GetComponent<engine::Text>());

    engine::Button& clear = TextButton("SearchNameClear", &row.gameObject(), {144, 144}, "ui_search_clear");
    Place(RectOf(clear), kColumnWidth - 144, 0);
    auto& controller = box.gameObject().AddComponent<InputFieldController>();
    controller.cancelButton = &clear.gameObject();
    controller.placeholderText = &placeholderRect.gameObject();
    // The field starts empty, so there is nothing to clear yet.
    clear.gameObject().SetActive(false);
    // The listeners capture a Ref and test it before each use, so a call that comes after the
    // controller is gone does nothing. A captured plain reference would dangle.
    engine::Ref<InputFieldController> fieldController(&controller);
    field.onValueChanged.AddPersistentListener([fieldController](const std::string&) {
        if (fieldController) fieldController->EvaulateString();
    });
    clear.onClick.AddPersistentListener([fieldController] {
        if (fieldController) fieldController->ClearText();
    });

    RectTransform& choices = Cell("SearchInRow", &column, {kColumnWidth, kRowHeight});
    auto& toggleGroup = choices.gameObject().AddComponent<engine::ToggleGroup>();
    // The name and line choices match part of a value, with % on both sides of {1}, while the
    // number choice needs the whole value. Only the name choice uses {0}, inside its column's
    // name. The braces stay in the text as placeholders to be filled in later.
    const std::vector<std::pair<ChipSpec, const char*>> where = {
        {{"SearchIn_Name", "ui_search_in_name", "[{0} Card Name] LIKE '%{1}%'"},
         "ui_search_placeholder_name"},
        {{"SearchIn_Number", "ui_search_in_number", "[EN Card #] = '{1}'"}, "ui_search_placeholder_number"},
        {{"SearchIn_Line", "ui_search_in_line", "[baseEvolution] LIKE '%{1}%'"},
         "ui_search_placeholder_line"}};
    // Three chips and the two gaps between them fill the column; another choice in the list would
    // need both numbers changed.
    const float width = (kColumnWidth - 2 * Space(1)) / 3;
    for (size_t i = 0; i < where.size(); ++i) {
        const auto& [chip, placeholderKey] = where[i];
        engine::Toggle& toggle = Chip(chip.name, &choices.gameObject(), {width, kRowHeight}, chip.labelKey);
        Place(RectOf(toggle), static_cast<float>(i) * (width + Space(1)), 0);
        toggle.SetGroup(&toggleGroup);
        // The first choice starts on without telling its listeners. None need telling: the
        // placeholder label was made with that choice's key, ui_search_placeholder_name.
        toggle.SetIsOnWithoutNotify(i == 0);
        toggle.gameObject().AddComponent<FilterToggle>().queryFormat = chip.query;
        auto& changes = toggle.gameObject().AddComponent<SearchPlaceholderText>();
        changes.textToChange = &placeholder;
        changes.textID = placeholderKey;
    }

    // Only this filter joins the group of the name row. The FilterToggle of each choice is left
    // out of it, as its format still needs the field's text, which this filter can reach through
    // myInputField.
    auto& filter = box.gameObject().AddComponent<FilterToggleGroup>();
    filter.toggleGroup = &toggleGroup;
    filter.myInputField = &field;
    group.subFilters.push_back(&filter);
}

// Builds the title row, then the slider's block, and then goes back to the title to add the
// indicator dot, which needs the finished slider. The slider belongs to its object; the returned
// reference is for callers that want to link it further.
RangedSlider& RaritySlider(GameObject& column) {
    RectTransform& title = Cell("RarityTitle", &column, {kColumnWidth, 72});
    // The label stops 64 units short of the row's end to leave room for the indicator dot.
    Caption("Label", &title.gameObject(), {kColumnWidth - 64, 72}, "ui_search_rarity", TextStyle::Body,
            kit::kPaper);

    RectTransform& block = Cell("SearchRarity", &column, {kColumnWidth, 192});
    GameObject& root = block.gameObject();
    root.AddComponent<FilterGroup>();
    auto& slider = root.AddComponent<RangedSlider>();
    // The sample's rarity sort values run from Common (0) to Secret (80), one step each.
    slider.minValue = 0;
    slider.maxValue = 80;
    // The selection starts at both limits, 0 to 80, so the slider opens on its full range.
    slider.initialMin = 0;
    slider.initialMax = 80;
    slider.stepSize = 1;

    // The anchor serves as the pivot too, so each label touches its corner or edge from the
    // inside: {1, 0} lays the bottom right corner of Max on the bottom right corner of the block.
    auto text = [&](const std::string& name, Vector2 anchor, engine::TextAnchor align) -> engine::Text& {
        RectTransform& rect = kit::Box(name, &root, anchor, {320, 64}, {0, 0});
        rect.SetPivot(anchor);
        auto& label = kit::Label(rect.gameObject(), TextStyle::Caption, kit::kPaper);
        label.SetAlignment(align);
        return label;
    };
    auto& labels = root.AddComponent<RangedSliderLabels>();
    labels.MinValueDisplay = &text("Min", {0, 0}, engine::TextAnchor::MiddleLeft);
    labels.MaxValueDisplay = &text("Max", {1, 0}, engine::TextAnchor::MiddleRight);
    labels.CurrValueDisplay = &text("Range", {0.5f, 1}, engine::TextAnchor::MiddleCenter);

    // The bar between the labels; the area takes touches over the handles' whole height.
    RectTransform& area = kit::Box("Area", &root, {0.5f, 0.5f}, {kColumnWidth - 96, 112});
    // The clear image shows nothing, but it gives the area a surface for touches to land on.
    kit::Fill(area.gameObject(), engine::Color::clear());
    RectTransform& track = kit::Box("Track", &area.gameObject(), {0.5f, 0.5f}, {kColumnWidth - 96, 16});
    kit::Fill(track.gameObject(), kit::kIdle);
    RectTransform& fill = engine::CreateUIObject("Fill", &area.gameObject());
    // With no size delta the fill follows its anchors alone: from 0.43 to 0.57 of the area's 112
    // units is 0.14 * 112 = 15.68, close to the track's 16.
    fill.SetAnchorMin({0, 0.43f});
    fill.SetAnchorMax({1, 0.57f});
    fill.SetSizeDelta({0, 0});
    kit::Fill(fill.gameObject(), kit::kAccent);
    // Both anchors share one point, so the handle keeps its 80 by 80 size and its place is a share
    // of the area's width: 0 is the left end and 1 the right end.
    auto handle = [&](const std::string& name, float at) -> RectTransform& {
        RectTransform& rect = engine::CreateUIObject(name, &area.gameObject());
        rect.SetAnchorMin({at, 0.5f});
        rect.SetAnchorMax({at, 0.5f});
        rect.SetSizeDelta({80, 80});
        kit::Fill(rect.gameObject(), kit::kPaper);
        return rect;
    };
    slider.handleSlideArea = &area;
    slider.fillRegion = &fill;
    // The handles are made at the two ends, which agrees with the initial range of 0 to 80.
    slider.minHandle = &handle("Low", 0);
    slider.maxHandle = &handle("High", 1);

    // Gets the same two handles as the slider, so a replaced handle must be linked in both places.
    // Its start colour equals the colour the track was filled with, so the highlight begins from
    // what is already on screen.
    auto& press = root.AddComponent<RangedSliderPress>();
    press.leftHandle = slider.minHandle;
    press.rightHandle = slider.maxHandle;
    press.highlight = track.gameObject().GetComponent<engine::Image>();
    press.startColor = kit::kIdle;
    press.endColor = kit::kAccent;

    auto& filter = root.AddComponent<FilterRangeSlider>();
    // Both ends are included and written without decimals: a range of 10 to 40 reads [Rarity Sort]
    // >= 10 AND [Rarity Sort] <= 40.
    filter.queryFormat = "[Rarity Sort] >= {0:0} AND [Rarity Sort] <= {1:0}";
    root.GetComponent<FilterGroup>()->subFilters.push_back(&filter);

    RectTransform& dotRect = kit::Box("Indicator", &title.gameObject(), {1, 0.5f}, {32, 32}, {-32, 0});
    kit::Fill(dotRect.gameObject(), kit::kAccent);
    dotRect.gameObject().AddComponent<SelectedSearchIndicator>().rangedSlider = &slider;
    return slider;
}

// The set selection: a section that opens to one dropdown per series.
void SetSelection(GameObject& column) {
    // Builds the frame only: a tab, a header button that toggles it, an empty column and an
    // indicator. All but the button are then handed to PopulateSetToggles, together with the
    // templates for the dropdowns and set toggles.
    RectTransform& section = Cell("SetsSection", &column, {kColumnWidth, kHeaderHeight});
    GameObject& root = section.gameObject();
    ExpandableTab& tab = OpensBelowItsHeader(section);

    RectTransform& header = Cell("SearchSection_Sets", &root, {kColumnWidth, kHeaderHeight});
    kit::Fill(header.gameObject(), kPanelDim);
    auto& open = header.gameObject().AddComponent<engine::Button>();
    header.gameObject().AddComponent<ButtonPress>().SetOnClickAudioClip(parts::ClickSound());
    // The label is narrower than the header, which keeps its right end free for the indicator dot.
    auto& label = Caption("Label", &header.gameObject(), {kColumnWidth - 2 * Space(4), kHeaderHeight},
                          "ui_search_sets", TextStyle::Body, kit::kInk);
    RectOf(label).SetAnchoredPosition({Space(2), 0});
    engine::Ref<ExpandableTab> tabRef(&tab);
    open.onClick.AddPersistentListener([tabRef] {
        if (tabRef) tabRef->ToggleMenu();
    });

    RectTransform& dropdowns = engine::CreateUIObject("Dropdowns", &root);
    // The header lies in the section and not in this column, so the top padding is what keeps the
    // first dropdown from being stacked over it.
    auto& layout = HangingColumn(dropdowns, {0, 0, kBelowHeader, static_cast<int>(Space(1))});
    // The dropdowns open and close in place: the column of them follows every frame, as the screen's
    // column follows the sections (a layout pass does not reach through the section's own object).
    dropdowns.gameObject().AddComponent<RebuildLayout>().rebuild = true;

    RectTransform& dotRect = kit::Box("Indicator", &header.gameObject(), {1, 0.5f}, {32, 32}, {-Space(2), 0});
    kit::Fill(dotRect.gameObject(), kit::kAccent);
    auto& indicator = dotRect.gameObject().AddComponent<SelectedSearchIndicator>();
    // Points at the column as a whole, since no set toggle exists yet that could be linked by
    // itself.
    indicator.togglesGroup = &dropdowns.gameObject();

    auto& populate = root.AddComponent<PopulateSetToggles>();
    // Templates are referred to by name. RegisterTemplates must have tied both names to their
    // builders before anything is made from them.
    populate.setTogglePrefab = engine::Template{kSetToggleTemplate};
    populate.seriesDropdownPrefab = engine::Template{kSeriesDropdownTemplate};
    populate.elementsParent = &dropdowns;
    populate.tab = &tab;
    populate.vertLayoutGroup = &layout;
    populate.searchIndicator = &indicator;
}

// Links the live count and the search button to the manager, and the reset button to the filters.
// The footer is a sibling of the filters and not a child, so it stays put while they scroll.
void Footer(GameObject& screen, FilterManager& manager, GameObject& filters) {
    RectTransform& footer = engine::CreateUIObject("Footer", &screen);
    footer.SetAnchorMin({0, 0});
    footer.SetAnchorMax({1, 0});
    footer.SetPivot({0.5f, 0});
    footer.SetSizeDelta({0, kFooterHeight});
    kit::Fill(footer.gameObject(), kit::kInk);
    // Where the filters scroll out of sight.
    RectTransform& edge = kit::Box("Edge", &footer.gameObject(), {0.5f, 1}, {0, 4});
    // Replaces the point anchor given to Box: stretched between the top corners, the width of 0
    // now means the footer's full width, while the line stays 4 units high.
    edge.SetAnchorMin({0, 1});
    edge.SetAnchorMax({1, 1});
    kit::Fill(edge.gameObject(), kit::kIdle);

    RectTransform& count =
        kit::Box("LiveCount", &footer.gameObject(), {0.5f, 1}, {kColumnWidth, 96}, {0, -64});
    // Label makes a plain text, so the LocTMP is added to the same object here. No key is given,
    // because the count's text is set while the screen is in use.
    manager.queryPeekResultText = &kit::Label(count.gameObject(), TextStyle::Body, kit::kPaper)
                                       .gameObject()
                                       .AddComponent<content::LocTMP>();

    // Across 1080 units lie a margin, a button, a gap, a button and a margin. Margins and gap are
    // Space(2) each, which is why one more Space(2) comes off the column's width before halving.
    const float width = (kColumnWidth - Space(2)) / 2;
    engine::Button& reset = TextButton("SearchReset", &footer.gameObject(), {width, 128}, "ui_search_reset");
    // TextButton anchors to the top left corner. Anchor and pivot move to the bottom left here, so
    // that positive offsets lead inwards; the search button mirrors this from the bottom right
    // with a negative x.
    RectOf(reset).SetAnchorMin({0, 0});
    RectOf(reset).SetAnchorMax({0, 0});
    RectOf(reset).SetPivot({0, 0});
    RectOf(reset).SetAnchoredPosition({Space(2), Space(2)});
    // The reset works on whatever lies under the filters at the moment of the press, so set
    // toggles made later are covered without further links.
    reset.gameObject().AddComponent<SearchReset>().ParentObj = &filters;

    engine::Button& go = TextButton("SearchGo", &footer.gameObject(), {width, 128}, "ui_search_go", true);
    RectOf(go).SetAnchorMin({1, 0});
    RectOf(go).SetAnchorMax({1, 0});
    RectOf(go).SetPivot({1, 0});
    RectOf(go).SetAnchoredPosition({-Space(2), Space(2)});
    manager.searchButton = &go;
}

// The animator sits on the popup, and only the child is switched on and off, so the animator's own
// object stays active. ShowPanel finds that child by the name Panel, so renaming it here would
// stop the popup from showing.
void NoResultsPopup(GameObject& screen, FilterManager& manager) {
    GameObject& popup = kit::Stretched("NoResultsPopup", &screen).gameObject();
    manager.noResultsPopup = &popup.AddComponent<engine::Animator>();
    manager.noResultsPopup->SetController(parts::PopupController());
    GameObject& panel = kit::Stretched("Panel", &popup).gameObject();
    kit::Fill(panel, kit::kScrim);
    RectTransform& box = kit::Box("Box", &panel, {0.5f, 0.5f}, {880, 400});
    kit::Fill(box.gameObject(), kit::kPaper);
    RectTransform& text = kit::Stretched("Text", &box.gameObject());
    text.SetSizeDelta({-Space(4), -Space(4)});
    kit::LocLabel(text.gameObject(), TextStyle::Body, kit::kInk, "ui_search_noresults");
    // Hidden from the outset, so that the panel does not appear before the animator enters its
    // first state.
    panel.SetActive(false);
}

}  // namespace

// The column stacks its children in the order they are made, so moving a call here moves that
// section on the screen. The special chips must come before the only-ticked filter that watches
// them. The returned manager belongs to the screen's object and lives no longer than it.
FilterManager& BuildSearchScreen(GameObject& parent) {
    GameObject& screen = kit::Stretched("SearchScreen", &parent).gameObject();
    auto& manager = screen.AddComponent<FilterManager>();

    RectTransform& filters = kit::Stretched("Filters", &screen);
    filters.SetOffsetMin({0, kFooterHeight});
    // The clear image lets a drag that starts in a gap between controls scroll the column too.
    kit::Fill(filters.gameObject(), engine::Color::clear());
    filters.gameObject().AddComponent<engine::RectMask2D>();
    auto& scroll = filters.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    // The scrolling object is its own viewport, so the mask above clips to exactly the window that
    // scrolls.
    scroll.SetViewport(&filters);

    RectTransform& column = engine::CreateUIObject("Column", &filters.gameObject());
    const auto step = static_cast<int>(Space(2));
    // The bottom padding is twice the others, which leaves extra room below the set selection at
    // the end of the scroll.
    HangingColumn(column, {step, step, step, 2 * step});
    // Sections grow and shrink as they open: the column follows every frame.
    column.gameObject().AddComponent<RebuildLayout>().rebuild = true;
    scroll.SetContent(&column);
    GameObject& col = column.gameObject();

    NameField(col);
    // Unlike the chips below, this one gets no query and joins no filter group; the manager is
    // given the toggle itself.
    engine::Toggle& owned = Chip("SearchOwnedOnly", &col, {kColumnWidth, kRowHeight}, "ui_search_owned_only");
    manager.ownedOnlyToggle = &owned;

    FilterGroup* group = nullptr;
    SectionTitle(col, "StageTitle", "ui_search_stage");
    // Each query looks for one character anywhere in the column's value. The chips of a block
    // share no ToggleGroup, so several can be on at once.
    ChipRows(col, "StageRows", group,
             {{"Filter_Basic", "ui_search_basic", "[EN Format] LIKE '%0%'"},
              {"Filter_Stage1", "ui_search_stage1", "[EN Format] LIKE '%1%'"},
              {"Filter_Stage2", "ui_search_stage2", "[EN Format] LIKE '%2%'"}},
             3);
    SectionTitle(col, "KindTitle", "ui_search_kind");
    // Five chips fill one row of three and one of two. The energy query has an OR of its own,
    // which binds more loosely than AND wherever conditions are joined.
    ChipRows(col, "KindRows", group,
             {{"Filter_Item", "ui_search_item", "[EN Format] LIKE '%I%'"},
              {"Filter_Supporter", "ui_search_supporter", "[EN Format] LIKE '%S%'"},
              {"Filter_Tool", "ui_search_tool", "[EN Format] LIKE '%T%'"},
              {"Filter_Stadium", "ui_search_stadium", "[EN Format] LIKE '%A%'"},
              {"Filter_Energy", "ui_search_energy", "[EN Format] LIKE '%R%' OR [EN Format] LIKE '%N%'"}},
             3);
    SectionTitle(col, "SpecialTitle", "ui_search_special");
    // This list is kept because the only-ticked filter needs it. The escaped pair in the ember
    // query is one character in UTF-8, and the % after it ends the escape; a hexadecimal digit in
    // that place would be read as part of it.
    const auto specials = ChipRows(col, "SpecialRows", group,
                                   {{"Filter_Glimmer", "ui_search_glimmer", "[EN Format] LIKE '%G%'"},
                                    {"Filter_Crest", "ui_search_crest", "[EN Format] LIKE '%^%'"},
                                    {"Filter_Bloom", "ui_search_bloom", "[EN Format] LIKE '%Y%'"},
                                    {"Filter_Ember", "ui_search_ember", "[EN Format] LIKE '%\xC3\xA8%'"},
                                    {"Filter_Echo", "ui_search_echo", "[EN Format] LIKE '%E%'"},
                                    {"Filter_Prime", "ui_search_prime", "[EN Format] LIKE '%P%'"}},
                                   3);
    // The only-ticked chip has a row and a FilterGroup of its own, so its condition is not just
    // one more entry among the special kinds.
    RectTransform& onlyRow = Cell("OnlyTickedRow", &col, {kColumnWidth, kRowHeight});
    auto& onlyGroup = onlyRow.gameObject().AddComponent<FilterGroup>();
    engine::Toggle& only =
        Chip("Filter_OnlyTicked", &onlyRow.gameObject(), {kColumnWidth, kRowHeight}, "ui_search_only_ticked");
    auto& exclude = only.gameObject().AddComponent<FilterExcludeUncheckedToggle>();
    // Every special chip is handed over, ticked or not, since the ticks change after the screen is
    // built.
    for (FilterToggle* special : specials) exclude.filtersToMonitor.push_back(special);
    onlyGroup.subFilters.push_back(&exclude);

    RaritySlider(col);
    SetSelection(col);

    Footer(screen, manager, filters.gameObject());
    // Made last, so that it is drawn over the filters and the footer.
    NoResultsPopup(screen, manager);
    return manager;
}

// Builds onto the object it is given instead of making one, so it sets by hand the top left
// anchors and pivot that Cell gives to rectangles elsewhere.
void BuildSetToggle(GameObject& root) {
    RectTransform& rect = engine::EnsureRectTransform(root);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({kColumnWidth - 2 * Space(2), kSetToggleHeight});
    rect.SetAnchoredPosition({Space(2), 0});
    kit::Fill(root, kit::kPaper);
    auto& toggle = root.AddComponent<engine::Toggle>();
    GameObject& on = kit::Stretched("On", &root).gameObject();
    // The toggle shows its graphic only while it is on. Label and icon are made afterwards and so
    // are drawn over the accent colour.
    toggle.SetGraphic(&kit::Fill(on, kit::kAccent));
    parts::ClickingToggle(root);
    // Keeps the two pieces that differ from set to set, title and icon, so that code filling in a
    // set need not search the children. The icon's image is clear until then.
    auto& parts = root.AddComponent<SetToggleParts>();
    RectTransform& label = kit::Stretched("Label", &root);
    label.SetSizeDelta({-Space(4), 0});
    parts.setTitle = &kit::LocLabel(label.gameObject(), TextStyle::Caption, kit::kInk, "");
    label.gameObject().GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleLeft);
    RectTransform& icon = kit::Box("Icon", &root, {1, 0.5f}, {64, 64}, {-Space(3), 0});
    parts.setIcon = &kit::Fill(icon.gameObject(), engine::Color::clear());
}

// The tab, the toggle group and the parts sit on the root, with the header and the select-all
// button as children. The header's press goes to the tab and then to the parent's height; the
// select-all press goes to the group. The set toggles themselves are not made here.
void BuildSeriesDropdown(GameObject& root) {
    RectTransform& rect = engine::EnsureRectTransform(root);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({kColumnWidth, kHeaderHeight});
    kit::Fill(root, kPanelDim);
    ExpandableTab& tab = OpensBelowItsHeader(rect);
    auto& group = root.AddComponent<SearchToggleGroup>();
    group._onToggleTrueAudioClip = parts::ClickSound();
    group._onToggleFalseAudioClip = parts::ClickSound();
    auto& parts = root.AddComponent<ExpansionSubGroupParts>();
    parts.toggleGroup = &group;

    // Sets the button's width, its place and the end of the title, so the title cannot run under
    // the button.
    const float allWidth = 256;
    // The header's and the select-all button's names are constants of PopulateSetToggles, which
    // keeps both sides in step if a name changes.
    RectTransform& header = Cell(PopulateSetToggles::kHeaderName, &root, {kColumnWidth, kHeaderHeight});
    kit::Fill(header.gameObject(), kit::kPaper);
    auto& open = header.gameObject().AddComponent<engine::Button>();
    header.gameObject().AddComponent<ButtonPress>().SetOnClickAudioClip(parts::ClickSound());
    RectTransform& title = kit::Stretched("Title", &header.gameObject());
    title.SetOffsetMin({Space(2), 0});
    title.SetOffsetMax({-allWidth - Space(2), 0});
    parts.seriesTitle = &kit::LocLabel(title.gameObject(), TextStyle::Body, kit::kInk, "");
    title.gameObject().GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Opening or closing moves the selection's height only when the dropdown really changed.
    engine::Ref<ExpansionSubGroupParts> partsRef(&parts);
    engine::Ref<ExpandableTab> tabRef(&tab);
    open.onClick.AddPersistentListener([tabRef, partsRef] {
        if (!tabRef) return;
        const bool was = tabRef->IsOpen();
        tabRef->ToggleMenu();
        if (partsRef && tabRef->IsOpen() != was) partsRef->UpdateParentExpandableTabFinalHeight();
    });

    // Made after the header, so it is drawn over the header's right end and receives the presses
    // there.
    engine::Button& all =
        TextButton(PopulateSetToggles::kSelectAllName, &root, {allWidth, kHeaderHeight}, "ui_search_all");
    RectOf(all).SetAnchoredPosition({kColumnWidth - allWidth, 0});
    RectTransform& mark =
        kit::Box("Mark", &all.gameObject(), {0.5f, 0}, {allWidth - Space(4), 12}, {0, Space(1)});
    kit::Fill(mark.gameObject(), kit::kAccent);
    // The group switches this strip: its Start hides it, and UpdateToggle shows it once at least
    // one toggle is on.
    group.toggleAllTarget = &mark.gameObject();
    engine::Ref<SearchToggleGroup> groupRef(&group);
    all.onClick.AddPersistentListener([groupRef] {
        if (groupRef) groupRef->ToggleAll();
    });
    // The header spans the dropdown (the select-all control lies over its end) once the dropdown has
    // its place.
    auto& match = header.gameObject().AddComponent<MatchSize>();
    // The links run both ways: the setter on the dropdown targets the header's MatchSize, which in
    // turn takes its width from the dropdown. Only the width is matched, so the header keeps its
    // height while the dropdown grows.
    match.matchObject = &rect;
    match.matchWidth = true;
    root.AddComponent<MatchSizeSetter>().targetObj = &match;
}

}  // namespace ui::search
