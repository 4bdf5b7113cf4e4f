// SPDX-License-Identifier: MIT
#include "ui/cardview/FullCardOverlayView.h"

#include <memory>
#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/StateMachineBehaviour.h"
#include "engine/ui/Toggle.h"
#include "ui/cardview/CardViewButtons.h"
#include "ui/cardview/FullCardButtons.h"
#include "ui/cardview/FullCardScroller.h"
#include "ui/cardview/FullCardUIAnimations.h"
#include "ui/cardview/LumoShaderMaterialManager.h"
#include "ui/cardview/PinchToZoom.h"
#include "ui/cardview/PromoPanelView.h"
#include "ui/cardview/SavePromoImage.h"
#include "ui/cardview/TarvishFullCard.h"
#include "ui/cardview/TarvishSelector.h"
#include "ui/kit/BuiltInClips.h"
#include "ui/kit/OverlayAnimations.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/DragObj.h"
#include "ui/widgets/DragToSelect.h"

namespace ui::cardview {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using kit::Space;
using kit::TextStyle;

// Builds the full card viewer: an animator with its states, three card pages side by side, zoom
// and pan, the controls, the promo panel and the owned mark. BuildFullCardOverlay creates
// everything once, hands the parts to the scroller, animations and viewer, and enters the animator
// in the host's overlay list. From then on the animator's Open flag drives showing and hiding, and
// swipes and buttons reach the scroller through listeners. The listeners hold Refs and test them,
// as they may be called after their target is gone.
constexpr float kPageWidth = kit::kReferenceSize.x;
constexpr float kCardAspect = 63.0f / 88.0f;
// Height follows from width: dividing by 63/88 makes the card about 1.4 times as tall as it is
// wide.
constexpr Vector2 kCardSize{Space(52), Space(52) / kCardAspect};
// The card sits a little above the screen's middle, leaving the bottom band to the controls.
constexpr Vector2 kCardOffset{0, Space(5)};
constexpr float kButton = kButtonSide;
constexpr float kMark = Space(8);
constexpr float kSetRow = Space(6);
constexpr float kControlsHeight = Space(14);
constexpr const char* kUnownKey = "ui_full_card_unown_confirm";
constexpr Color kGround = kit::kInk;

// The overlay's states: hidden at idle; opening plays the intro and shows the controls; closing plays the
// outro, then the closed state lets the card images go and returns to idle.
class OpenBehaviour : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        // The children come first, because idle and closed hide them and the intro would otherwise
        // play on hidden objects.
        kit::ShowChildren(animator.gameObject(), true);
        if (auto* animations = animator.GetComponent<FullCardUIAnimations>()) {
            animations->FullCardIntro();
            animations->FadeInObjs();
            animations->AddMaterialOverTime();
        }
    }
};

class CloseBehaviour : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        // The children stay visible here so that the outro can be seen; the closed state hides
        // them afterwards.
        if (auto* animations = animator.GetComponent<FullCardUIAnimations>()) {
            animations->FullCardOutro();
            animations->FadeOutObjs();
        }
        // The grid behind shows what was owned or let go in the viewer.
        if (auto* close = animator.gameObject().GetComponentInChildren<FullCardCloseButtonActions>(true))
            close->RefreshOwnedCardsDisplay();
    }
};

std::shared_ptr<const engine::AnimatorController> ViewerController() {
    // Built on the first call and shared from then on; callers get it as const because a change
    // would reach every animator using it.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("FullCard");
        c->AddBool("Open");
        c->AddState(UnloadCardAsset::kIdleState, 0.1f)
            .AddBehaviour<kit::ShowOverlayChildren<false>>()
            .AddTransition("fullCard_Open")
            .When(engine::AnimatorConditionMode::If, "Open");
        c->AddState("fullCard_Open", FullCardUIAnimations::kIntroTime)
            .AddBehaviour<OpenBehaviour>()
            .AddTransition("fullCard_Close")
            .When(engine::AnimatorConditionMode::IfNot, "Open");
        // Kept as a reference because this state has two ways out, and each is added to the state
        // itself.
        auto& closing =
            c->AddState("fullCard_Close", FullCardUIAnimations::kOutroTime).AddBehaviour<CloseBehaviour>();
        // Reopening during the outro goes straight back to open. The closed state is skipped, so
        // the card images are not let go.
        closing.AddTransition("fullCard_Open").When(engine::AnimatorConditionMode::If, "Open");
        // Exit time 1 is the end of the state, so the outro plays in full before anything is
        // hidden.
        closing.AddTransition("fullCard_Closed").ExitTime(1);
        // Hiding is added before unloading, so the image is not seen to vanish from the card.
        c->AddState("fullCard_Closed", 0.1f)
            .AddBehaviour<kit::ShowOverlayChildren<false>>()
            .AddBehaviour<UnloadCardAsset>();
        return c;
    }();
    return controller;
}

// An accent frame around a card, not the colour alone: a tick badge in its corner.
GameObject& OwnedFrame(GameObject& card) {
    GameObject& frame = kit::Stretched("OwnedFrame", &card).gameObject();
    const float edge = Space(1);
    struct Edge {
        const char* name;
        Vector2 anchorMin, anchorMax, size;
    };
    // Each strip is anchored along one whole side. Top, for example, runs from {0, 1} to {1, 1}: a
    // size delta of 0 keeps the full width and edge gives the thickness.
    for (const Edge& e :
         {Edge{"Top", {0, 1}, {1, 1}, {0, edge}}, Edge{"Bottom", {0, 0}, {1, 0}, {0, edge}},
          Edge{"Left", {0, 0}, {0, 1}, {edge, 0}}, Edge{"Right", {1, 0}, {1, 1}, {edge, 0}}}) {
        RectTransform& rect = kit::Stretched(e.name, &frame);
        rect.SetAnchorMin(e.anchorMin);
        rect.SetAnchorMax(e.anchorMax);
        rect.SetSizeDelta(e.size);
        // The strips lie over the card and must not take the touches meant for swiping and
        // zooming.
        kit::Fill(rect.gameObject(), kit::kAccent).SetRaycastTarget(false);
    }
    // Starts hidden; the scroller receives it as scannedEffect.
    frame.SetActive(false);
    return frame;
}

// Shows the owned mark's plus or tick as the toggle stands, however it was set.
class OwnedMarkLook : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Toggle> mark;
    engine::Ref<GameObject> off, on;
    // Looks at the toggle every frame, because the mark is also set with SetIsOnWithoutNotify,
    // which raises no event to listen to. SetActive is called only when the state differs.
    void LateUpdate() override {
        if (!mark) return;
        if (off && off->activeSelf() == mark->isOn()) off->SetActive(!mark->isOn());
        if (on && on->activeSelf() != mark->isOn()) on->SetActive(mark->isOn());
    }
};

// The parts of one card page.
struct Page {
    // The pointers do not own anything; the objects belong to the scene tree. MakePage fills in
    // all of them before it returns the page.
    GameObject* object = nullptr;
    engine::CanvasGroup* group = nullptr;
    RectTransform* frame = nullptr;
    RectTransform* card = nullptr;
    engine::RawImage* image = nullptr;
    GameObject* loading = nullptr;
    engine::Toggle* mark = nullptr;
    engine::Image* setIcon = nullptr;
    content::LocTMP* setText = nullptr;
    engine::CanvasGroup* setGroup = nullptr;
};

Page MakePage(const std::string& prefix, GameObject& pages, float x) {
    Page page;
    RectTransform& root = kit::Stretched(prefix + "Page", &pages);
    // Equal left and right offsets move the page sideways by x without changing its size, so
    // -kPageWidth puts it one page to the left.
    root.SetOffsetMin({x, 0});
    root.SetOffsetMax({x, 0});
    page.object = &root.gameObject();
    page.group = &page.object->AddComponent<engine::CanvasGroup>();

    // The frame is what the intro slides and fades; the card keeps its place in it.
    page.frame = &kit::Stretched(prefix + "Frame", page.object);
    // A group apart from the page's own, so the intro can fade the frame while the pager fades the
    // page.
    page.frame->gameObject().AddComponent<engine::CanvasGroup>();
    GameObject& frame = page.frame->gameObject();
    page.card = &kit::Box(prefix + "Card", &frame, {0.5f, 0.5f}, kCardSize, kCardOffset);
    GameObject& image = kit::Stretched(prefix + "Image", &page.card->gameObject()).gameObject();
    page.image = &image.AddComponent<engine::RawImage>();
    page.image->SetColor(Color::white());
    auto& fitter = image.AddComponent<engine::AspectRatioFitter>();
    fitter.SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    // The card's own proportions, so the image fills its box exactly until another ratio is set.
    fitter.SetAspectRatio(kCardAspect);

    GameObject& loading =
        kit::Box(prefix + "Loading", &page.card->gameObject(), {0.5f, 0.5f}, {Space(10), Space(10)})
            .gameObject();
    kit::Fill(loading, kit::kDeepScrim).SetRaycastTarget(false);
    kit::Label(kit::Stretched("Glyph", &loading).gameObject(), TextStyle::Title, kit::kAccent)
        .SetText("\u231b");
    loading.GetComponentInChildren<engine::Text>()->SetRaycastTarget(false);
    // Created hidden and handed to the scroller as this page's loading sign.
    loading.SetActive(false);
    page.loading = &loading;

    // The owned mark in the card's top right corner: a plus while not owned, a tick on accent once owned.
    GameObject& mark = kit::Box(prefix == "Middle" ? std::string("CardOwned") : prefix + "Mark", &frame,
                                {0.5f, 0.5f}, {kMark, kMark},
                                {kCardOffset.x + kCardSize.x / 2 - kMark / 2 - Space(2),
                                 kCardOffset.y + kCardSize.y / 2 - kMark / 2 - Space(2)})
                           .gameObject();
    kit::Fill(mark, kit::kIdle);
    GameObject& plus = kit::Stretched("Plus", &mark).gameObject();
    kit::Label(plus, TextStyle::Title, kit::kPaper).SetText("+");
    GameObject& tick = kit::Stretched("Tick", &mark).gameObject();
    kit::Fill(tick, kit::kAccent).SetRaycastTarget(false);
    kit::Label(kit::Stretched("Glyph", &tick).gameObject(), TextStyle::Title, kit::kInk).SetText("\u2713");
    // Together with the tick's fill this leaves the mark's own background as the one graphic that
    // takes the click. Inactive children are included in the search.
    for (auto* text : mark.GetComponentsInChildren<engine::Text>(true)) text->SetRaycastTarget(false);
    page.mark = &mark.AddComponent<engine::Toggle>();
    // Ownership changes only through the mark's click forwarder, which asks before letting a card go.
    page.mark->SetInteractable(false);
    // Plus and tick both start active; the first LateUpdate hides the one that does not fit the
    // toggle.
    auto& look = mark.AddComponent<OwnedMarkLook>();
    look.mark = page.mark;
    look.off = &plus;
    look.on = &tick;

    RectTransform& setRow = kit::Box(prefix + "Set", page.object, {0.5f, 0.5f}, {kCardSize.x, kSetRow},
                                     {0, kCardOffset.y - kCardSize.y / 2 - kSetRow / 2 - Space(2)});
    // Separate from the page's group, because BuildPromoPanel is given the middle page's set row
    // on its own.
    page.setGroup = &setRow.gameObject().AddComponent<engine::CanvasGroup>();
    GameObject& icon =
        kit::Box("SetIcon", &setRow.gameObject(), {0, 0.5f}, {kSetRow, kSetRow}, {kSetRow / 2, 0})
            .gameObject();
    page.setIcon = &icon.AddComponent<engine::Image>();
    page.setIcon->SetPreserveAspect(true);
    page.setIcon->SetRaycastTarget(false);
    RectTransform& title = kit::Stretched("SetTitle", &setRow.gameObject());
    // Keeps the title clear of the icon, which takes up the first kSetRow of the row.
    title.SetOffsetMin({kSetRow + Space(2), 0});
    auto& titleText = kit::Label(title.gameObject(), TextStyle::Body, kit::kPaper);
    titleText.SetAlignment(engine::TextAnchor::MiddleLeft);
    titleText.SetRaycastTarget(false);
    page.setText = &title.gameObject().AddComponent<content::LocTMP>();
    return page;
}

}  // namespace

FullCardOverlayManager& BuildFullCardOverlay(OverlayManager& host) {
    GameObject& overlay = kit::Stretched("FullCardOverlay", &host.gameObject()).gameObject();
    auto& animator = overlay.AddComponent<engine::Animator>();
    // The animator sits on the overlay itself, where the state behaviours look for
    // FullCardUIAnimations.
    animator.SetController(ViewerController());
    auto& materials = overlay.AddComponent<LumoShaderMaterialManager>();
    materials.materials = LumoShaderMaterialManager::CardMaterials();
    auto& viewer = overlay.AddComponent<FullCardOverlayManager>();
    auto& animations = overlay.AddComponent<FullCardUIAnimations>();

    // Hides what lies behind whole and takes its presses.
    kit::Fill(kit::Stretched("Ground", &overlay).gameObject(), kGround);

    GameObject& pager = kit::Stretched("CardPager", &overlay).gameObject();
    // Invisible, but it gives the pager a surface on which a drag can start anywhere, also beside
    // the card.
    kit::Fill(pager, Color::clear());
    RectTransform& pages = kit::Stretched("CardPages", &pager);
    auto& swipe = pager.AddComponent<DragToSelect>();
    swipe.contentObj = &pages;
    // The prefix Middle also decides the name of the mark: here it is CardOwned, on the others the
    // prefix followed by Mark.
    Page middle = MakePage("Middle", pages.gameObject(), 0);
    Page previous = MakePage("Previous", pages.gameObject(), -kPageWidth);
    Page next = MakePage("Next", pages.gameObject(), kPageWidth);
    swipe.mainCanvas = middle.group;
    for (const Page* side : {&previous, &next}) {
        side->group->SetAlpha(0);
        swipe.scrollCanvases.emplace_back(side->group);
        // The side pages must not catch touches, as only the middle page's mark gets a click
        // forwarder.
        side->group->SetBlocksRaycasts(false);
    }

    auto& scroller = overlay.AddComponent<FullCardScroller>();
    // Left is the previous card and right the next in every pair below. A mixed-up pair would show
    // one card's data on another card's page.
    scroller.leftSetIcon = previous.setIcon;
    scroller.middleSetIcon = middle.setIcon;
    scroller.rightSetIcon = next.setIcon;
    scroller.leftSetText = previous.setText;
    scroller.middleSetText = middle.setText;
    scroller.rightSetText = next.setText;
    scroller.leftImage = previous.image;
    scroller.middleImage = middle.image;
    scroller.rightImage = next.image;
    scroller.leftLoadingAnim = previous.loading;
    scroller.middleLoadingAnim = middle.loading;
    scroller.rightLoadingAnim = next.loading;
    scroller.leftScanMarkButton = previous.mark;
    scroller.middleScanMarkButton = middle.mark;
    scroller.rightScanMarkButton = next.mark;
    // Only the middle card has the frame; the side pages show ownership by their marks alone.
    scroller.scannedEffect = &OwnedFrame(middle.card->gameObject());
    scroller.dragObj = &swipe;
    scroller._onSwipeAudioClip = kit::LoadBuiltInClip("click");
    scroller._onFullCardAudio = kit::LoadBuiltInClip("open");
    viewer.fullCardScroller = &scroller;
    // The same image the scroller uses in the middle; it is the one cleared when the viewer has
    // closed.
    viewer.cardImage = middle.image;
    // The header of the card is its own page's set row.
    viewer.setIcon = middle.setIcon;
    viewer.setTitle = middle.setText;
    engine::Ref<FullCardScroller> pagerTarget(&scroller);
    // The page on the left is the previous card, the one on the right the next.
    swipe.DragLeftAction.AddPersistentListener([pagerTarget] {
        if (pagerTarget) pagerTarget->SetScrollDirectionWithAudio(FullCardSlots::kPrevious);
    });
    swipe.DragRightAction.AddPersistentListener([pagerTarget] {
        if (pagerTarget) pagerTarget->SetScrollDirectionWithAudio(FullCardSlots::kNext);
    });
    // The data changes after the slide has ended, not during it, so the pages do not switch cards
    // while they move.
    swipe.TransitionComplete.AddPersistentListener([pagerTarget] {
        if (pagerTarget) pagerTarget->SetCardData();
    });

    // Zoom and pan of the middle card.
    GameObject& zoomed = middle.image->gameObject();
    auto& pan = zoomed.AddComponent<DragObj>();
    pan.dragObj = zoomed.GetComponent<RectTransform>();
    pan.resistance = Space(10);
    // Panning starts switched off, leaving a drag on the card at rest to the pager.
    pan.SetEnabled(false);
    // Uses the card's own offset, so the point lies on the middle of the card and not on the
    // middle of the screen.
    RectTransform& centre = kit::Box("CardCentre", &overlay, {0.5f, 0.5f}, {1, 1}, kCardOffset);
    auto& zoom = zoomed.AddComponent<PinchToZoom>();
    zoom.zoomObj = zoomed.GetComponent<RectTransform>();
    zoom.dragToSelect = &swipe;
    zoom.dragObj = &pan;
    zoom.fullCardUI = &animations;
    zoom.centerPoint = &centre;

    // The controls along the bottom fade while the card is zoomed.
    RectTransform& controls = kit::Stretched("CardControls", &overlay);
    controls.SetAnchorMax({1, 0});
    // Full width and a fixed height: the anchors span the bottom edge and the pivot there makes
    // the band grow upwards.
    controls.SetSizeDelta({0, kControlsHeight});
    controls.SetPivot({0.5f, 0});
    auto& controlsGroup = controls.gameObject().AddComponent<engine::CanvasGroup>();
    engine::Ref<DragToSelect> swipeRef(&swipe);
    engine::Button& back =
        GlyphButton("CardPrevious", controls.gameObject(), {0, 0.5f}, {kButton, 0}, "\u2039", kit::kIdle);
    back.onClick.AddPersistentListener([swipeRef] {
        // 1 goes back and -1 goes forward, the opposite of the signs in the page offsets: the
        // previous page stands at -kPageWidth and has to move right to reach the middle.
        if (swipeRef) swipeRef->ScrollButtonPress(1);
    });
    engine::Button& forward =
        GlyphButton("CardNext", controls.gameObject(), {1, 0.5f}, {-kButton, 0}, "\u203a", kit::kIdle);
    forward.onClick.AddPersistentListener([swipeRef] {
        if (swipeRef) swipeRef->ScrollButtonPress(-1);
    });
    swipe.selectionArrows = {&back, &forward};
    swipe.arrowFullColor = kit::kPaper;
    // The same colour with alpha 0, so that a fade between the two changes only the opacity and
    // not the hue.
    swipe.arrowClearColor = {kit::kPaper.r, kit::kPaper.g, kit::kPaper.b, 0};

    TarvishFullCard& promo =
        BuildPromoPanel(overlay, {"", kControlsHeight, Space(12), kPageWidth}, viewer, middle.setGroup);
    scroller.tarvishUI = &promo;
    engine::Ref<TarvishFullCard> promoRef(&promo);
    // The promo art gets the middle image as it is at the time of the press, so it follows the
    // card being shown.
    engine::Ref<engine::RawImage> middleImage(middle.image);
    engine::Button& promoButton = TextButton("PromoArt", controls.gameObject(), {0.5f, 0.5f},
                                             {Space(36), kButton}, {}, "ui_full_card_promo");
    engine::Ref<FullCardOverlayManager> viewerRef(&viewer);
    promoButton.onClick.AddPersistentListener([viewerRef, promoRef, middleImage] {
        // The viewer is the host of the routine, so the press needs both the viewer and the panel
        // to be alive.
        if (viewerRef && promoRef) viewerRef->StartRoutine(OpenPromoArt(promoRef, middleImage));
    });

    // Close, and in its place while zoomed the button that brings the card back to rest.
    RectTransform& top = kit::Stretched("CardTop", &overlay);
    top.SetAnchorMin({0, 1});
    // Mirrors the controls band: it spans the top edge and hangs down by Space(12).
    top.SetSizeDelta({0, Space(12)});
    top.SetPivot({0.5f, 1});
    auto& topGroup = top.gameObject().AddComponent<engine::CanvasGroup>();
    engine::Button& close =
        GlyphButton("CardClose", top.gameObject(), {0, 0.5f}, {kButton, 0}, "\u00d7", kit::kIdle);
    auto& closeActions = close.gameObject().AddComponent<FullCardCloseButtonActions>();
    closeActions._onCloseAudioClip = kit::LoadBuiltInClip("close");
    engine::Ref<FullCardCloseButtonActions> closeRef(&closeActions);
    close.onClick.AddPersistentListener([closeRef] {
        if (closeRef) closeRef->CloseOverlay();
    });
    // Takes the same place as the close button, so only one of the two may be active at a time.
    engine::Button& resize =
        GlyphButton("CardResize", top.gameObject(), {0, 0.5f}, {kButton, 0}, "\u2922", kit::kIdle);
    engine::Ref<PinchToZoom> zoomRef(&zoom);
    resize.onClick.AddPersistentListener([zoomRef] {
        if (zoomRef) zoomRef->ReturnToDefault();
    });
    // The card starts at rest, where close is the button to show; the animations receive both
    // buttons.
    resize.gameObject().SetActive(false);

    animations.cardImg = middle.image;
    animations.middleCard = middle.frame;
    // Both bands fade as one, which is why each has a group of its own.
    animations.fadeObjs = {&controlsGroup, &topGroup};
    animations.closeBtn = &close;
    animations.resizeBtn = &resize;

    // The owned mark: owning happens at once; letting a card go is asked first.
    auto& unscan = overlay.AddComponent<UnscanConfirmButtonActions>();
    unscan.scroller = &scroller;
    engine::Ref<UnscanConfirmButtonActions> unscanRef(&unscan);
    engine::Ref<engine::Toggle> markRef(middle.mark);
    // Placed on the mark's own object, since that is where the click lands. The toggle is not
    // interactable, so the listener below has to set its state by hand.
    auto& trigger = middle.mark->gameObject().AddComponent<ScanMarkButtonTrigger>();
    trigger.toggleAction.AddPersistentListener([pagerTarget, markRef, unscanRef] {
        if (!pagerTarget || !markRef) return;
        if (!markRef->isOn()) {
            // The mark turns at once and without an event, and the scroller is then told to record
            // the change.
            markRef->SetIsOnWithoutNotify(true);
            pagerTarget->ToggleCurrentCardScan();
            return;
        }
        OverlayManager* overlays = OverlayManager::instance();
        if (!overlays) return;
        // The mark stays on while the question is open. That is why the no button needs no action:
        // nothing has changed yet.
        overlays->OpenDialog({kUnownKey}, {ButtonInfo{"ui_yes",
                                                      [markRef, unscanRef] {
                                                          // The answer may come much later than the press, so
                                                          // both targets are tested again.
                                                          if (!markRef || !unscanRef) return;
                                                          // The reverse of owning, in the same order: first
                                                          // the look of the mark, then the stored state.
                                                          markRef->SetIsOnWithoutNotify(false);
                                                          unscanRef->UnscanCard();
                                                      }},
                                           ButtonInfo{"ui_no"}});
    });

    // Hides the children and not the overlay, whose animator has to stay active to react to Open.
    kit::ShowChildren(overlay, false);
    // Grows the list only if it is too short, for example from 0 to 1 entries, so overlays already
    // entered behind this one are kept.
    if (host.overlay.size() <= static_cast<std::size_t>(FullCardOverlayManager::kOverlayIndex))
        host.overlay.resize(FullCardOverlayManager::kOverlayIndex + 1);
    // The position is fixed because OpenCard opens the viewer by kOverlayIndex.
    host.overlay[FullCardOverlayManager::kOverlayIndex] = &animator;
    return viewer;
}

}  // namespace ui::cardview
