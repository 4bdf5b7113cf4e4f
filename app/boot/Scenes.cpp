// SPDX-License-Identifier: MIT
#include "app/boot/Scenes.h"

#include <memory>
#include <string>

#include "app/boot/CardCollectorManager.h"
#include "app/boot/LoadingBar.h"
#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/GoalsManager.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "catalogue/manager/ReleaseManager.h"
#include "content/assets/AssetBundleManager.h"
#include "content/config/ConfigService.h"
#include "content/localization/LocTMP.h"
#include "content/localization/LocalizationManager.h"
#include "content/logging/LoggingManager.h"
#include "content/network/NetworkHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/packages/Asset.h"
#include "engine/resources/Resources.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObjects.h"
#include "telemetry/TelemetryManagerWrapper.h"
#include "telemetry/analytics/AnalyticsManager.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/shell/ConsentPopup.h"
#include "ui/shell/DestroyBehaviours.h"
#include "ui/shell/LoadLocFromLargeFile.h"
#include "ui/shell/MusicManager.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/PrivacyAndTOUManager.h"
#include "ui/shell/Restart.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/TextCellView.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr const char* kDialogButton = "DialogButton";
constexpr const char* kLoadingCard = "LoadingCard";
constexpr const char* kTextCell = "TextCell";

const Color kInk{0.12f, 0.12f, 0.16f, 1};
const Color kPaper{0.96f, 0.95f, 0.92f, 1};
const Color kAccent{0.95f, 0.72f, 0.18f, 1};

RectTransform& Stretched(const std::string& name, GameObject* parent) {
    RectTransform& rect = engine::CreateUIObject(name, parent);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// A rectangle of the given size, centred on a point given as a share of the parent plus an offset.
RectTransform& Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                   Vector2 offset = {}) {
    RectTransform& rect = engine::CreateUIObject(name, parent);
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

engine::Image& Fill(GameObject& object, Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& Label(GameObject& object, int fontSize, Color color) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

content::LocTMP& LocLabel(GameObject& object, int fontSize, Color color, const std::string& resourceID) {
    Label(object, fontSize, color);
    auto& loc = object.AddComponent<content::LocTMP>();
    loc.startResourceID = resourceID;
    return loc;
}

engine::Canvas& MakeCanvas(GameObject& root, int sortingOrder) {
    EnsureRectTransform(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(1);
    return canvas;
}

engine::AudioSource::Clip LoadClip(const std::string& name) {
    const engine::ResourceData bytes = engine::Resources::LoadBytes("audio/" + name);
    if (!bytes) {
        engine::Debug::LogError("No built-in clip " + name + ": " + bytes.error);
        return nullptr;
    }
    return std::make_shared<engine::packages::AudioClip>(name, bytes.data);
}

// Lights a loading card when its animator is switched on.
class LightCard : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        if (auto* image = animator.GetComponent<engine::Image>()) image->SetColor(kAccent);
    }
};

// The loading screen's closing animation ends with the screen out of the way.
class HideScreen : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        animator.gameObject().SetActive(false);
    }
};

std::shared_ptr<const engine::AnimatorController> DialogController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("ConfirmDialog");
        c->AddBool("Open").AddBool("DestroyOnClose");
        c->AddState("Hidden", 0.01f).AddTransition("Shown").When(engine::AnimatorConditionMode::If, "Open");
        auto& shown = c->AddState("Shown", 0.2f);
        shown.AddBehaviour<DestroyOnStateExit>();
        shown.AddTransition("Closing").When(engine::AnimatorConditionMode::IfNot, "Open");
        c->AddState("Closing", 0.15f);
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> LoadingCardController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("LoadingCard");
        c->AddState("Lit", 0.2f).AddBehaviour<LightCard>();
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> LoadingScreenController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("LoadingScreen");
        c->AddTrigger("Complete");
        c->AddState("Loading", 1)
            .AddTransition("Closing")
            .When(engine::AnimatorConditionMode::If, "Complete");
        c->AddState("Closing", 0.3f).AddTransition("Closed").ExitTime(1);
        c->AddState("Closed", 1).AddBehaviour<HideScreen>();
        return c;
    }();
    return controller;
}

void BuildConfirmDialog(GameObject& root) {
    RectTransform& rect = engine::EnsureRectTransform(root);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    Fill(root, {0, 0, 0, 0.6f});
    root.AddComponent<engine::Animator>().SetController(DialogController());
    auto& dialog = root.AddComponent<ConfirmDialog>();
    RectTransform& panel = Box("Panel", &root, {0.5f, 0.5f}, {900, 620});
    Fill(panel.gameObject(), kPaper);
    RectTransform& text = Box("DialogText", &panel.gameObject(), {0.5f, 0.5f}, {820, 400}, {0, 80});
    Label(text.gameObject(), 40, kInk);
    dialog.dialogText = &text.gameObject().AddComponent<content::LocTMP>();
    RectTransform& buttons = Box("Buttons", &panel.gameObject(), {0.5f, 0.5f}, {900, 160}, {0, -210});
    auto& layout = buttons.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    dialog.buttonGroup = &buttons;
    dialog.buttonPrefab = engine::Template{kDialogButton};
}

void BuildDialogButton(GameObject& root) {
    RectTransform& rect = engine::EnsureRectTransform(root);
    rect.SetSizeDelta({260, 120});
    Fill(root, kInk);
    root.AddComponent<engine::Button>();
    root.AddComponent<ButtonPress>();
    RectTransform& label = Stretched("Label", &root);
    Label(label.gameObject(), 36, kPaper);
    label.gameObject().AddComponent<content::LocTMP>();
    label.gameObject().SetActive(false);
}

void BuildLoadingCard(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({60, 84});
    Fill(root, {0.3f, 0.3f, 0.34f, 1});
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(LoadingCardController());
    animator.SetEnabled(false);
}

void BuildTextCell(GameObject& root) {
    RectTransform& rect = engine::EnsureRectTransform(root);
    rect.SetSizeDelta({860, 100});
    auto& text = root.AddComponent<engine::Text>();
    text.SetFontSize(30);
    text.SetColor(kInk);
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    root.AddComponent<TextCellView>().text = &text;
}

template <class Manager>
void WithAudioSource(GameObject& root) {
    auto& source = root.AddComponent<engine::AudioSource>();
    root.AddComponent<Manager>()._audioSource = &source;
}

// The start-up order: telemetry first, so the other managers' start-up can already send events; the
// release schedule gates the catalogue, and the catalogue and owned cards come before what shows cards.
const char* const kManagers[] = {"TelemetryManager", "ReleaseManager",      "CardDatabase",
                                 "PlayerCardsOwned", "GoalsManager",        "MusicManager",
                                 "SFXManager",       "PrivacyAndTOUManager"};

engine::Button& TextButton(const std::string& name, GameObject& parent, Vector2 offset,
                           const std::string& resourceID, Vector2 size = {420, 120}) {
    RectTransform& rect = Box(name, &parent, {0.5f, 0.5f}, size, offset);
    Fill(rect.gameObject(), kInk);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    rect.gameObject().AddComponent<ButtonPress>();
    LocLabel(Stretched("Label", &rect.gameObject()).gameObject(), 34, kPaper, resourceID);
    return button;
}

GameObject& LegalPage(const std::string& name, GameObject& parent, bool privacy) {
    RectTransform& page = Box(name, &parent, {0.5f, 0.5f}, {960, 1500}, {0, 60});
    Fill(page.gameObject(), kPaper);
    RectTransform& list = Box("Text", &page.gameObject(), {0.5f, 0.5f}, {900, 1440});
    list.gameObject().AddComponent<engine::RecyclingListView>();
    auto& viewer = list.gameObject().AddComponent<LoadLocFromLargeFile>();
    viewer.privacy = privacy;
    viewer.textCellPrefab = engine::Template{kTextCell};
    RectTransform& sample = Box("SampleText", &page.gameObject(), {0.5f, 0.5f}, {860, 100});
    auto& text = sample.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(30);
    text.SetColor(Color::clear());
    viewer.sampleTextSize = &text;
    page.gameObject().SetActive(false);
    return page.gameObject();
}

ConsentPopup& BuildConsentPopup(GameObject& root) {
    MakeCanvas(root, 20);
    auto& popup = root.AddComponent<ConsentPopup>();
    engine::Ref<ConsentPopup> self(&popup);
    auto bind = [self](engine::Button& button, void (ConsentPopup::*action)()) {
        button.onClick.AddPersistentListener([self, action] {
            if (self) ((*self).*action)();
        });
    };

    GameObject& bg = Stretched("ConsentBackground", &root).gameObject();
    Fill(bg, {0, 0, 0, 0.7f});
    bg.SetActive(false);

    GameObject& intro = Box("ConsentIntro", &root, {0.5f, 0.5f}, {960, 1200}).gameObject();
    Fill(intro, kPaper);
    LocLabel(Box("Title", &intro, {0.5f, 1}, {880, 120}, {0, -100}).gameObject(), 52, kInk,
             "ui_consent_title");
    LocLabel(Box("Body", &intro, {0.5f, 0.5f}, {880, 560}, {0, 140}).gameObject(), 34, kInk,
             "ui_consent_intro");
    bind(TextButton("ConsentPrivacy", intro, {-230, -240}, "ui_consent_privacy"), &ConsentPopup::OpenPrivacy);
    bind(TextButton("ConsentTerms", intro, {230, -240}, "ui_consent_terms"), &ConsentPopup::OpenTerms);
    bind(TextButton("ConsentAccept", intro, {-230, -420}, "ui_consent_accept"), &ConsentPopup::Close);
    auto& more = TextButton("ConsentOptions", intro, {230, -420}, "ui_consent_options");
    more.onClick.AddPersistentListener([self] {
        if (self) self->OpenConsentPopupOptions(false);
    });
    intro.SetActive(false);

    GameObject& options = Box("ConsentOptionsPage", &root, {0.5f, 0.5f}, {960, 1200}).gameObject();
    Fill(options, kPaper);
    LocLabel(Box("Body", &options, {0.5f, 0.5f}, {880, 560}, {0, 200}).gameObject(), 34, kInk,
             "ui_consent_options_text");
    bind(TextButton("ConsentOptionsPrivacy", options, {-230, -240}, "ui_consent_privacy"),
         &ConsentPopup::OpenPrivacy);
    bind(TextButton("ConsentOptionsTerms", options, {230, -240}, "ui_consent_terms"),
         &ConsentPopup::OpenTerms);
    bind(TextButton("ConsentOptionsAccept", options, {-230, -420}, "ui_consent_accept"),
         &ConsentPopup::Close);
    bind(TextButton("ConsentCancel", options, {230, -420}, "ui_consent_cancel"), &ConsentPopup::Cancel);
    options.SetActive(false);

    GameObject& privacy = LegalPage("ConsentPrivacyText", root, true);
    GameObject& terms = LegalPage("ConsentTermsText", root, false);
    auto& close = TextButton("ConsentTextClose", root, {0, -840}, "ui_consent_close");
    bind(close, &ConsentPopup::ClosePrivacyTerms);
    close.gameObject().SetActive(false);

    popup.BG = &bg;
    popup.IntroPage = &intro;
    popup.OptionsPage = &options;
    popup.Privacy = &privacy;
    popup.Terms = &terms;
    popup.CloseBtn = &close.gameObject();
    return popup;
}

void BuildBootScene(engine::Scene&) {
    GameObject::Create("NetworkHandler")->AddComponent<content::NetworkHandler>();
    GameObject::Create("ConfigService")->AddComponent<content::ConfigService>();
    GameObject::Create("AssetBundleManager")->AddComponent<content::AssetBundleManager>();
    GameObject::Create("LocalizationManager")->AddComponent<content::LocalizationManager>();
    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    GameObject::Create("LoggingManager")->AddComponent<content::LoggingManager>();
    // Stays in the boot scene: every later scene's input goes through it.
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    GameObject* loading = GameObject::Create("LoadingCanvas");
    MakeCanvas(*loading, 10);
    GameObject& screen = Stretched("LoadingScreen", loading).gameObject();
    Fill(screen, kInk);
    auto& screenAnimator = screen.AddComponent<engine::Animator>();
    screenAnimator.SetController(LoadingScreenController());
    Label(Box("Title", &screen, {0.5f, 0.5f}, {900, 200}, {0, 300}).gameObject(), 72, kPaper)
        .SetText("Card Collector");
    auto& loadText =
        Label(Box("LoadingText", &screen, {0.5f, 0.5f}, {900, 100}, {0, -80}).gameObject(), 36, kPaper);
    RectTransform& barRect = Box("LoadingBar", &screen, {0.5f, 0.5f}, {900, 100}, {0, -220});
    auto& barLayout = barRect.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    barLayout.SetSpacing(12);
    barLayout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    barLayout.SetChildControlWidth(false);
    barLayout.SetChildControlHeight(false);
    barLayout.SetChildForceExpandWidth(false);
    barLayout.SetChildForceExpandHeight(false);
    auto& bar = barRect.gameObject().AddComponent<LoadingBar>();
    bar.loadingCardPrefab = engine::Template{kLoadingCard};
    bar.screenAnimation = &screenAnimator;
    RectTransform& dialogs = Stretched("Dialogs", loading);

    ConsentPopup& consent = BuildConsentPopup(*GameObject::Create("ConsentCanvas"));

    auto& coordinator = GameObject::Create("CardCollectorManager")->AddComponent<CardCollectorManager>();
    coordinator.firstSceneToLoad = kContentScene;
    coordinator.text = &loadText;
    coordinator.loadingBar = &bar;
    coordinator.confirmDialog = engine::Template{kConfirmDialogTemplate};
    coordinator.confirmTransform = &dialogs;
    coordinator.consentPopupComponent = &consent;
    for (const char* manager : kManagers) coordinator.managersList.push_back(engine::Template{manager});
    coordinator._loadingAudioClip = LoadClip("loading");
    coordinator._endLoadingAudioClip = LoadClip("endloading");
    coordinator._inGameAudioClip = LoadClip("ingame");
}

void BuildContentScene(engine::Scene&) {
    // The overlay host; the screens of the app fill this scene around it.
    GameObject* host = GameObject::Create("OverlayCanvas");
    MakeCanvas(*host, 5);
    auto& overlays = host->AddComponent<OverlayManager>();
    overlays.confirmDialog = engine::Template{kConfirmDialogTemplate};
    overlays.SSCCanvas = &Stretched("SSCCanvas", host);
    GameObject& blocker = Stretched("InputBlocker", host).gameObject();
    Fill(blocker, Color::clear());
    blocker.SetActive(false);
    overlays.inputBlocker = &blocker;
    overlays._onShowAudioClip = LoadClip("open");
}

void BuildRestartScene(engine::Scene&) {
    GameObject::Create(kRestartCamera)->AddComponent<RestartGameClearCache>().bootScene = kBootScene;
}

}  // namespace

void RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kConfirmDialogTemplate, BuildConfirmDialog);
    world.RegisterTemplate(kDialogButton, BuildDialogButton);
    world.RegisterTemplate(kLoadingCard, BuildLoadingCard);
    world.RegisterTemplate(kTextCell, BuildTextCell);
    world.RegisterTemplate("TelemetryManager",
                           [](GameObject& root) { root.AddComponent<TelemetryManagerWrapper>(); });
    world.RegisterTemplate("ReleaseManager",
                           [](GameObject& root) { root.AddComponent<catalogue::ReleaseManager>(); });
    world.RegisterTemplate("CardDatabase",
                           [](GameObject& root) { root.AddComponent<catalogue::CardDatabase>(); });
    world.RegisterTemplate("PlayerCardsOwned",
                           [](GameObject& root) { root.AddComponent<catalogue::PlayerCardsOwned>(); });
    world.RegisterTemplate("GoalsManager",
                           [](GameObject& root) { root.AddComponent<catalogue::GoalsManager>(); });
    world.RegisterTemplate("MusicManager", WithAudioSource<MusicManager>);
    world.RegisterTemplate("SFXManager", WithAudioSource<SFXManager>);
    world.RegisterTemplate("PrivacyAndTOUManager",
                           [](GameObject& root) { root.AddComponent<PrivacyAndTOUManager>(); });
}

void RegisterScenes(engine::World& world) {
    RegisterTemplates(world);
    world.RegisterScene(kBootScene, BuildBootScene);
    world.RegisterScene(kContentScene, BuildContentScene);
    world.RegisterScene(kRestartScene, BuildRestartScene);
}

}  // namespace app
