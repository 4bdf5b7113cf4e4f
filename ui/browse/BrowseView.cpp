// SPDX-License-Identifier: MIT
#include "ui/browse/BrowseView.h"

#include <memory>
#include <tuple>

#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StateMachineBehaviour.h"
#include "engine/ui/UIObjects.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/browse/BrowseBands.h"
#include "ui/browse/PopulateSetGrid.h"
#include "ui/browse/SeriesButtonActions.h"
#include "ui/browse/SeriesButtonParts.h"
#include "ui/browse/SetButtonActions.h"
#include "ui/browse/SetButtonParts.h"
#include "ui/kit/BuiltInClips.h"
#include "ui/kit/OverlayAnimations.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/ExpandableTab.h"
#include "ui/widgets/ExpandableTabSetHieght.h"
#include "ui/widgets/RebuildLayout.h"

namespace ui::browse {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using kit::Space;
using kit::TextStyle;

// Builds the browse screen's object trees in code: a set button, a series header that opens over a
// grid of set buttons, and the scrolling list of headers. The pieces nest through templates: the
// list's PopulateSeriesList is given the header template, and the header's PopulateSetGrid the set
// button template. The two template builders create child objects and store references to them in
// a parts component on the root. The download marks are switched by an animator controller shared
// by all set buttons, whose states find the marks by child name.
constexpr float kHeaderHeight = Space(10);
// Both the button's own size and the grid's cell size, so that the two agree.
constexpr Vector2 kCellSize{Space(20), Space(13)};
constexpr float kGridGap = Space(2);
constexpr float kBadge = Space(6);
constexpr float kIcon = Space(4);
// A set whose thumbnails are not here yet is drawn dimmed under a veil.
constexpr Color kWaitingTint{0.55f, 0.55f, 0.6f, 1};
constexpr Color kVeil{kit::kInk.r, kit::kInk.g, kit::kInk.b, 0.45f};
constexpr Color kHeaderGround{0.17f, 0.18f, 0.24f, 1};

// The header's arrow points down while its section is open.
template <bool kOpen>
class PointArrow : public engine::StateMachineBehaviour {
  public:
    // The glyph is written to a Text on the animator's own object; without one, entering the state
    // changes nothing.
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        if (auto* text = animator.GetComponent<engine::Text>()) text->SetText(kOpen ? "\u25be" : "\u25b8");
    }
};

// The download indicator's parts, shown one state at a time: the arrow asking for a download, the
// progress bar, and the failure mark; none once the thumbnails are here.
enum DownloadPart { kArrowPart = 1, kBarPart = 2, kFailedPart = 4 };
// The order must follow the bits of DownloadPart, as index i stands for bit 1 << i, and the names
// must match the children made in BuildSetButton.
constexpr const char* kDownloadPartNames[] = {"Arrow", "Bar", "Failed"};

// A state behaviour whose kShown is a mask of DownloadPart bits: the parts in it are shown, the
// other parts hidden.
template <int kShown>
class ShowDownloadParts : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        GameObject& icon = animator.gameObject();
        // Each direct child is compared with the three names, and children with other names are
        // left alone. With kShown = 2, "Arrow" gives 2 & 1 = 0 and is hidden, "Bar" gives 2 & 2
        // and is shown, "Failed" gives 2 & 4 = 0 and is hidden.
        for (int i = 0; i < icon.childCount(); ++i)
            for (int part = 0; part < 3; ++part)
                if (icon.GetChild(i)->name() == kDownloadPartNames[part])
                    icon.GetChild(i)->SetActive((kShown & (1 << part)) != 0);
    }
};

// Builds the controller on the first call and hands the same one to every button after that. It is
// shared as const, so no button can change the states of the others through it.
std::shared_ptr<const engine::AnimatorController> DownloadIconController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("DownloadIcon");
        c->AddTrigger(SetButtonParts::beginDownloadTrigger)
            .AddTrigger(SetButtonParts::finishDownloadTrigger)
            .AddTrigger(SetButtonParts::downloadFailedTrigger);
        // No transition below leads back to Waiting, so a button that has left it shows the arrow
        // no more.
        c->AddState("Waiting", 0.1f).AddBehaviour<ShowDownloadParts<kArrowPart>>();
        c->AddState("Downloading", 0.1f).AddBehaviour<ShowDownloadParts<kBarPart>>();
        // An empty mask hides all three parts.
        c->AddState("Done", 0.1f).AddBehaviour<ShowDownloadParts<0>>();
        c->AddState("Failed", 0.1f).AddBehaviour<ShowDownloadParts<kFailedPart>>();
        // The transitions start from any state, so a failed download can begin again, and a set
        // can go to Done without passing through Downloading.
        c->AddAnyStateTransition("Downloading")
            .When(engine::AnimatorConditionMode::If, SetButtonParts::beginDownloadTrigger);
        c->AddAnyStateTransition("Done").When(engine::AnimatorConditionMode::If,
                                              SetButtonParts::finishDownloadTrigger);
        c->AddAnyStateTransition("Failed").When(engine::AnimatorConditionMode::If,
                                                SetButtonParts::downloadFailedTrigger);
        return c;
    }();
    return controller;
}

// A round badge in a corner of a set button, showing one glyph.
GameObject& Badge(const std::string& name, GameObject& parent, Vector2 corner, Color ground,
                  const std::string& glyph) {
    // The inset points from the chosen corner into the button: positive on an axis where the
    // corner is 0, negative where it is 1. Corner {1, 0}, the bottom right, thus moves the badge
    // left and up, by half its size plus a gap.
    const Vector2 inset{corner.x < 0.5f ? kBadge / 2 + Space(1) : -kBadge / 2 - Space(1),
                        corner.y < 0.5f ? kBadge / 2 + Space(1) : -kBadge / 2 - Space(1)};
    GameObject& badge = kit::Box(name, &parent, corner, {kBadge, kBadge}, inset).gameObject();
    kit::Fill(badge, ground).SetRaycastTarget(false);
    auto& text = kit::Label(kit::Stretched("Glyph", &badge).gameObject(), TextStyle::Body, kit::kPaper);
    text.SetText(glyph);
    text.SetRaycastTarget(false);
    return badge;
}

}  // namespace

// Builds a set button in its waiting look: dimmed art under the veil with the arrow badge, while
// the logo, set icon, update badge, progress bar, failure mark and complete frame start hidden.
// The parts component gets a reference to each piece that changes later, so a new piece of that
// kind needs a field there too.
void BuildSetButton(GameObject& root) {
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetSizeDelta(kCellSize);
    // This is the only graphic of the button that still takes raycasts; the ones laid over it turn
    // them off, so a tap anywhere lands on the button itself.
    kit::Fill(root, kHeaderGround);
    auto& button = root.AddComponent<engine::Button>();
    root.AddComponent<ButtonPress>();
    auto& parts = root.AddComponent<SetButtonParts>();
    auto& actions = root.AddComponent<SetButtonActions>();
    // The listener holds a Ref and tests it on each tap, so a tap does nothing once there is no
    // component behind it.
    engine::Ref<SetButtonActions> tap(&actions);
    button.onClick.AddPersistentListener([tap] {
        if (tap) tap->GoToSubmenu();
    });

    GameObject& art = kit::Stretched("Art", &root).gameObject();
    auto& raw = art.AddComponent<engine::RawImage>();
    raw.SetColor(kWaitingTint);
    raw.SetRaycastTarget(false);
    parts.buttonObject = &art;

    // The logo fills the upper part of the button; a promo set's logo takes the whole middle band.
    engine::RectTransform& logoFrame = kit::Stretched("LogoFrame", &root);
    // The wider left offset keeps the logo clear of the set icon in the top left corner.
    logoFrame.SetOffsetMin({Space(6), Space(3)});
    logoFrame.SetOffsetMax({-Space(2), -Space(2)});
    GameObject& logo = kit::Stretched("Logo", &logoFrame.gameObject()).gameObject();
    auto& logoImage = logo.AddComponent<engine::Image>();
    logoImage.SetColor(kWaitingTint);
    logoImage.SetRaycastTarget(false);
    // The fitter sizes the logo within its parent, which is why the logo has a frame of its own:
    // the frame sets the bounds, and the logo keeps its shape inside them.
    logo.AddComponent<engine::AspectRatioFitter>().SetAspectMode(
        engine::AspectRatioFitter::AspectMode::FitInParent);
    logo.SetActive(false);
    parts.logoObject = &logo;

    GameObject& veil = kit::Stretched("Highlight", &root).gameObject();
    kit::Fill(veil, kVeil).SetRaycastTarget(false);
    parts.highlightObject = &veil;

    GameObject& icon =
        kit::Box("SetIcon", &root, {0, 1}, {kIcon, kIcon}, {kIcon / 2 + Space(1), -kIcon / 2 - Space(1)})
            .gameObject();
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.SetPreserveAspect(true);
    iconImage.SetRaycastTarget(false);
    icon.SetActive(false);
    parts.expansionIconObj = &iconImage;

    GameObject& update = Badge("Update", root, {1, 0}, kit::kAccent, "\u21bb");
    update.SetActive(false);
    parts.updateIcon = &update;

    // The download indicator: an arrow badge, then a progress bar along the bottom edge.
    GameObject& download = kit::Stretched("Download", &root).gameObject();
    // The names "Arrow", "Bar" and "Failed" are what ShowDownloadParts looks for; a renamed child
    // would no longer be switched.
    Badge("Arrow", download, {1, 0}, kit::kIdle, "\u2193");
    engine::RectTransform& bar = kit::Stretched("Bar", &download);
    bar.SetAnchorMin({0, 0});
    bar.SetAnchorMax({1, 0});
    bar.SetPivot({0.5f, 0});
    // The anchors stretch the bar across the button, so the x value is relative to the parent's
    // width: -Space(2) leaves half of that free at each end. The y value is the bar's height.
    bar.SetSizeDelta({-Space(2), Space(2)});
    bar.SetAnchoredPosition({0, Space(1)});
    kit::Fill(bar.gameObject(), kit::kIdle).SetRaycastTarget(false);
    auto& fill = kit::Fill(kit::Stretched("Fill", &bar.gameObject()).gameObject(), kit::kAccent);
    // With the Filled type, the fill amount decides how much of the image is drawn, so progress
    // needs no resizing; 0 starts it empty.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    // Hidden here, like the failure mark below, so that the first look already matches the Waiting
    // state.
    bar.gameObject().SetActive(false);
    GameObject& failed = Badge("Failed", download, {1, 0}, {0.75f, 0.2f, 0.2f, 1}, "!");
    failed.SetActive(false);
    // The animator must sit on the direct parent of the three parts, because the behaviours search
    // only the children of its own object.
    download.AddComponent<engine::Animator>().SetController(DownloadIconController());
    parts.downloadIcon = download.GetComponent<engine::Animator>();
    parts.downloadFill = &fill;

    // Complete: an accent frame and a tick badge, not the colour alone.
    GameObject& frame = kit::Stretched("Complete", &root).gameObject();
    // Each edge is stretched along one side by its anchors and gets its thickness from the size:
    // "Top" runs from {0, 1} to {1, 1}, with no extra width and a height of Space(1).
    for (const auto& [name, anchorMin, anchorMax, size] :
         {std::tuple{"Top", Vector2{0, 1}, Vector2{1, 1}, Vector2{0, Space(1)}},
          std::tuple{"Bottom", Vector2{0, 0}, Vector2{1, 0}, Vector2{0, Space(1)}},
          std::tuple{"Left", Vector2{0, 0}, Vector2{0, 1}, Vector2{Space(1), 0}},
          std::tuple{"Right", Vector2{1, 0}, Vector2{1, 1}, Vector2{Space(1), 0}}}) {
        engine::RectTransform& edge = kit::Stretched(name, &frame);
        edge.SetAnchorMin(anchorMin);
        edge.SetAnchorMax(anchorMax);
        edge.SetSizeDelta(size);
        kit::Fill(edge.gameObject(), kit::kAccent).SetRaycastTarget(false);
    }
    // The top right corner is free for the tick, as the update, arrow and failure badges share the
    // bottom right.
    Badge("Tick", frame, {1, 1}, kit::kAccent, "\u2713");
    frame.SetActive(false);
    parts.completeFrame = &frame;
    parts._startDownloadAudioClip = kit::LoadBuiltInClip("open");
}

// Builds a header bar with the set grid hanging right below it. The root starts just as tall as
// the bar and its mask clips whatever lies beyond, so the grid stays out of sight until the root
// grows.
void BuildSeriesHeader(GameObject& root) {
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetSizeDelta({0, kHeaderHeight});
    root.AddComponent<engine::RectMask2D>();
    auto& tab = root.AddComponent<ExpandableTab>();
    tab.expandedObject = &rect;
    tab.initialHeight = kHeaderHeight;
    // Equal to the closed height for now, as the grid has no set buttons yet that would give it a
    // height.
    tab.finalHeight = kHeaderHeight;
    tab.duration = 0.35f;
    // Both curves run over time 0 to 1; the opening one rises from 0 to 1, and the closing one
    // falls from 1 to 0.
    tab.openCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tab.closeCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    tab._onExpandAudioClip = kit::LoadBuiltInClip("open");
    tab._onColapseAudioClip = kit::LoadBuiltInClip("close");
    auto& parts = root.AddComponent<SeriesButtonParts>();
    auto& actions = root.AddComponent<SeriesButtonActions>();

    GameObject& bar = TopBand("HeaderBar", &root, kHeaderHeight).gameObject();
    kit::Fill(bar, kHeaderGround);
    parts.headerButton = &bar;
    auto& pattern = kit::Fill(kit::Stretched("Pattern", &bar).gameObject(), Color::white());
    pattern.SetRaycastTarget(false);
    parts.seriesPattern = &pattern;
    // Keeps the title readable over the pattern.
    kit::Fill(kit::Stretched("Shade", &bar).gameObject(), {0, 0, 0, 0.35f}).SetRaycastTarget(false);
    GameObject& accent =
        kit::Box("Accent", &bar, {0, 0.5f}, {Space(6), Space(6)}, {Space(5), 0}).gameObject();
    auto& accentImage = accent.AddComponent<engine::Image>();
    accentImage.SetRaycastTarget(false);
    parts.seriesAccent = &accentImage;
    GameObject& logo = kit::Box("Logo", &bar, {1, 0.5f}, {Space(15), Space(6)}, {-Space(17), 0}).gameObject();
    auto& logoImage = logo.AddComponent<engine::Image>();
    logoImage.SetPreserveAspect(true);
    logoImage.SetRaycastTarget(false);
    parts.seriesLogo = &logoImage;
    engine::RectTransform& title = kit::Stretched("Title", &bar);
    // The left offset leaves room for the accent, and the larger right one for the logo and the
    // arrow.
    title.SetOffsetMin({Space(10), 0});
    title.SetOffsetMax({-Space(33), 0});
    auto& titleText = kit::Label(title.gameObject(), TextStyle::Heading, kit::kPaper);
    titleText.SetAlignment(engine::TextAnchor::MiddleLeft);
    titleText.SetRaycastTarget(false);
    parts.seriesTitle = &title.gameObject().AddComponent<content::LocTMP>();
    GameObject& arrow = kit::Box("Arrow", &bar, {1, 0.5f}, {Space(6), Space(6)}, {-Space(4), 0}).gameObject();
    // The label gets no text here; PointArrow writes the glyph when the animator enters a state.
    kit::Label(arrow, TextStyle::Heading, kit::kAccent).SetRaycastTarget(false);
    auto& arrowAnimator = arrow.AddComponent<engine::Animator>();
    arrowAnimator.SetController(kit::TwoStateController<PointArrow<false>, PointArrow<true>>(
        "SeriesArrow", "Open", "Closed", "Open"));
    tab.arrow = &arrowAnimator;
    // The button is on the bar and not on the root, so that tapping among the sets below does not
    // fold the section.
    auto& button = bar.AddComponent<engine::Button>();
    bar.AddComponent<ButtonPress>();
    engine::Ref<ExpandableTab> toggle(&tab);
    engine::Ref<SeriesButtonActions> rebuild(&actions);
    // The toggle comes before the layout rebuild, and each Ref is tested by itself, so a missing
    // one does not hold up the other.
    button.onClick.AddPersistentListener([toggle, rebuild] {
        if (toggle) toggle->ToggleMenu();
        if (rebuild) rebuild->RebuildLayout();
    });

    // The height of 0 is only a start: the size fitter below sets it from the rows the grid needs.
    GameObject& grid = TopBand("SetGrid", &root, 0, kHeaderHeight).gameObject();
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize(kCellSize);
    layout.SetSpacing({kGridGap, kGridGap});
    layout.SetPadding({static_cast<int>(Space(2)), static_cast<int>(Space(2)), static_cast<int>(Space(2)),
                       static_cast<int>(Space(2))});
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // The column count is fixed, so the number of sets decides the rows: seven sets take three
    // rows of 3, 3 and 1.
    layout.SetConstraintCount(3);
    layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
    grid.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    // The grid knows its buttons only by template, so RegisterTemplates must have run on the world
    // before any are made.
    grid.AddComponent<PopulateSetGrid>().setElementPrefab = engine::Template{kSetButtonTemplate};
    root.AddComponent<ExpandableTabSetHieght>().layoutGroup = &layout;
}

// Builds a masked viewport filling the parent and, inside it, the list that scrolls. The returned
// component sits on the list and already has its header template; the caller does the rest with
// it.
PopulateSeriesList& BuildSeriesList(GameObject& browseContent) {
    GameObject& scroller = kit::Stretched("SeriesScroll", &browseContent).gameObject();
    scroller.AddComponent<engine::RectMask2D>();
    // Invisible, but it gives the scroller a graphic to hit, so a drag can also start in the gaps
    // between headers.
    kit::Fill(scroller, Color::clear());
    engine::RectTransform& content = TopBand("SeriesList", &scroller, 0);
    auto& list = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    list.SetSpacing(Space(1));
    list.SetChildControlWidth(true);
    // Widths follow the list, but heights are left to the headers, since each changes its own as
    // it opens and closes; a controlled height would overwrite that.
    list.SetChildControlHeight(false);
    list.SetChildForceExpandWidth(true);
    list.SetChildForceExpandHeight(false);
    // Keeps the list as tall as its headers together, from which the scroll view knows how far it
    // can move.
    content.gameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    content.gameObject().AddComponent<RebuildLayout>();
    auto& scroll = scroller.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto& populate = content.gameObject().AddComponent<PopulateSeriesList>();
    populate.expandableSetPrefab = engine::Template{kSeriesHeaderTemplate};
    return populate;
}

}  // namespace ui::browse
