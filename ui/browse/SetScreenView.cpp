// SPDX-License-Identifier: MIT
#include "ui/browse/SetScreenView.h"

#include <memory>
#include <string>

#include "catalogue/manager/GoalsManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StateMachineBehaviour.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIObjects.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/browse/BrowseBands.h"
#include "ui/browse/FilterButtonState.h"
#include "ui/browse/GoalButtonActions.h"
#include "ui/browse/GoalProgressBar.h"
#include "ui/browse/GoalsMenuManager.h"
#include "ui/browse/OpenGoalOverlayButtonActions.h"
#include "ui/browse/PopulateGoalsOverlay.h"
#include "ui/browse/SetViewButtonActions.h"
#include "ui/kit/BuiltInClips.h"
#include "ui/kit/OverlayAnimations.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/search/FilterButton.h"
#include "ui/search/ResultsGridView.h"
#include "ui/search/SearchViewParts.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/DragToSelect.h"

namespace ui::browse {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using kit::Space;
using kit::TextStyle;

// Builds the set browsing screens and the goals overlay as object trees, and hands the parts that
// change later to the managers that drive them. BuildSetView puts the SetViewManager and
// SetViewButtonActions on one controller object, then the header, goal row and filter row are
// stacked from the top and store their widgets in the view. Clicks run the other way: listeners
// hold engine::Ref handles, test them, and call the view or the actions, which query the cards and
// refill the grid. GoalList serves both the goal choice screen and the overlay, with a different
// follow-up passed in by each.
constexpr float kWidth = 1080;
// The band heights are also the offsets of what lies below: the goal row starts at kHeaderHeight,
// the filter row at kHeaderHeight + kGoalRowHeight, and the card grid below the sum of all three.
// A change here moves everything beneath it.
constexpr float kHeaderHeight = Space(15);
constexpr float kGoalRowHeight = Space(11);
constexpr float kFilterRowHeight = Space(7);
constexpr Vector2 kLogoSize{Space(30), Space(12)};
constexpr float kArrowSize = Space(8);
// Used twice in GoalRow, for the button itself and for the space the goal bar leaves free on its
// right.
constexpr float kGoalsButtonWidth = Space(14);
constexpr Color kPanel{0.17f, 0.18f, 0.24f, 0.92f};
constexpr Color kDone{0.42f, 0.78f, 0.45f, 1};
// The set's background shows through the screen darkened, so that the cards stay the heroes.
constexpr Color kBackgroundShade{kit::kInk.r, kit::kInk.g, kit::kInk.b, 0.88f};

// The terms are joined by OR without outer brackets, which BuildFullQuery adds around each filter
// before joining with AND. The column name matters too: SetFilterButtons hides a button without
// cards when its query contains the text EN Format.
constexpr const char* kTrainersQuery =
    "[EN Format] LIKE '%I%' OR [EN Format] LIKE '%S%' OR [EN Format] LIKE '%T%' OR [EN Format] LIKE '%A%'";
constexpr const char* kEnergyQuery = "[EN Format] LIKE '%R%' OR [EN Format] LIKE '%N%'";

// The button's box is filled with a clear colour and the glyph sits on a child, which ButtonPress
// receives as its art. The box thus keeps its full kArrowSize square whatever the glyph's shape.
// Callers attach their own click listener to the returned button.
engine::Button& GlyphButton(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 offset,
                            const std::string& glyph) {
    GameObject& object = kit::Box(name, &parent, anchor, {kArrowSize, kArrowSize}, offset).gameObject();
    kit::Fill(object, Color::clear());
    GameObject& art = kit::Stretched("Art", &object).gameObject();
    kit::Label(art, TextStyle::Title, kit::kAccent).SetText(glyph);
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<ButtonPress>().ButtonArt = &art;
    return button;
}

// The goal bar's completed look: a tick beside the figures.
template <bool kDoneShown>
class ShowGoalDone : public engine::StateMachineBehaviour {
  public:
    // Each of the two instantiations belongs to one animator state and sets the tick on entry.
    // Only direct children of the animator's object are searched, and by name, so the tick must
    // stay directly under the bar and be called Done.
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        GameObject& bar = animator.gameObject();
        for (int i = 0; i < bar.childCount(); ++i)
            if (bar.GetChild(i)->name() == "Done") bar.GetChild(i)->SetActive(kDoneShown);
    }
};

// A goal's bar: its icon, name and figures over a fill, and the tick once it is complete.
GoalProgressBar& GoalBar(GameObject& object, bool entry) {
    // The flag picks between two looks: a light list entry with dark text, or the translucent dark
    // bar of the set view with light text.
    kit::Fill(object, entry ? kit::kPaper : kPanel);
    auto& bar = object.AddComponent<GoalProgressBar>();
    bar.incompleteGoalColor = kit::kAccent;
    bar.completedGoalColor = kDone;
    bar.isGoalsOverlay = entry;
    const Color text = entry ? kit::kInk : kit::kPaper;
    // Box places the track at the bottom centre with no width; the anchors then stretch it across
    // the bar. From there the size delta is relative to the parent, so -Space(4) makes the track
    // that much narrower than the bar.
    RectTransform& track = kit::Box("Track", &object, {0.5f, 0}, {0, Space(2)}, {0, Space(2)});
    track.SetAnchorMin({0, 0});
    track.SetAnchorMax({1, 0});
    track.SetSizeDelta({-Space(4), Space(2)});
    kit::Fill(track.gameObject(), kit::kIdle).SetRaycastTarget(false);
    auto& fill = kit::Fill(kit::Stretched("Fill", &track.gameObject()).gameObject(), kit::kAccent);
    // A filled image draws only the share given by its fill amount, so progress is shown by
    // changing that one number. It starts at 0 and is handed to the bar as its fillbar.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    bar.fillbar = &fill;
    GameObject& icon =
        kit::Box("Icon", &object, {0, 0.5f}, {Space(6), Space(6)}, {Space(5), Space(1)}).gameObject();
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.SetPreserveAspect(true);
    iconImage.SetRaycastTarget(false);
    bar.goalIcon = &iconImage;
    RectTransform& name = kit::Stretched("Name", &object);
    // The insets keep the name clear of its neighbours. Counted in Space steps, the icon is
    // centred at 5 and is 6 wide, so it ends at 8 and the name starts at 9. On the right the
    // figures are centred 8 in and 12 wide, so they reach 14, where the name stops. The bottom
    // inset of 4 clears the track.
    name.SetOffsetMin({Space(9), Space(4)});
    name.SetOffsetMax({-Space(14), 0});
    auto& nameText = kit::Label(name.gameObject(), TextStyle::Body, text);
    nameText.SetAlignment(engine::TextAnchor::MiddleLeft);
    nameText.SetRaycastTarget(false);
    bar.goalText = &name.gameObject().AddComponent<content::LocTMP>();
    RectTransform& figures =
        kit::Box("Progress", &object, {1, 0.5f}, {Space(12), Space(6)}, {-Space(8), Space(1)});
    auto& figuresText = kit::Label(figures.gameObject(), TextStyle::Heading, text);
    figuresText.SetAlignment(engine::TextAnchor::MiddleRight);
    figuresText.SetRaycastTarget(false);
    bar.progressText = &figuresText;
    bar.goalTotal_TextSize = kit::FontSize(TextStyle::Caption);
    GameObject& done =
        kit::Box("Done", &object, {1, 0.5f}, {Space(4), Space(4)}, {-Space(2) - Space(2) / 2, Space(1)})
            .gameObject();
    kit::Fill(done, kDone).SetRaycastTarget(false);
    kit::Label(kit::Stretched("Tick", &done).gameObject(), TextStyle::Body, kit::kInk).SetText("\u2713");
    // Hidden until the animator enters the state whose behaviour shows it.
    done.SetActive(false);
    // The first behaviour hides the tick and the second shows it. The animator sits on the bar
    // object itself because ShowGoalDone looks for Done among that object's children.
    object.AddComponent<engine::Animator>().SetController(
        kit::TwoStateController<ShowGoalDone<false>, ShowGoalDone<true>>("GoalBar", "Active", "Open",
                                                                         "Done"));
    return bar;
}

// One entry of a goal list: picking it shows the goal's cards in the set view, then `then` runs.
void GoalEntry(GameObject& list, const catalogue::GoalInfo& goal, std::function<void()> then) {
    // The box is made without a width and then anchored from the left to the right edge of the
    // list, so the list decides the width while the entry keeps its own height.
    GameObject& entry = kit::Box("Goal_" + goal.goalName, &list, {0.5f, 1}, {0, Space(11)}).gameObject();
    auto& rect = *entry.GetComponent<RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    entry.AddComponent<engine::CanvasGroup>();
    GoalProgressBar& bar = GoalBar(entry, true);
    bar.goalInfoName = goal.goalName;
    // An image without a sprite would draw as a plain rectangle, so a goal with no icon gets a
    // clear colour instead.
    if (auto icon = GoalProgressBar::GoalIcon(goal))
        bar.goalIcon->SetSprite(std::move(icon));
    else
        bar.goalIcon->SetColor(Color::clear());
    // Must match the height the entry was created with above, as this is the size the bar treats
    // as open.
    bar.openSize = {0, Space(11)};
    auto& button = entry.AddComponent<engine::Button>();
    entry.AddComponent<ButtonPress>();
    auto& actions = entry.AddComponent<GoalButtonActions>();
    actions._onClickedAudioClip = search::parts::ClickSound();
    engine::Ref<GoalProgressBar> barRef(&bar);
    engine::Ref<GoalButtonActions> act(&actions);
    // The goal's name is copied into the listener, since the goal reference is only good during
    // this call. The bar runs its query first, then the goal is displayed, and the text for an
    // empty grid follows because it names the current goal.
    button.onClick.AddPersistentListener([barRef, act, name = goal.goalName, then = std::move(then)] {
        if (barRef) barRef->ExecuteQueryAndPopulateScroller();
        if (act) {
            act->SetGoalDisplay(name);
            act->SetNoResultsText();
        }
        // Runs last, when the cards are already in place: the choice screen moves on to the grid
        // here and the overlay closes. An empty function is skipped.
        if (then) then();
    });
}

// The goal entries, one per goal, stacked under `list` with the gap a collapsed entry takes back.
void GoalList(GameObject& list, const std::function<std::function<void()>()>& after) {
    // Entries are made once, from the goals the manager holds at this moment; without a manager
    // the list stays empty, and null goals are passed over. The after argument is a factory called
    // once per goal, so each entry owns its own follow-up.
    auto& layout = list.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(Space(1) + Space(1) / 4);
    layout.SetChildControlWidth(true);
    // The layout leaves heights alone so that an entry can change its own height and the ones
    // below it move up or down.
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(true);
    layout.SetChildForceExpandHeight(false);
    layout.SetPadding({static_cast<int>(Space(2)), static_cast<int>(Space(2)), 0, 0});
    list.AddComponent<PopulateGoalsOverlay>();
    if (auto* goals = catalogue::GoalsManager::instance())
        for (const auto& goal : goals->goals)
            if (goal) GoalEntry(list, *goal, after());
}

void Header(GameObject& screen, SetViewManager& view) {
    GameObject& header = TopBand("SetPager", &screen, kHeaderHeight, 0).gameObject();
    kit::Fill(header, Color::clear());
    // The neighbouring pages lie a full screen width to either side, so the header clips what is
    // outside its own rectangle.
    header.AddComponent<engine::RectMask2D>();
    RectTransform& pages = kit::Stretched("SetPages", &header);
    auto& pager = header.AddComponent<DragToSelect>();
    pager.contentObj = &pages;
    pager.mainCanvas =
        &kit::Stretched("CurrentPage", &pages.gameObject()).gameObject().AddComponent<engine::CanvasGroup>();
    // The slots are fixed by SetLogoHeaderImages: 0 is the next set, 1 the current one and 2 the
    // previous one. BuildSetView later appends the goal choice logo as slot 3, so this resize has
    // to come first.
    view.logo.resize(3);
    auto logoOn = [](GameObject& page) {
        GameObject& logo = kit::Box("Logo", &page, {0.5f, 0.5f}, kLogoSize).gameObject();
        auto& image = logo.AddComponent<engine::Image>();
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        return &image;
    };
    view.logo[1] = logoOn(pager.mainCanvas->gameObject());
    // The neighbours a page away, showing through while the header is dragged.
    for (const auto& [name, x, slot] :
         {std::tuple{"PreviousPage", -kWidth, 2}, std::tuple{"NextPage", kWidth, 0}}) {
        GameObject& page =
            kit::Box(name, &pages.gameObject(), {0.5f, 0.5f}, {kWidth, kHeaderHeight}, {x, 0}).gameObject();
        // Each neighbour starts fully transparent and is given to the pager, which owns its
        // visibility from then on. The previous page goes in before the next one.
        auto& group = page.AddComponent<engine::CanvasGroup>();
        group.SetAlpha(0);
        pager.scrollCanvases.emplace_back(&group);
        view.logo[static_cast<std::size_t>(slot)] = logoOn(page);
    }
    engine::Ref<DragToSelect> pagerRef(&pager);
    engine::Button& previous = GlyphButton("SetPrevious", header, {0, 0.5f}, {Space(6), 0}, "\u2039");
    // The number passed here has the opposite sign to the step of SelectNewSet: the previous arrow
    // sends 1, while the previous set is step -1. The same holds for the next arrow with -1 and 1.
    previous.onClick.AddPersistentListener([pagerRef] {
        if (pagerRef) pagerRef->ScrollButtonPress(1);
    });
    engine::Button& next = GlyphButton("SetNext", header, {1, 0.5f}, {-Space(6), 0}, "\u203a");
    next.onClick.AddPersistentListener([pagerRef] {
        if (pagerRef) pagerRef->ScrollButtonPress(-1);
    });
    pager.selectionArrows = {&previous, &next};
    pager._onSwipeSFX = kit::LoadBuiltInClip("click");
    engine::Ref<SetViewManager> viewRef(&view);
    // The page on the left is the previous set, the one on the right the next.
    pager.DragLeftAction.AddPersistentListener([viewRef] {
        // The step moves through the view's reversed set list, and SelectNewSet wraps it at both
        // ends.
        if (viewRef) viewRef->SelectNewSet(-1);
    });
    pager.DragRightAction.AddPersistentListener([viewRef] {
        if (viewRef) viewRef->SelectNewSet(1);
    });
    // Changing the set does not reload the logos by itself. They are refreshed once the header has
    // come to rest, so that the centre page shows the new set and the side pages its neighbours.
    pager.TransitionComplete.AddPersistentListener([viewRef] {
        if (viewRef) viewRef->SetLogoHeaderImages();
    });
    // The view keeps the pager so that OpenSubMenu can switch it off when there is only one set to
    // show.
    view.dragObj = &pager;
}

void GoalRow(GameObject& screen, SetViewManager& view) {
    RectTransform& row = TopBand("GoalRow", &screen, kGoalRowHeight, kHeaderHeight);
    RectTransform& barRect = kit::Stretched("GoalBar", &row.gameObject());
    barRect.SetOffsetMin({Space(2), Space(1)});
    // The right inset is the margin, the button's width and a gap. The Goals button is placed by
    // its centre, half its width in from the same margin, so the bar ends Space(1) before the
    // button begins.
    barRect.SetOffsetMax({-Space(2) - kGoalsButtonWidth - Space(1), -Space(1)});
    view.goalDisplay = &GoalBar(barRect.gameObject(), false);
    GameObject& goals =
        kit::Box("Goals", &row.gameObject(), {1, 0.5f}, {kGoalsButtonWidth, kGoalRowHeight - Space(2)},
                 {-Space(2) - kGoalsButtonWidth / 2, 0})
            .gameObject();
    kit::Fill(goals, kit::kAccent);
    RectTransform& label = kit::Stretched("Label", &goals);
    label.SetSizeDelta({-Space(1), 0});
    kit::LocLabel(label.gameObject(), TextStyle::Body, kit::kInk, "ui_goals");
    auto& button = goals.AddComponent<engine::Button>();
    goals.AddComponent<ButtonPress>().SetOnClickAudioClip(search::parts::ClickSound());
    auto& open = goals.AddComponent<OpenGoalOverlayButtonActions>();
    engine::Ref<OpenGoalOverlayButtonActions> openRef(&open);
    button.onClick.AddPersistentListener([openRef] {
        if (openRef) openRef->OpenGoalsOverlay();
    });
}

// Five to a row across the screen, their labels a step smaller so that every language fits.
constexpr Vector2 kChip{(kWidth - Space(2) * 2 - Space(1) * 4) / 5, Space(6)};

// The label is looked up with inactive objects included, and a button without one is left as it
// is. The image colour set here is the normal look; for the filter buttons FilterButtonState takes
// over that image.
engine::Button& QuickButton(const std::string& name, GameObject& row, const std::string& key) {
    engine::Button& button = search::parts::TextButton(name, &row, kChip, key);
    // White, as a quick filter with cards to show is drawn.
    button.GetComponent<engine::Image>()->SetColor(Color::white());
    if (auto* label = button.GetComponentInChildren<engine::Text>(true))
        label->SetFontSize(kit::FontSize(TextStyle::Caption));
    return button;
}

// Adds four quick buttons and the owned-only switch in one centred row. The buttons rebuild the
// query, whereas the switch reruns the last one, so it narrows whatever was picked before.
void FilterRow(GameObject& screen, SetViewManager& view, SetViewButtonActions& actions) {
    RectTransform& row = TopBand("FilterRow", &screen, kFilterRowHeight, kHeaderHeight + kGoalRowHeight);
    GameObject& chips = kit::Stretched("Chips", &row.gameObject()).gameObject();
    kit::CentredRow(chips, Space(1));
    engine::Ref<SetViewButtonActions> act(&actions);
    engine::Ref<SetViewManager> viewRef(&view);
    // After a quick filter the goal bar shows the figures of the cards the grid shows.
    auto redraw = [viewRef] {
        // Has to run after the query: ShowRows writes the new counts into the bar, and showing the
        // current goal again makes the bar draw them. The goal itself does not change.
        if (!viewRef) return;
        viewRef->SetGoalDisplay(viewRef->GetCurGoal());
        viewRef->SetNoResultsText();
    };
    QuickButton("QuickAll", chips, "ui_setview_all").onClick.AddPersistentListener([act, redraw] {
        if (act) act->SetViewExecuteQuery();
        redraw();
    });
    // Passes a fixed expression as the query, so the state of the other filters is not consulted
    // for this run.
    QuickButton("QuickCreatures", chips, "ui_setview_creatures").onClick.AddPersistentListener([act, redraw] {
        if (act) act->SetViewExecuteAllQuimbelQuery();
        redraw();
    });
    for (const auto& [name, key, query] : {std::tuple{"QuickTrainers", "ui_setview_trainers", kTrainersQuery},
                                           std::tuple{"QuickEnergy", "ui_setview_energy", kEnergyQuery}}) {
        engine::Button& button = QuickButton(name, chips, key);
        auto& filter = button.gameObject().AddComponent<FilterButton>();
        filter.queryFormat = query;
        auto& state = button.gameObject().AddComponent<FilterButtonState>();
        state.buttonImage = button.GetComponent<engine::Image>();
        state.btnDisabledColor = kit::kIdle;
        // Registered so that SetFilterButtons can enable, disable or hide the button for each set,
        // depending on whether its query finds cards there.
        view.filterButtons.emplace_back(&state);
        engine::Ref<FilterButton> filterRef(&filter);
        // The filter is told first, because SetViewExecuteQuery builds its query from the filters
        // that are active at that moment.
        button.onClick.AddPersistentListener([filterRef, act, redraw] {
            if (filterRef) filterRef->WasSelected();
            if (act) act->SetViewExecuteQuery();
            redraw();
        });
    }
    engine::Toggle& owned = search::parts::Chip("SetOwnedOnly", &chips, kChip, "ui_setview_owned");
    view.ownedOnlyToggle = &owned;
    // The new value is ignored here since ExecuteQueryForToggle reads the switch through
    // ownedOnlyToggle.
    owned.onValueChanged.AddPersistentListener([viewRef](bool) {
        if (viewRef) viewRef->ExecuteQueryForToggle();
    });
}

}  // namespace

SetViewManager& BuildSetView(const shell::ShellFrame& frame) {
    MenuInfo& gridScreen = shell::AddScreen(*frame.menus, "SetViewScreen", "ui_title_browse", false);
    MenuInfo& goalsScreen = shell::AddScreen(*frame.menus, "SetGoalsScreen", "ui_goals_title", false);
    GameObject& screen = *shell::ScreenContent(gridScreen);

    // Awake while its screens come and go: a set button opens it before either has shown.
    GameObject& controller = kit::Stretched("SetView", &frame.menus->gameObject()).gameObject();
    auto& view = controller.AddComponent<SetViewManager>();
    auto& actions = controller.AddComponent<SetViewButtonActions>();
    // The order is relied on elsewhere: OpenSubMenu opens entry 0 normally and entry 1 in
    // youngster mode, and BuildFullQuery searches the first entry for filters.
    view.subMenu = {&gridScreen, &goalsScreen};
    view.mainTitle = frame.menus->menuTitle;
    view._selectNewSetAudioClipSFX = kit::LoadBuiltInClip("open");

    // Siblings draw in the order they are created, so the background comes first, the shade over
    // it, and the bands and cards on top.
    GameObject& background = kit::Stretched("SetBackground", &screen).gameObject();
    auto& bg = background.AddComponent<engine::Image>();
    bg.SetRaycastTarget(false);
    view.bg = &bg;
    kit::Fill(kit::Stretched("Shade", &screen).gameObject(), kBackgroundShade).SetRaycastTarget(false);

    Header(screen, view);
    GoalRow(screen, view);
    FilterRow(screen, view, actions);
    RectTransform& area = kit::Stretched("SetCards", &screen);
    // The area fills the screen except for the three bands; the negative top offset is the sum of
    // their heights.
    area.SetOffsetMax({0, -(kHeaderHeight + kGoalRowHeight + kFilterRowHeight)});
    view.resultsScrollerController = &search::BuildCardGrid(area.gameObject());

    // The goal choice: the set's logo above its goals; picking one goes on to its cards under the set's
    // title.
    GameObject& choice = *shell::ScreenContent(goalsScreen);
    RectTransform& logoBand = TopBand("GoalChoiceLogo", &choice, kHeaderHeight, 0);
    GameObject& choiceLogo = kit::Box("Logo", &logoBand.gameObject(), {0.5f, 0.5f}, kLogoSize).gameObject();
    auto& choiceLogoImage = choiceLogo.AddComponent<engine::Image>();
    choiceLogoImage.SetPreserveAspect(true);
    choiceLogoImage.SetRaycastTarget(false);
    // Becomes slot 3, after the three slots made by Header. It receives the current set's logo
    // along with the others but has no neighbour to show.
    view.logo.emplace_back(&choiceLogoImage);
    RectTransform& list = TopBand("GoalChoice", &choice, 0, kHeaderHeight);
    // The band was made with no height. Anchored down to the bottom edge, its height becomes that
    // of the screen less the logo band.
    list.SetAnchorMin({0, 0});
    list.SetSizeDelta({0, -kHeaderHeight});
    engine::Ref<SetViewButtonActions> act(&actions);
    engine::Ref<MenuInfo> grid(&gridScreen);
    GoalList(list.gameObject(), [act, grid] {
        return std::function<void()>([act, grid] {
            if (!act || !grid) return;
            // The move comes before the title, in the same order as in OpenSubMenu, so that the
            // set's title is what remains over the cards instead of the goals title.
            act->GoToSubmenu(*grid);
            act->SetViewOverrideTitleText();
        });
    });
    return view;
}

// Builds the overlay under the host and registers its animator as the host's goalsOverlay, which
// is the handle the host opens it by. The scrim is created before the panel and so lies behind it.
void BuildGoalsOverlay(OverlayManager& host) {
    GameObject& overlay = kit::Stretched("GoalsOverlay", &host.gameObject()).gameObject();
    auto& animator = overlay.AddComponent<engine::Animator>();
    animator.SetController(kit::OverlayController());
    host.goalsOverlay = &animator;
    kit::Fill(kit::Stretched("Scrim", &overlay).gameObject(), kit::kScrim);
    RectTransform& panel = kit::Stretched("GoalsPanel", &overlay);
    panel.SetOffsetMin({Space(2), Space(16)});
    panel.SetOffsetMax({-Space(2), -Space(16)});
    kit::Fill(panel.gameObject(), kit::kInk);
    RectTransform& title = TopBand("GoalsTitle", &panel.gameObject(), Space(10), 0);
    kit::LocLabel(title.gameObject(), TextStyle::Heading, kit::kPaper, "ui_goals_title");
    engine::Button& close =
        GlyphButton("GoalsClose", title.gameObject(), {1, 0.5f}, {-Space(5), 0}, "\u00d7");
    // SelectNewSetRoutine reaches the goal list by searching the children of this component for
    // PopulateGoalsOverlay, so the list has to stay below the overlay object.
    auto& menu = overlay.AddComponent<GoalsMenuManager>();
    menu.selectedColor = kit::kAccent;
    menu.unselectedColor = kit::kPaper;
    RectTransform& list = TopBand("GoalsList", &panel.gameObject(), 0, Space(10));
    list.SetAnchorMin({0, 0});
    list.SetSizeDelta({0, -Space(10)});
    menu.scrollViewContent = &list.gameObject();
    // Picking a goal here only closes the overlay, as the set view is already the screen
    // underneath. The manager is looked up at the click, not captured.
    GoalList(list.gameObject(), [] {
        return std::function<void()>([] {
            if (OverlayManager* overlays = OverlayManager::instance()) overlays->CloseOverlay();
        });
    });
    close.onClick.AddPersistentListener([] {
        if (OverlayManager* overlays = OverlayManager::instance()) overlays->CloseOverlay();
    });
    // Comes last because it hides the children that exist by then, the scrim with the whole panel,
    // until the overlay is opened.
    kit::ShowChildren(overlay, false);
}

}  // namespace ui::browse
