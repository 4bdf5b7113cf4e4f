// SPDX-License-Identifier: MIT
#include "ui/shell/OptionsView.h"

#include <memory>
#include <string>

#include "core/build/GameVersionInfo.h"
#include "core/build/SetVersionText.h"
#include "engine/device/BuildFlags.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIObjects.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/kit/BuiltInClips.h"
#include "ui/kit/OverlayAnimations.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/DebugPanelView.h"
#include "ui/shell/LanguageSelect.h"
#include "ui/shell/MusicVolume.h"
#include "ui/shell/OptionsAnimations.h"
#include "ui/shell/OptionsRows.h"
#include "ui/shell/OptionsTitles.h"
#include "ui/shell/PlayerPrefToggle.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/CustomToggleDisplay.h"
#include "ui/widgets/TogglePress.h"

namespace ui::shell {
namespace {

using engine::GameObject;
using engine::Vector2;
using kit::Space;
using kit::TextStyle;

// Builds the whole options overlay in code: object tree, animator states, pages, rows and click
// actions. BuildOptionsOverlay is the entry point. It creates the root with its OptionsManager,
// then the panel, then the pages, and last the main page's buttons, since those need the pages
// they open. Small helpers make one row or control each and return it, so that the page builders
// can attach behaviour. Clicks go through OnClick to the manager, whose OpenFullScreen flag in
// turn makes the animator resize the panel.
constexpr float kMargin = Space(2);
constexpr float kTitleHeight = Space(10);
constexpr float kRowWidth = kOptionsRowWidth;
constexpr float kRowHeight = kOptionsRowHeight;
constexpr Vector2 kSwitchSize{Space(10), Space(6)};
constexpr Vector2 kKnobSize{Space(5), Space(5)};

// The panel keeps a margin while the main page shows and fills the overlay on a sub-page.
template <bool kFull>
class PlacePanel : public engine::StateMachineBehaviour {
  public:
    // Runs on entering either open state. The children are shown first, then the panel is found
    // among them by name, so the name here must match the one BuildOptionsOverlay gives it.
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        kit::ShowChildren(animator.gameObject(), true);
        GameObject& overlay = animator.gameObject();
        for (int i = 0; i < overlay.childCount(); ++i) {
            if (overlay.GetChild(i)->name() != "OptionsPanel") continue;
            auto* rect = overlay.GetChild(i)->GetComponent<engine::RectTransform>();
            // The offsets are insets from the overlay's edges, so the maximum corner takes the
            // negative margin. With a margin of 20 the panel ends 20 units inside on all four
            // sides, and with 0 it reaches the edges.
            const float m = kFull ? 0 : kMargin;
            rect->SetOffsetMin({m, m});
            rect->SetOffsetMax({-m, -m});
        }
    }
};

std::shared_ptr<const engine::AnimatorController> OptionsOverlayController() {
    // Built on the first call and shared by later ones. It is handed out as const because a change
    // would reach every animator that uses it.
    static const auto controller = [] {
        using Mode = engine::AnimatorConditionMode;
        auto c = std::make_shared<engine::AnimatorController>("OptionsOverlay");
        c->AddBool("Open").AddBool("OpenFullScreen");
        auto& closed = c->AddState("Closed", 0.1f).AddBehaviour<kit::ShowOverlayChildren<false>>();
        // Listed before the plain Open transition, whose single condition also holds when both
        // flags are set. An overlay opened with the full-screen flag already on can thus go
        // straight to the full-screen state.
        closed.AddTransition("OpenFullScreen").When(Mode::If, "Open").When(Mode::If, "OpenFullScreen");
        closed.AddTransition("Open").When(Mode::If, "Open");
        auto& open = c->AddState("Open", 0.2f).AddBehaviour<PlacePanel<false>>();
        open.AddTransition("Closed").When(Mode::IfNot, "Open");
        open.AddTransition("OpenFullScreen").When(Mode::If, "OpenFullScreen");
        auto& full = c->AddState("OpenFullScreen", 0.2f).AddBehaviour<PlacePanel<true>>();
        full.AddTransition("Closed").When(Mode::IfNot, "Open");
        // Returning to the main page clears OpenFullScreen while Open stays set, so the panel gets
        // its margin back without passing through Closed.
        full.AddTransition("Open").When(Mode::IfNot, "OpenFullScreen");
        return c;
    }();
    return controller;
}

// Makes a full row that is itself the button, with its label stretched over it. The action is left
// to the caller, which passes the returned button to OnClick or OpensPage.
engine::Button& TextButton(const std::string& name, GameObject& content, int row,
                           const std::string& labelKey) {
    GameObject& object = OptionsRow(name, content, row).gameObject();
    kit::Fill(object, kit::kInk);
    kit::LocLabel(kit::Stretched("Label", &object).gameObject(), TextStyle::Body, kit::kPaper, labelKey);
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<ButtonPress>();
    return button;
}

content::LocTMP& RowLabel(GameObject& row, const std::string& key, float width) {
    // Positions refer to the centre of a box, so a label anchored to the left edge is moved right
    // by half its width: a width of 200 puts the centre at 100 and the left side exactly on the
    // edge.
    GameObject& label = kit::Box("Label", &row, {0, 0.5f}, {width, kRowHeight}, {width / 2, 0}).gameObject();
    content::LocTMP& loc = kit::LocLabel(label, TextStyle::Body, kit::kInk, key);
    label.GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleLeft);
    return loc;
}

// An on/off switch: a track that takes the accent colour when on, its knob at the left or the right.
engine::Toggle& Switch(const std::string& name, GameObject& row) {
    // Anchored to the right edge of the row and moved left by half its width, so it ends flush
    // with the row.
    GameObject& object = kit::Box(name, &row, {1, 0.5f}, kSwitchSize, {-kSwitchSize.x / 2, 0}).gameObject();
    kit::Fill(object, kit::kIdle);
    auto& toggle = object.AddComponent<engine::Toggle>();
    // Half the knob plus 4 leaves a gap of 4 units to the left end of the track. The other knob
    // mirrors this with negative values at the right end.
    GameObject& off =
        kit::Box("KnobOff", &object, {0, 0.5f}, kKnobSize, {kKnobSize.x / 2 + 4, 0}).gameObject();
    kit::Fill(off, kit::kPaper);
    GameObject& on =
        kit::Box("KnobOn", &object, {1, 0.5f}, kKnobSize, {-kKnobSize.x / 2 - 4, 0}).gameObject();
    kit::Fill(on, kit::kPaper);
    // The two knobs are separate objects, and this component gets both of them along with the two
    // track colours.
    auto& display = object.AddComponent<CustomToggleDisplay>();
    display.offState = &off;
    display.onState = &on;
    display.offColor = kit::kIdle;
    display.onColor = kit::kAccent;
    return toggle;
}

PlayerPrefToggle& PrefSwitch(GameObject& content, int row, const std::string& key, bool freshDefault,
                             const std::string& labelKey) {
    GameObject& line = OptionsRow(key + "Row", content, row).gameObject();
    // The label gives up the width of the switch and a gap, so that long text does not run under
    // the switch.
    RowLabel(line, labelKey, kRowWidth - kSwitchSize.x - Space(2));
    engine::Toggle& toggle = Switch(key, line);
    auto& pref = toggle.gameObject().AddComponent<PlayerPrefToggle>();
    // One string names the toggle object, the row with "Row" added, and the preference. Renaming
    // it therefore changes the preference key as well.
    pref.keyName = key;
    pref.freshInstallDefaultState = freshDefault;
    return pref;
}

engine::Slider& VolumeSlider(const std::string& name, GameObject& content, int row) {
    // Lower than a normal row, but its place is still counted in full rows. With a row height of
    // 80 and a gap of 20, row 1 starts at 120 and row 2 at 220 whatever the slider's height, so
    // the spare space lies below the slider.
    GameObject& object = OptionsRow(name, content, row, Space(6)).gameObject();
    kit::Fill(object, kit::kIdle);
    auto& slider = object.AddComponent<engine::Slider>();
    GameObject& fillArea = kit::Stretched("FillArea", &object).gameObject();
    engine::RectTransform& fill = kit::Stretched("Fill", &fillArea);
    kit::Fill(fill.gameObject(), kit::kAccent);
    GameObject& handleArea = kit::Stretched("HandleArea", &object).gameObject();
    engine::RectTransform& handle = kit::Stretched("Handle", &handleArea);
    handle.SetSizeDelta({Space(4), Space(2)});
    kit::Fill(handle.gameObject(), kit::kInk);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

// Points to the two objects of a page without owning them: the page itself, which carries the
// components, and the child that holds its rows.
struct Page {
    GameObject* object;
    GameObject* content;
};

// A page fills the page area; it scrolls its content and fades by its canvas group.
Page MakePage(const std::string& name, GameObject& pages, const std::string& titleKey, bool shown) {
    GameObject& page = kit::Stretched(name, &pages).gameObject();
    // OptionsManager fades the page and blocks its input through this group. Without it the page
    // would stay visible and clickable after a page change.
    page.AddComponent<engine::CanvasGroup>();
    page.AddComponent<OptionsTitles>().menuTitle = titleKey;
    engine::RectTransform& content = kit::Stretched("Content", &page);
    auto& scroll = page.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    // The page is its own viewport, so the content scrolls within the page's bounds.
    scroll.SetViewport(page.GetComponent<engine::RectTransform>());
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    // An inactive page waits until OpenOptionSubmenu activates it.
    page.SetActive(shown);
    return {&page, &content.gameObject()};
}

template <class Action>
void OnClick(engine::Button& button, engine::Ref<OptionsManager> options, Action action) {
    // The manager is captured as a Ref and tested on each click, so a click after its destruction
    // does nothing. The listener is a persistent one, which matters for the close button:
    // OpenOptionSubmenu calls RemoveAllListeners on it at every page change.
    button.onClick.AddPersistentListener([options, action] {
        if (options) action(*options);
    });
}

void OpensPage(engine::Button& button, engine::Ref<OptionsManager> options, GameObject& page) {
    // Held as a Ref for the same reason as the manager: the page may be gone by the time the
    // button is pressed.
    engine::Ref<GameObject> target(&page);
    OnClick(button, options, [target](OptionsManager& o) {
        if (target) o.OpenOptionSubmenu(*target);
    });
}

// Rows 0 to 3 alternate a label and its slider, and row 4 holds the mute switch. The controls are
// made first, because the MusicVolume component added at the end needs references to all three.
void BuildAudioPage(const Page& page) {
    GameObject& content = *page.content;
    RowLabel(OptionsRow("MusicLabel", content, 0).gameObject(), "ui_options_music", kRowWidth);
    engine::Slider& music = VolumeSlider("MusicSlider", content, 1);
    RowLabel(OptionsRow("EffectsLabel", content, 2).gameObject(), "ui_options_effects", kRowWidth);
    engine::Slider& effects = VolumeSlider("SFXSlider", content, 3);
    GameObject& muteRow = OptionsRow("MuteRow", content, 4).gameObject();
    RowLabel(muteRow, "ui_options_mute", kRowWidth - kSwitchSize.x - Space(2));
    engine::Toggle& mute = Switch("MuteToggle", muteRow);
    auto& press = mute.gameObject().AddComponent<TogglePress>();
    press._onToggleTrueAudioClip = kit::LoadBuiltInClip("click");
    press._onToggleFalseAudioClip = kit::LoadBuiltInClip("click");
    auto& volume = page.object->AddComponent<MusicVolume>();
    volume._muteToggle = &press;
    volume._musicSlider = &music;
    volume._sfxSlider = &effects;
}

void BuildLanguagePage(const Page& page) {
    // The picker makes its entries when the page first shows; they stack as the other pages' rows do.
    auto& rows = page.content->AddComponent<engine::VerticalLayoutGroup>();
    // The padding takes whole numbers, so the gap is truncated here, while the spacing below uses
    // it as it is.
    const int gap = static_cast<int>(kOptionsRowGap);
    rows.SetPadding({0, 0, gap, gap});
    rows.SetSpacing(kOptionsRowGap);
    rows.SetChildAlignment(engine::TextAnchor::UpperCenter);
    // With control and expansion off, the layout only places the entries, and they keep the size
    // that BuildLanguageEntry gives them.
    rows.SetChildControlWidth(false);
    rows.SetChildControlHeight(false);
    rows.SetChildForceExpandWidth(false);
    rows.SetChildForceExpandHeight(false);
    auto& picker = page.object->AddComponent<LanguageSelect>();
    picker.langEntryPrefab = engine::Template{kLanguageEntryTemplate};
    // Each tag yields a pair of text key and language tag, for example "ui_language_fr" with "fr".
    for (const char* tag : {"en", "fr", "it", "de", "es", "ptbr", "ru", "ja"})
        picker.langLocOptions.push_back({std::string("ui_language_") + tag, tag});
}

void BuildSettingsPage(const Page& page) {
    // Youngster mode opens a set on its goals rather than its cards; on for a new install.
    PrefSwitch(*page.content, 0, "youngsterMode", true, "ui_options_youngster");
    // Off unless the player has chosen otherwise.
    PrefSwitch(*page.content, 1, "scannedCardFilter", false, "ui_options_owned_only");
}

// These rows open addresses or the consent popup and not further pages, so they call the manager
// directly through OnClick.
void BuildLegalPage(const Page& page, engine::Ref<OptionsManager> options) {
    OnClick(TextButton("OptionsPrivacy", *page.content, 0, "ui_consent_privacy"), options,
            [](OptionsManager& o) { o.OpenPrivacyURL(); });
    OnClick(TextButton("OptionsTerms", *page.content, 1, "ui_consent_terms"), options,
            [](OptionsManager& o) { o.OpenTOU(); });
    OnClick(TextButton("OptionsConsent", *page.content, 2, "ui_options_consent"), options,
            [](OptionsManager& o) { o.OpenConsent(); });
}

// Below the main page's buttons: the version, which shows the app's name and build when pressed.
void BuildAbout(GameObject& content, int row, OptionsManager& manager) {
    // Takes two rows, the given one for the version and the next for the extra image, so nothing
    // else may be placed in either.
    GameObject& version = OptionsRow("OptionsVersion", content, row).gameObject();
    auto& text = kit::Label(version, TextStyle::Caption, kit::kIdle);
    version.AddComponent<SetVersionText>().text = &text;
    auto& button = version.AddComponent<engine::Button>();
    OnClick(button, &manager, [](OptionsManager& o) { o.ShowExtraImage(); });
    GameObject& extra = OptionsRow("OptionsExtraImage", content, row + 1, kRowHeight).gameObject();
    kit::Fill(extra, kit::kInk);
    // The build information may be absent, which leaves the text empty. The separator is added
    // only together with a build date, so a name without one has no dangling dot.
    auto info = Oxel::Build::GameVersionInfo::instance();
    std::string about = info ? info->appDisplayName : std::string();
    if (info && !info->buildDate.empty()) about += " \u00b7 " + info->buildDate;
    kit::Label(kit::Stretched("Text", &extra).gameObject(), TextStyle::Caption, kit::kPaper).SetText(about);
    // Hidden until the version is pressed. CloseMenu hides it again when it leads back from a
    // sub-page.
    extra.SetActive(false);
    manager.ExtraImage = &extra;
}

}  // namespace

void BuildLanguageEntry(GameObject& root) {
    // Sized like an ordinary options row, because the language page's layout does not set the size
    // of its children.
    engine::EnsureRectTransform(root).SetSizeDelta({kRowWidth, kRowHeight});
    kit::Fill(root, kit::kInk);
    kit::LocLabel(kit::Stretched("Label", &root).gameObject(), TextStyle::Body, kit::kPaper, "");
    // Marks the language in use.
    GameObject& mark =
        kit::Box("Current", &root, {0, 0.5f}, {Space(1), kRowHeight}, {Space(1) / 2, 0}).gameObject();
    kit::Fill(mark, kit::kAccent);
    mark.SetActive(false);
    root.AddComponent<engine::Button>();
    root.AddComponent<ButtonPress>().ButtonArt = &mark;
}

// Adds the overlay as a child of the host and registers its animator there. The returned manager
// belongs to the new root object, so the caller must not delete it.
OptionsManager& BuildOptionsOverlay(OverlayManager& host) {
    GameObject& root = kit::Stretched("OptionsOverlay", &host.gameObject()).gameObject();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(OptionsOverlayController());
    auto& manager = root.AddComponent<OptionsManager>();
    engine::Ref<OptionsManager> options(&manager);
    manager.o_manager = &host;
    manager._onCloseMenuAudioClip = kit::LoadBuiltInClip("close");
    manager._onCloseSubMenuAudioClip = kit::LoadBuiltInClip("click");

    // Added before the panel so that it lies behind it and dims what is under the overlay.
    kit::Fill(kit::Stretched("OptionsScrim", &root).gameObject(), kit::kScrim);
    GameObject& panel = kit::Stretched("OptionsPanel", &root).gameObject();
    kit::Fill(panel, kit::kPaper);
    GameObject& title =
        kit::Box("OptionsTitle", &panel, {0.5f, 1}, {Space(44), kTitleHeight}, {0, -kTitleHeight / 2})
            .gameObject();
    // Shared by all pages. OpenOptionSubmenu puts the title of the page being opened into it.
    manager.mainTitleText = &kit::LocLabel(title, TextStyle::Heading, kit::kInk, "");
    GameObject& close =
        kit::Box("OptionsClose", &panel, {1, 1}, {Space(8), Space(8)}, {-Space(6), -kTitleHeight / 2})
            .gameObject();
    kit::Fill(close, kit::kInk);
    kit::Label(kit::Stretched("Glyph", &close).gameObject(), TextStyle::Heading, kit::kPaper)
        .SetText("\u00d7");
    auto& closeButton = close.AddComponent<engine::Button>();
    close.AddComponent<ButtonPress>();
    OnClick(closeButton, options, [](OptionsManager& o) { o.CloseMenu(); });
    manager.floatingBtn = &closeButton;

    engine::RectTransform& pages = kit::Stretched("OptionsPages", &panel);
    // Lowers the top edge of the page area by the title's height, so that scrolled rows stay below
    // the title and the close button.
    pages.SetOffsetMax({0, -kTitleHeight});
    root.AddComponent<OptionsAnimations>().menuGroup = &pages;

    Page main = MakePage("OptionsMainPage", pages.gameObject(), "ui_options_title", true);
    // Only the main page writes to the shared title when it starts. A sub-page that did so as well
    // would set it a second time on its first opening.
    main.object->GetComponent<OptionsTitles>()->targetObject = manager.mainTitleText;
    manager.optMainMenu = main.object;
    Page audio = MakePage("OptionsAudioPage", pages.gameObject(), "ui_options_audio", false);
    Page language = MakePage("OptionsLanguagePage", pages.gameObject(), "ui_options_language", false);
    Page settings = MakePage("OptionsSettingsPage", pages.gameObject(), "ui_options_settings", false);
    Page legal = MakePage("OptionsLegalPage", pages.gameObject(), "ui_options_legal", false);
    BuildAudioPage(audio);
    BuildLanguagePage(language);
    BuildSettingsPage(settings);
    BuildLegalPage(legal, options);
    // The main page is left out on purpose, since OptionsManager::Start hides every page in this
    // list.
    for (const Page& p : {audio, language, settings, legal}) manager.optSubmenu.emplace_back(p.object);

    // Counts the rows used so far. The five fixed buttons take rows 0 to 4, so the version line
    // lands on row 5, or on row 6 when the debug button is present.
    int row = 0;
    OpensPage(TextButton("OptionsAudio", *main.content, row++, "ui_options_audio"), options, *audio.object);
    OpensPage(TextButton("OptionsLanguage", *main.content, row++, "ui_options_language"), options,
              *language.object);
    OpensPage(TextButton("OptionsSettings", *main.content, row++, "ui_options_settings"), options,
              *settings.object);
    OpensPage(TextButton("OptionsLegal", *main.content, row++, "ui_options_legal"), options, *legal.object);
    OnClick(TextButton("OptionsSupport", *main.content, row++, "ui_options_support"), options,
            [](OptionsManager& o) { o.OpenSupport(); });
    // The debug tools exist in development builds only.
    if (engine::BuildFlags::IsDevelopmentBuild()) {
        Page debug = MakePage("OptionsDebugPage", pages.gameObject(), "ui_options_debug", false);
        BuildDebugPanel(*debug.content);
        // Has to be in the list like the other sub-pages, or Start and OnDisable would pass it
        // over.
        manager.optSubmenu.emplace_back(debug.object);
        OpensPage(TextButton("OptionsDebug", *main.content, row++, "ui_options_debug"), options,
                  *debug.object);
    }
    BuildAbout(*main.content, row, manager);

    // Grows the list only when it is too short, so entries already registered keep their places.
    // With an index of 2 and one entry, the list grows to three and the one between stays empty.
    if (host.overlay.size() <= static_cast<size_t>(kOptionsOverlayIndex))
        host.overlay.resize(kOptionsOverlayIndex + 1);
    host.overlay[kOptionsOverlayIndex] = &animator;
    return manager;
}

}  // namespace ui::shell
