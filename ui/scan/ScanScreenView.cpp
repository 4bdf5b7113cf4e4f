// SPDX-License-Identifier: MIT
#include "ui/scan/ScanScreenView.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIObjects.h"
#include "scanner/ImageDetectionPipeline.h"
#include "ui/browse/GoalProgressBar.h"
#include "ui/cardview/PromoPanelView.h"
#include "ui/cardview/UnlockedArtBar.h"
#include "ui/kit/AnimatorControllers.h"
#include "ui/kit/BuiltInClips.h"
#include "ui/kit/OverlayAnimations.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SFXManager.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/scan/CardScanAnimation.h"
#include "ui/scan/CheckCameraPermissions.h"
#include "ui/scan/CreateDialogBox.h"
#include "ui/scan/PinchToZoomScanCard.h"
#include "ui/scan/ScanCardOverlayAltUI.h"
#include "ui/scan/ScanHashTable.h"
#include "ui/scan/ScanTipPictures.h"
#include "ui/scan/ScanTipsManager.h"
#include "ui/scan/ScanToggleButtonActions.h"
#include "ui/scan/ScannedCardManager.h"
#include "ui/scan/WebCamTextureDisplay.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/DragObj.h"
#include "ui/widgets/DragToSelect.h"
#include "ui/widgets/SetAnimationBool.h"
#include "ui/widgets/TogglePress.h"

namespace ui::scan {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using kit::Space;
using kit::TextStyle;

// Builds the scan tab, the result overlay and three templates in code and wires their parts
// together. BuildScanScreen makes the visible parts of the tab first, then the pipeline and its
// callbacks, then the toggle, tips and permission components that need both, and last the overlay
// on the host's canvas. The helpers return references or small structs of pointers into the object
// tree; listeners hold an engine::Ref and test it, since an object may be gone when they run.
// Heights given with kit::Space recur in several sums, so a changed height has to be followed
// through them.
constexpr float kWidth = 1080;
// The card's own shape, 63:88.
constexpr Vector2 kCardSize{Space(30), Space(30) * 88 / 63};
// The same 63:88 shape as the scanned card, which makes the height about 1.4 times the width.
constexpr Vector2 kAltCardSize{Space(13), Space(13) * 88 / 63};
constexpr float kGoalHeight = Space(8);
constexpr float kButtonHeight = Space(8);
// The width of a band across the result sheet, inside the sheet's and its own margins.
constexpr float kSheetBandWidth = kit::kReferenceSize.x - 4 * Space(2);
constexpr Color kPanel{0.17f, 0.18f, 0.24f, 0.97f};
constexpr Color kDim{0.96f, 0.95f, 0.92f, 0.35f};

using kit::BottomBand;
using kit::TopBand;

// Makes a filled button with a localised label. The label takes no raycasts, so a press on the
// words lands on the button's own image.
engine::Button& TextButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                           Vector2 offset, const std::string& key, Color fill, Color ink) {
    GameObject& object = kit::Box(name, parent, anchor, size, offset).gameObject();
    kit::Fill(object, fill);
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<ButtonPress>();
    GameObject& label = kit::Stretched("Label", &object).gameObject();
    kit::LocLabel(label, TextStyle::Body, ink, key);
    label.GetComponent<engine::Text>()->SetRaycastTarget(false);
    return button;
}

// Paints its object's image in one colour as its state is entered.
template <bool kLit>
class Tint : public engine::StateMachineBehaviour {
  public:
    // Paints the images of the children as well, inactive ones included. The scan frame depends on
    // this: it has no image of its own, just the eight arms below it.
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        GameObject& object = animator.gameObject();
        for (auto* image : object.GetComponentsInChildren<engine::Image>(true))
            image->SetColor(kLit ? kit::kAccent : kDim);
    }
};

// The scanning effect's frame lights while scanning; the hint lights while it calls for attention.
std::shared_ptr<const engine::AnimatorController> LitController(const std::string& name,
                                                                const std::string& flag) {
    // Idle paints the dim colour and Lit the accent colour. The flag's name has to match the one
    // set at run time, such as Active for the hint in BuildScanScreen.
    return kit::TwoStateController<Tint<false>, Tint<true>>(name, flag, "Idle", "Lit");
}

// The overlay's reveal: shown once open, the card comes in when its picture has loaded, and at the end
// the checkmark and the goals show; "SkipForward" jumps to the end.
class Revealed : public engine::StateMachineBehaviour {
  public:
    // The manager is looked up on the animator's own object; on an object without one nothing is
    // called.
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        if (auto* manager = animator.GetComponent<ScannedCardManager>()) manager->OnRevealed();
    }
};

std::shared_ptr<const engine::AnimatorController> ResultController() {
    static const auto controller = [] {
        using Mode = engine::AnimatorConditionMode;
        auto c = std::make_shared<engine::AnimatorController>("ScanResult");
        c->AddBool("Open").AddInt("GoalNum").AddTrigger("Loaded").AddTrigger("SkipForward");
        c->AddState("Closed", 0.1f)
            .AddBehaviour<kit::ShowOverlayChildren<false>>()
            .AddTransition("Opening")
            .When(Mode::If, "Open");
        // Open has to stay true for the whole run: Opening, Reveal and Shown each lead back to
        // Closed when it is false.
        auto& opening = c->AddState("Opening", 0.2f);
        opening.AddBehaviour<kit::ShowOverlayChildren<true>>();
        // The overlay waits in this state until Loaded is set, however long the picture takes.
        opening.AddTransition("Reveal").When(Mode::If, "Loaded");
        opening.AddTransition("Closed").When(Mode::IfNot, "Open");
        auto& reveal = c->AddState("Reveal", 0.6f);
        // There are two ways on to Shown: at the end of this state's own length, or earlier when
        // SkipForward is set. Both enter the same state, so OnRevealed is called either way.
        reveal.AddTransition("Shown").ExitTime(1);
        reveal.AddTransition("Shown").When(Mode::If, "SkipForward");
        reveal.AddTransition("Closed").When(Mode::IfNot, "Open");
        auto& shown = c->AddState("Shown", 0.2f);
        shown.AddBehaviour<Revealed>();
        shown.AddTransition("Closed").When(Mode::IfNot, "Open");
        return c;
    }();
    return controller;
}

// --- the scan tab

struct Camera {
    GameObject* view = nullptr;
    GameObject* picture = nullptr;
    WebCamTextureDisplay* display = nullptr;
};

// Builds the black background with the camera picture inside. The mask cuts off what reaches past
// the background, because a picture fitted to cover its parent can stick out on one side.
Camera CameraPicture(GameObject& screen) {
    Camera camera;
    RectTransform& view = kit::Stretched("CameraView", &screen);
    kit::Fill(view.gameObject(), Color::black()).SetRaycastTarget(false);
    view.gameObject().AddComponent<engine::RectMask2D>();
    // The size is a starting value: the pipeline's setViewportTexture callback calls EnvelopParent
    // whenever it hands over a texture.
    GameObject& picture =
        kit::Box("CameraPicture", &view.gameObject(), {0.5f, 0.5f}, {kWidth, 1400}).gameObject();
    auto& raw = picture.AddComponent<engine::RawImage>();
    raw.SetRaycastTarget(false);
    camera.display = &view.gameObject().AddComponent<WebCamTextureDisplay>();
    camera.display->display = &raw;
    picture.SetActive(false);
    camera.view = &view.gameObject();
    camera.picture = &picture;
    return camera;
}

// Four corner marks around where the card is held, lit while scanning.
engine::Animator& ScanFrame(GameObject& screen) {
    // Larger than the card shape by Space(8) in both directions, half of it on either side, so the
    // marks stand clear of a card held in the middle.
    const Vector2 size{kCardSize.x + Space(8), kCardSize.y + Space(8)};
    GameObject& frame = kit::Box("ScanFrame", &screen, {0.5f, 0.5f}, size, {0, Space(4)}).gameObject();
    constexpr float kArm = Space(6), kThick = Space(1) / 2;
    for (const auto& [name, anchor] :
         {std::pair{"TopLeft", Vector2{0, 1}}, std::pair{"TopRight", Vector2{1, 1}},
          std::pair{"BottomLeft", Vector2{0, 0}}, std::pair{"BottomRight", Vector2{1, 0}}}) {
        // The signs point from the corner to the inside: the top right anchor {1, 1} gives -1 for
        // both, so its arms run left and down. The offsets are half of an arm's length or
        // thickness because they place its centre.
        const float sx = anchor.x == 0 ? 1.f : -1.f, sy = anchor.y == 0 ? 1.f : -1.f;
        // Made in the dim colour that the Idle state also paints, so nothing changes visibly when
        // the animator starts.
        kit::Fill(kit::Box(std::string(name) + "Across", &frame, anchor, {kArm, kThick},
                           {sx * kArm / 2, sy * kThick / 2})
                      .gameObject(),
                  kDim)
            .SetRaycastTarget(false);
        kit::Fill(kit::Box(std::string(name) + "Down", &frame, anchor, {kThick, kArm},
                           {sx * kThick / 2, sy * kArm / 2})
                      .gameObject(),
                  kDim)
            .SetRaycastTarget(false);
    }
    auto& animator = frame.AddComponent<engine::Animator>();
    animator.SetController(LitController("ScanEffect", "Activate"));
    return animator;
}

struct Controls {
    GameObject* root = nullptr;
    engine::Toggle* toggle = nullptr;
    content::LocTMP* toggleText = nullptr;
    engine::Button* hint = nullptr;
    engine::Animator* hintAnimator = nullptr;
};

// Builds the toggle and, to its right, the hint. Their effect on scanning is not set here:
// BuildScanScreen adds those listeners once the pipeline exists.
Controls ScanControls(GameObject& screen) {
    Controls controls;
    RectTransform& bar = BottomBand("ScanControls", &screen, Space(3), Space(10), Space(2));
    controls.root = &bar.gameObject();
    // In steps of Space, the toggle reaches from -22 to 14 around the band's centre and the hint
    // from 15.5 to 24.5, which leaves a gap of 1.5.
    GameObject& toggle =
        kit::Box("ScanToggle", controls.root, {0.5f, 0.5f}, {Space(36), Space(9)}, {-Space(4), 0})
            .gameObject();
    kit::Fill(toggle, kit::kAccent);
    controls.toggle = &toggle.AddComponent<engine::Toggle>();
    auto& press = toggle.AddComponent<TogglePress>();
    press._onToggleTrueAudioClip = kit::LoadBuiltInClip("click");
    press._onToggleFalseAudioClip = kit::LoadBuiltInClip("click");
    controls.toggleText = &kit::LocLabel(kit::Stretched("Label", &toggle).gameObject(), TextStyle::Body,
                                         kit::kInk, "ui_scan_paused");
    GameObject& hint =
        kit::Box("ScanHint", controls.root, {0.5f, 0.5f}, {Space(9), Space(9)}, {Space(20), 0}).gameObject();
    kit::Fill(hint, kDim);
    kit::Label(kit::Stretched("Glyph", &hint).gameObject(), TextStyle::Title, kit::kInk).SetText("?");
    controls.hint = &hint.AddComponent<engine::Button>();
    hint.AddComponent<ButtonPress>();
    controls.hintAnimator = &hint.AddComponent<engine::Animator>();
    controls.hintAnimator->SetController(LitController("ScanHint", "Active"));
    return controls;
}

// Above the picture: what to do, on a band that keeps it readable over any camera picture.
void Instructions(GameObject& screen) {
    RectTransform& band = TopBand("ScanInstructions", &screen, Space(2), Space(8), Space(2));
    kit::Fill(band.gameObject(), kit::kScrim).SetRaycastTarget(false);
    GameObject& text = kit::Stretched("Text", &band.gameObject()).gameObject();
    kit::LocLabel(text, TextStyle::Body, kit::kPaper, "ui_scan_instructions");
    text.GetComponent<engine::Text>()->SetRaycastTarget(false);
}

// Returns the body text and hands back the hidden panel through message. CheckCameraPermissions
// gets both, so the panel stays hidden until that component shows it.
content::LocTMP& NoCamera(GameObject& screen, GameObject*& message) {
    GameObject& panel =
        kit::Box("NoCameraMessage", &screen, {0.5f, 0.5f}, {Space(60), Space(40)}).gameObject();
    kit::Fill(panel, kit::kPaper);
    kit::LocLabel(kit::Box("Title", &panel, {0.5f, 1}, {Space(56), Space(8)}, {0, -Space(6)}).gameObject(),
                  TextStyle::Heading, kit::kInk, "ui_scan_no_camera");
    auto& text = kit::LocLabel(
        kit::Box("Text", &panel, {0.5f, 0.5f}, {Space(54), Space(26)}, {0, -Space(3)}).gameObject(),
        TextStyle::Body, kit::kInk, "");
    panel.SetActive(false);
    message = &panel;
    return text;
}

// --- the result overlay

GoalProgressBar& ResultGoalBar(GameObject& parent, int index) {
    RectTransform& rect = TopBand("ResultGoal" + std::to_string(index + 1), &parent,
                                  static_cast<float>(index) * (kGoalHeight + Space(1)), kGoalHeight);
    GameObject& object = rect.gameObject();
    kit::Fill(object, kit::kPaper).SetRaycastTarget(false);
    // Starts transparent rather than inactive, so the bar can be filled in before it is seen.
    object.AddComponent<engine::CanvasGroup>().SetAlpha(0);
    auto& bar = object.AddComponent<GoalProgressBar>();
    bar.incompleteGoalColor = kit::kAccent;
    RectTransform& track = BottomBand("Track", &object, Space(1), Space(1), Space(2));
    kit::Fill(track.gameObject(), kit::kIdle).SetRaycastTarget(false);
    auto& fill = kit::Fill(kit::Stretched("Fill", &track.gameObject()).gameObject(), kit::kAccent);
    // With this type the fill amount, from 0 to 1, decides how much of the track is covered; a
    // plain image would ignore it.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    bar.fillbar = &fill;
    auto& icon = kit::Box("Icon", &object, {0, 0.5f}, {Space(5), Space(5)}, {Space(4), Space(1) / 2})
                     .gameObject()
                     .AddComponent<engine::Image>();
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    bar.goalIcon = &icon;
    RectTransform& name = kit::Stretched("Name", &object);
    // Starts to the right of the icon, which ends at 6.5 steps, and leaves the lowest Space(2) to
    // the track.
    name.SetOffsetMin({Space(8), Space(2)});
    // The figures are 10 steps wide around a centre 7 steps from the right edge, so they begin 12
    // steps from it, where the name ends.
    name.SetOffsetMax({-Space(12), 0});
    auto& nameText = kit::Label(name.gameObject(), TextStyle::Body, kit::kInk);
    nameText.SetAlignment(engine::TextAnchor::MiddleLeft);
    nameText.SetRaycastTarget(false);
    bar.goalText = &name.gameObject().AddComponent<content::LocTMP>();
    auto& figures = kit::Label(
        kit::Box("Progress", &object, {1, 0.5f}, {Space(10), Space(5)}, {-Space(6) - Space(1), Space(1) / 2})
            .gameObject(),
        TextStyle::Heading, kit::kInk);
    figures.SetAlignment(engine::TextAnchor::MiddleRight);
    figures.SetRaycastTarget(false);
    bar.progressText = &figures;
    bar.goalTotal_TextSize = kit::FontSize(TextStyle::Caption);
    return bar;
}

struct Result {
    ScannedCardManager* manager = nullptr;
    ScanCardOverlayAltUI* alternatives = nullptr;
};

// Builds the overlay on the host's canvas, not in the scan tab, and connects the manager, the
// animation, the alternatives and the zoom. Children built later lie above earlier ones, so the
// order of the blocks matters. host.SSCCanvas must be set.
Result ResultOverlay(OverlayManager& host, scanner::ImageDetectionPipeline& pipeline) {
    GameObject& root = kit::Stretched("ScanResult", &host.SSCCanvas->gameObject()).gameObject();
    kit::Fill(kit::Stretched("ResultScrim", &root).gameObject(), kit::kDeepScrim);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(ResultController());
    auto& manager = root.AddComponent<ScannedCardManager>();
    auto& animation = root.AddComponent<CardScanAnimation>();
    manager.scanner = &pipeline;

    // The sheet whose height the alternatives change; everything below the card hangs from its foot.
    RectTransform& sheet = TopBand("ResultSheet", &root, Space(4), 0, Space(2));
    kit::Fill(sheet.gameObject(), kPanel);
    // The sheet is made with no height. ScanCardOverlayAltUI sets one through the animation when
    // it is enabled and changes it as the alternatives open and close.
    animation.target_obj = &sheet;
    GameObject& body = sheet.gameObject();
    auto& alt = body.AddComponent<ScanCardOverlayAltUI>();
    // The sheet's three heights, each the sum of what stands in it. Counted in steps of Space,
    // with the card about 41.9 high, the goals give 2 + 7 + 41.9 + 2 + 27 + 18 = 97.9, the
    // alternatives about 91.1 and neither of them 70.9. The last 18 is the foot's 16 and its
    // margin of 2.
    alt.initPosY = Space(2) + Space(7) + kCardSize.y + Space(2) + 3 * (kGoalHeight + Space(1)) + Space(18);
    alt.goalsOpenPosY = Space(2) + Space(7) + kCardSize.y + Space(2) + kAltCardSize.y + Space(2) + Space(18);
    alt.goalsClosedPosY = Space(2) + Space(7) + kCardSize.y + Space(2) + Space(18);
    alt.scManager = &manager;
    alt.scanAnimation = &animation;
    manager.altOptions = &alt;

    // Indexed by the animation's group numbers; slots that are not assigned below stay empty.
    std::vector<engine::Ref<engine::CanvasGroup>> groups(8);
    RectTransform& setInfo = TopBand("SetInfo", &body, Space(2), Space(7), Space(2));
    groups[CardScanAnimation::kSetInfoGroup] = &setInfo.gameObject().AddComponent<engine::CanvasGroup>();
    auto& icon = kit::Box("SetIcon", &setInfo.gameObject(), {0, 0.5f}, {Space(6), Space(6)}, {Space(3), 0})
                     .gameObject()
                     .AddComponent<engine::Image>();
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    manager.setIcon = &icon;
    RectTransform& setName = kit::Stretched("SetName", &setInfo.gameObject());
    setName.SetOffsetMin({Space(7), 0});
    kit::Label(setName.gameObject(), TextStyle::Heading, kit::kPaper)
        .SetAlignment(engine::TextAnchor::MiddleLeft);
    manager.setNameDisplay = &setName.gameObject().AddComponent<content::LocTMP>();

    // The card: zoomed with two fingers, panned once zoomed.
    GameObject& cardArea =
        kit::Box("CardArea", &body, {0.5f, 1}, kCardSize, {0, -Space(2) - Space(7) - kCardSize.y / 2})
            .gameObject();
    // A transparent image, so that the area can take touches although nothing is drawn.
    kit::Fill(cardArea, Color::clear());
    // The zoom component sits on the fixed area and moves the card inside it, so the area stays
    // put as the place the card is centred on.
    auto& pinch = cardArea.AddComponent<PinchToZoomScanCard>();
    GameObject& card = kit::Stretched("ScannedCard", &cardArea).gameObject();
    auto& cardImage = card.AddComponent<engine::RawImage>();
    cardImage.SetRaycastTarget(false);
    auto& fitter = card.AddComponent<engine::AspectRatioFitter>();
    fitter.SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(63.f / 88.f);
    manager.cardImage = &cardImage;
    auto& drag = card.AddComponent<DragObj>();
    drag.dragObj = card.GetComponent<RectTransform>();
    // Off until the zoom allows panning; PinchToZoomScanCard switches it according to the scale.
    drag.SetEnabled(false);
    pinch.zoomObj = card.GetComponent<RectTransform>();
    pinch.aspFitter = &fitter;
    pinch.dragObj = &drag;
    pinch.scanCardUI = &animation;
    pinch.centerPoint = cardArea.GetComponent<RectTransform>();
    RectTransform& target = kit::Stretched("CardTouch", &cardArea);
    kit::Fill(target.gameObject(), Color::clear());
    // Touches are taken by this separate surface, as the picture itself takes none. After a pinch
    // it is moved under the card if that stays zoomed, and under the area otherwise.
    pinch.raycastTarget = &target;
    animation.pinchZoom = &pinch;
    GameObject& particles =
        kit::Box("ScanParticles", &cardArea, {1, 1}, {Space(5), Space(5)}, {-Space(3), -Space(3)})
            .gameObject();
    kit::Label(particles, TextStyle::Title, kit::kAccent).SetText("\u2726");
    particles.SetActive(false);
    manager.scanParticles = &particles;

    // The owned checkmark beside the card.
    GameObject& owned = kit::Box("ScanOwned", &body, {1, 1}, {Space(7), Space(7)},
                                 {-Space(5), -Space(2) - Space(7) - Space(4)})
                            .gameObject();
    kit::Fill(owned, kit::kIdle);
    auto& ownedToggle = owned.AddComponent<engine::Toggle>();
    auto& tick = kit::Label(kit::Stretched("Tick", &owned).gameObject(), TextStyle::Title, kit::kAccent);
    tick.SetText("\u2713");
    ownedToggle.SetGraphic(&tick);
    manager.scannedButton = &ownedToggle;
    engine::Ref<ScannedCardManager> managerRef(&manager);
    ownedToggle.onValueChanged.AddPersistentListener([managerRef](bool) {
        if (managerRef) managerRef->ToggleScanButton();
    });

    // Below the card: the goals, or the runner-ups in their place.
    const float below = Space(2) + Space(7) + kCardSize.y + Space(2);
    // Goals and alternatives start at the same depth and take turns there. The band is three bars
    // high, a count written out here and in initPosY, so both have to follow if kMaxGoals changes.
    RectTransform& goals = TopBand("ResultGoals", &body, below, 3 * (kGoalHeight + Space(1)), Space(2));
    groups[1] = &goals.gameObject().AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < ScannedCardManager::kMaxGoals; ++i)
        manager.goalsUI.emplace_back(&ResultGoalBar(goals.gameObject(), i));
    RectTransform& alternatives = TopBand("AltCards", &body, below, kAltCardSize.y, Space(2));
    auto& altGroup = alternatives.gameObject().AddComponent<engine::CanvasGroup>();
    // ShowAltUI undoes both this and the inactive state set further down; HideAltUI restores them.
    altGroup.SetAlpha(0);
    // More runner-ups than the sheet is wide scroll sideways from the first; fewer stand in the middle of
    // a row as wide as the band.
    alternatives.gameObject().AddComponent<engine::RectMask2D>();
    kit::Fill(alternatives.gameObject(), Color::clear());  // drags between the cards scroll too
    RectTransform& altRow = engine::CreateUIObject("AltCardRow", &alternatives.gameObject());
    // Anchored to the band's left edge, with the pivot there too, so that the row grows to the
    // right and the first card stays in view.
    altRow.SetAnchorMin({0, 0});
    altRow.SetAnchorMax({0, 1});
    altRow.SetPivot({0, 0.5f});
    altRow.SetSizeDelta({0, 0});
    kit::CentredRow(altRow.gameObject(), Space(2));
    // The fitter takes the larger of this minimum and the width of the cards. Three cards with two
    // gaps need 3 * 13 + 2 * 2 = 43 steps of Space; where the band is wider, the row keeps the
    // band's width.
    altRow.gameObject().AddComponent<engine::LayoutElement>().SetMinWidth(kSheetBandWidth);
    altRow.gameObject().AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& altScroll = alternatives.gameObject().AddComponent<engine::ScrollRect>();
    altScroll.SetContent(&altRow);
    altScroll.SetVertical(false);
    altScroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    alternatives.gameObject().SetActive(false);
    alt.altCardUI = &altGroup;
    alt.altCardContent = &altRow.gameObject();
    // Held by its key, so ShowAltUI can make the cards once RegisterScanScreenTemplates has run.
    alt.altCardPrefab = engine::Template{kAltCardTemplate};

    // The foot: the question or invitation, and the buttons.
    RectTransform& foot = BottomBand("ResultFoot", &body, Space(2), Space(16), Space(2));
    // The foot's 16 steps hold this bar of 6 at the top, the buttons of 8 at the bottom and 2
    // between them.
    RectTransform& message = TopBand("MessageBar", &foot.gameObject(), 0, Space(6));
    groups[CardScanAnimation::kMessageBarGroup] = &message.gameObject().AddComponent<engine::CanvasGroup>();
    GameObject& messageText = kit::Stretched("MessageText", &message.gameObject()).gameObject();
    kit::Label(messageText, TextStyle::Body, kit::kPaper);
    alt.msgTxtObj = &messageText.AddComponent<content::LocTMP>();
    const Vector2 buttonSize{Space(28), kButtonHeight};
    // A row, so that the one button left once the alternatives open stands in the middle.
    RectTransform& row = BottomBand("ResultButtons", &foot.gameObject(), 0, kButtonHeight);
    kit::CentredRow(row.gameObject(), Space(2));
    // Gets no listener here: ScanCardOverlayAltUI sets the action when it is enabled and replaces
    // it when the alternatives open.
    engine::Button& cancel = TextButton("ScanAlternatives", &row.gameObject(), {0.5f, 0.5f}, buttonSize, {},
                                        "ui_scan_not_this", kit::kIdle, kit::kPaper);
    // ResetBottomUI hides this button when the alternatives open; the other one stays to close the
    // window.
    engine::Button& confirm = TextButton("ScanResultClose", &row.gameObject(), {0.5f, 0.5f}, buttonSize, {},
                                         "ui_scan_yes", kit::kAccent, kit::kInk);
    confirm.onClick.AddPersistentListener([managerRef] {
        if (managerRef) managerRef->CloseCardScanWindow();
    });
    alt.btnCancel = &cancel;
    alt.btnConfirm = &confirm;
    // In the buttons' place while the card is zoomed.
    engine::Button& resize = TextButton("ScanResize", &row.gameObject(), {0.5f, 0.5f}, buttonSize, {},
                                        "ui_scan_resize", kit::kAccent, kit::kInk);
    resize.gameObject().SetActive(false);
    engine::Ref<PinchToZoomScanCard> pinchRef(&pinch);
    // ReturnToDefault refuses while a pinch, a pan transition or an animation runs, so a press at
    // that time has no effect.
    resize.onClick.AddPersistentListener([pinchRef] {
        if (pinchRef) pinchRef->ReturnToDefault();
    });
    animation.resizeButton = &resize;

    // The promotional art: opened from beside the card, over the sheet but for its buttons (the panel
    // built after the button, so that it lies on top of it).
    engine::Button& promoButton = TextButton("ScanPromoArt", &body, {0, 1}, {Space(13), Space(7)},
                                             {Space(8), -Space(2) - Space(7) - Space(4)},
                                             "ui_full_card_promo", kit::kIdle, kit::kPaper);
    GameObject& promoHolder = kit::Stretched("ScanPromo", &body).gameObject();
    animation.tarvishUI = &promoHolder.AddComponent<engine::CanvasGroup>();
    TarvishFullCard& promo = cardview::BuildPromoPanel(
        promoHolder, {"Scan", Space(19), Space(2), kSheetBandWidth}, manager, nullptr);
    manager.tarvishUI = &promo;
    engine::Ref<CardScanAnimation> animationRef(&animation);
    engine::Ref<TarvishFullCard> promoRef(&promo);
    engine::Ref<engine::RawImage> cardRef(&cardImage);
    // Opening needs the manager and the panel; without the animation the fade is left out and the
    // art still opens. The routine is started on the manager, so it does not depend on this
    // button.
    promoButton.onClick.AddPersistentListener([managerRef, animationRef, promoRef, cardRef] {
        if (!managerRef || !promoRef) return;
        if (animationRef) animationRef->FadeInTarvishUI(0);
        managerRef->StartRoutine(cardview::OpenPromoArt(promoRef, cardRef));
    });
    // The resize button is left out of this list and held in resizeButton, because it takes the
    // place of the other foot buttons while the card is zoomed.
    animation.buttons = {&cancel, &confirm, &promoButton};
    animation.canvasGroups = groups;
    GameObject& unlockBar =
        kit::Box("UnlockBar", &body, {0.5f, 1}, {Space(40), Space(6)}, {0, -Space(5)}).gameObject();
    kit::Fill(unlockBar, kit::kAccent);
    unlockBar.SetActive(false);
    animation.unlockBar = &unlockBar;
    return {&manager, &alt};
}

// --- the templates

void BuildTipsDialog(GameObject& root) {
    kit::Stretch(engine::EnsureRectTransform(root));
    kit::Fill(root, kit::kScrim);
    root.AddComponent<engine::Animator>().SetController(kit::DialogController());
    auto& close = root.AddComponent<SetAnimationBool>();
    close.boolName = "Open";
    GameObject& panel = kit::Box("TipsPanel", &root, {0.5f, 0.5f}, {Space(60), Space(96)}).gameObject();
    kit::Fill(panel, kit::kPaper);
    auto& tips = panel.AddComponent<ScanTipsManager>();
    tips.closeDialogBool = &close;

    // The pages: the current one, and its neighbours showing through while swiped.
    GameObject& pager =
        kit::Box("TipPager", &panel, {0.5f, 1}, {Space(60), Space(50)}, {0, -Space(27)}).gameObject();
    kit::Fill(pager, Color::clear());
    pager.AddComponent<engine::RectMask2D>();
    auto& drag = pager.AddComponent<DragToSelect>();
    RectTransform& pages = kit::Stretched("TipPages", &pager);
    drag.contentObj = &pages;
    drag.mainCanvas =
        &kit::Stretched("TipPage", &pages.gameObject()).gameObject().AddComponent<engine::CanvasGroup>();
    // The neighbours stand exactly one page width, Space(60), from the middle page, so at rest the
    // pager's mask hides them and a swipe brings one in edge to edge.
    for (const auto& [name, x] : {std::pair{"TipPrevious", -Space(60)}, std::pair{"TipNext", Space(60)}}) {
        GameObject& page =
            kit::Box(name, &pages.gameObject(), {0.5f, 0.5f}, {Space(60), Space(50)}, {x, 0}).gameObject();
        drag.scrollCanvases.emplace_back(&page.AddComponent<engine::CanvasGroup>());
    }
    drag._onSwipeSFX = kit::LoadBuiltInClip("click");
    tips.draghandler = &drag;
    auto& pictures = panel.AddComponent<ScanTipPictures>();
    // The pictures lie on top of each other on the middle page, and both lists get them in the
    // same order, so an index means the same tip in each.
    for (int i = 0; i < kTipCount; ++i) {
        GameObject& picture = kit::Box("TipPicture" + std::to_string(i + 1), &drag.mainCanvas->gameObject(),
                                       {0.5f, 0.5f}, {Space(56), Space(46)})
                                  .gameObject();
        auto& image = picture.AddComponent<engine::Image>();
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        pictures.pictures.emplace_back(&image);
        tips.tipDiagrams.emplace_back(&picture);
    }
    engine::Ref<ScanTipsManager> tipsRef(&tips);
    // The page on the right comes in: the next tip; the one on the left: the previous.
    drag.DragRightAction.AddPersistentListener([tipsRef] {
        if (tipsRef) tipsRef->AdvanceSequence(1);
    });
    drag.DragLeftAction.AddPersistentListener([tipsRef] {
        if (tipsRef) tipsRef->AdvanceSequence(-1);
    });
    drag.TransitionComplete.AddPersistentListener([tipsRef] {
        if (tipsRef) tipsRef->UpdateTipDisplay();
    });

    // From the panel's top, in steps of Space, the pager takes 2 to 52, this title 53.5 to 60.5
    // and the text 61 to 79; the dots begin at 80 of the panel's 96. A taller part has to push the
    // later ones down.
    GameObject& title =
        kit::Box("TipTitle", &panel, {0.5f, 1}, {Space(56), Space(7)}, {0, -Space(57)}).gameObject();
    kit::Label(title, TextStyle::Heading, kit::kInk);
    tips.mainTxtObj = &title.AddComponent<content::LocTMP>();
    GameObject& text =
        kit::Box("TipText", &panel, {0.5f, 1}, {Space(54), Space(18)}, {0, -Space(70)}).gameObject();
    kit::Label(text, TextStyle::Body, kit::kInk);
    tips.bodyTxtObj = &text.AddComponent<content::LocTMP>();
    RectTransform& dots = BottomBand("TipDots", &panel, Space(13), Space(3));
    kit::CentredRow(dots.gameObject(), Space(2));
    tips.dotLayout = &dots.gameObject();
    // The dots can be made from this template into the row above, so their number need not be
    // known here.
    tips.dotObj = engine::Template{kScanTipDotTemplate};
    engine::Button& next = TextButton("TipsNext", &panel, {0.5f, 0}, {Space(30), kButtonHeight},
                                      {0, Space(3) + kButtonHeight / 2}, "ui_next", kit::kInk, kit::kPaper);
    tips.m_button = &next;
    tips._advanceTipsSFX = kit::LoadBuiltInClip("click");
    // Made hidden: it is shown once the scan pipeline is handed over.
    root.SetActive(false);
}

void BuildTipDot(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({Space(2), Space(2)});
    kit::Fill(root, {0, 0, 0, 0.4f}).SetRaycastTarget(false);
}

// Builds the button without a card. SetupAltCard tells it later which one it stands for, and until
// then a press does nothing.
void BuildAltCard(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta(kAltCardSize);
    kit::Fill(root, kit::kIdle);
    auto& actions = root.AddComponent<AltCardButtonActions>();
    auto& image = kit::Stretched("AltImage", &root).gameObject().AddComponent<engine::RawImage>();
    // The press belongs to the root's own image, so the picture above it lets touches through.
    image.SetRaycastTarget(false);
    actions.cardImage = &image;
    auto& button = root.AddComponent<engine::Button>();
    root.AddComponent<ButtonPress>();
    engine::Ref<AltCardButtonActions> self(&actions);
    button.onClick.AddPersistentListener([self] {
        if (self) self->AltCardButtonPressed();
    });
}

}  // namespace

// Builds the tab and the overlay and returns the parts that callers go on to use. The order of the
// first calls is also the drawing order: camera, frame, instructions and controls, with the
// message panel on top. frame.scanContent and host.SSCCanvas must be set.
ScanScreenParts BuildScanScreen(const shell::ShellFrame& frame, OverlayManager& host) {
    ScanScreenParts parts;
    GameObject& screen = *frame.scanContent;
    const Camera camera = CameraPicture(screen);
    engine::Animator& effect = ScanFrame(screen);
    Instructions(screen);
    const Controls controls = ScanControls(screen);
    GameObject* noCamera = nullptr;
    content::LocTMP& instruction = NoCamera(screen, noCamera);

    auto& pipeline = screen.AddComponent<scanner::ImageDetectionPipeline>();
    // The link is set straight after adding, because ScanHashTable's Start does nothing without a
    // pipeline.
    screen.AddComponent<ScanHashTable>().pipeline = &pipeline;
    parts.pipeline = &pipeline;
    engine::Ref<engine::Toggle> toggleRef(controls.toggle);
    // The pipeline reaches the interface through functions such as this one. Those that touch an
    // object capture a Ref and test it, since the pipeline may call after that object has been
    // destroyed.
    pipeline.onPauseChanged = [toggleRef](bool paused) {
        if (toggleRef) toggleRef->SetIsOn(paused);
    };
    // The clip is loaded once, here, while the player is looked up at each scan and may be absent.
    const auto scanned = kit::LoadBuiltInClip("scan");
    pipeline.playCardScannedSound = [scanned] {
        if (auto* sfx = SFXManager::instance()) sfx->Play(scanned);
    };
    engine::Ref<engine::Animator> hintRef(controls.hintAnimator);
    pipeline.setHintActive = [hintRef](bool active) {
        if (hintRef) hintRef->SetBool("Active", active);
    };
    engine::Ref<GameObject> pictureRef(camera.picture);
    pipeline.showTextureViewport = [pictureRef](bool shown) {
        if (pictureRef) pictureRef->SetActive(shown);
    };
    engine::Ref<WebCamTextureDisplay> displayRef(camera.display);
    pipeline.setViewportTexture = [displayRef](engine::camera::WebCamTexture& texture) {
        if (!displayRef) return;
        displayRef->SetWebcamTexture(texture);
        displayRef->EnvelopParent();
    };

    auto& toggle = controls.toggle->gameObject().AddComponent<ScanToggleButtonActions>();
    toggle.imgDetectPipeline = &pipeline;
    toggle.scanFXAnimator = &effect;
    toggle.scanTxt = controls.toggleText;
    engine::Ref<ScanToggleButtonActions> toggleActions(&toggle);
    controls.toggle->onValueChanged.AddPersistentListener([toggleActions](bool isOn) {
        if (toggleActions) toggleActions->ToggleScan(isOn);
    });
    parts.toggle = &toggle;

    auto& tips = screen.AddComponent<CreateDialogBox>();
    tips.dialogPrefab = engine::Template{kScanTipsDialogTemplate};
    tips.imgDetect = &pipeline;
    engine::Ref<CreateDialogBox> tipsRef(&tips);
    controls.hint->onClick.AddPersistentListener([tipsRef] {
        if (tipsRef) tipsRef->OpenDialog();
    });
    auto& permissions = screen.AddComponent<CheckCameraPermissions>();
    permissions.NoCameraMessage = noCamera;
    // The camera view, the controls and the frame go in as whole objects, so switching one of them
    // takes its children along.
    permissions.ScanDisplayObjs = {camera.view, controls.root, &effect.gameObject()};
    permissions.instructionText = &instruction;
    permissions.tipsDialog = &tips;
    permissions.imgDetect = &pipeline;
    parts.permissions = &permissions;

    const Result result = ResultOverlay(host, pipeline);
    parts.result = result.manager;
    parts.alternatives = result.alternatives;
    return parts;
}

// Has to run before a tips dialog, a tip dot or an alternative card is made, since those are named
// by key alone: dialogPrefab, dotObj and altCardPrefab hold the same three keys.
void RegisterScanScreenTemplates(engine::World& world) {
    world.RegisterTemplate(kScanTipsDialogTemplate, BuildTipsDialog);
    world.RegisterTemplate(kScanTipDotTemplate, BuildTipDot);
    world.RegisterTemplate(kAltCardTemplate, BuildAltCard);
}

}  // namespace ui::scan
