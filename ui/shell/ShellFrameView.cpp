// SPDX-License-Identifier: MIT
#include "ui/shell/ShellFrameView.h"

#include <memory>

#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/StateMachineBehaviour.h"
#include "ui/kit/BuiltInClips.h"
#include "ui/kit/OverlayAnimations.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/PlayerPrefsManager.h"
#include "ui/shell/SlideBack.h"
#include "ui/shell/TabButtonActions.h"
#include "ui/widgets/ButtonPress.h"

namespace ui::shell {
namespace {

using engine::GameObject;
using engine::Vector2;
using kit::Space;
using kit::TextStyle;

// The bars lie a step above the ground.
constexpr engine::Color kBar{0.17f, 0.18f, 0.24f, 1};
// Label colour of an unselected tab, used both when the tab is built and when it returns to idle,
// so the two looks match.
constexpr engine::Color kDimmedPaper{kit::kPaper.r, kit::kPaper.g, kit::kPaper.b, 0.7f};
constexpr float kTitleBarHeight = Space(10);
constexpr float kTabBarHeight = Space(12);
constexpr float kIconButton = Space(8);
constexpr float kIndicatorHeight = Space(1) / 2;
// The options overlay's place in the overlay host's list; 0 is the full card viewer's.
constexpr int kOptionsOverlay = 1;

// A tab button shows its selection by its indicator and the colour of its label.
template <bool kSelected>
class ShowTabSelection : public engine::StateMachineBehaviour {
  public:
    // Finds the parts by name among the tab's direct children, so "Indicator" and "Label" must
    // match the names TabButton gives them. Other children are left alone.
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        GameObject& tab = animator.gameObject();
        for (int i = 0; i < tab.childCount(); ++i) {
            GameObject* child = tab.GetChild(i);
            if (child->name() == "Indicator") child->SetActive(kSelected);
            if (child->name() == "Label")
                if (auto* text = child->GetComponent<engine::Text>())
                    text->SetColor(kSelected ? kit::kAccent : kDimmedPaper);
        }
    }
};

std::shared_ptr<const engine::AnimatorController> TabController() {
    // Built on the first call and shared by the tabs. This works because ShowTabSelection keeps no
    // state of its own and takes the tab from the animator passed to it.
    static const std::shared_ptr<const engine::AnimatorController> controller =
        kit::TwoStateController<ShowTabSelection<false>, ShowTabSelection<true>>("TabButton", "Active",
                                                                                 "Idle", "Selected");
    return controller;
}

// A rectangle between two anchor points of its parent.
engine::RectTransform& Span(const std::string& name, GameObject* parent, Vector2 anchorMin,
                            Vector2 anchorMax) {
    engine::RectTransform& rect = kit::Stretched(name, parent);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    return rect;
}

engine::Button& PressButton(GameObject& object) {
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<ButtonPress>();
    return button;
}

// A square button in a bar showing one glyph.
engine::Button& IconButton(const std::string& name, GameObject& bar, Vector2 anchor, Vector2 offset,
                           const std::string& glyph) {
    GameObject& object = kit::Box(name, &bar, anchor, {kIconButton, kIconButton}, offset).gameObject();
    // The transparent fill makes the whole square take presses, not just the glyph.
    kit::Fill(object, engine::Color::clear());
    kit::Label(kit::Stretched("Glyph", &object).gameObject(), TextStyle::Heading, kit::kPaper).SetText(glyph);
    return PressButton(object);
}

engine::Animator& TabButton(const std::string& name, GameObject& bar, int index,
                            const std::string& labelKey) {
    // Each tab takes a third of the bar: index 1 spans 1/3 to 2/3 of its width. The divisor is a
    // float because integer division would give 0 for indices 0 to 2, and it must match the number
    // of tabs BuildShellFrame makes.
    GameObject& tab = Span(name, &bar, {index / 3.f, 0}, {(index + 1) / 3.f, 1}).gameObject();
    kit::Fill(tab, engine::Color::clear());
    GameObject& indicator =
        kit::Box("Indicator", &tab, {0.5f, 1}, {Space(12), kIndicatorHeight}, {0, -kIndicatorHeight / 2})
            .gameObject();
    kit::Fill(indicator, kit::kAccent);
    // Hidden to begin with, like the dimmed label, so the tab looks idle until the selected state
    // is entered.
    indicator.SetActive(false);
    kit::LocLabel(kit::Stretched("Label", &tab).gameObject(), TextStyle::Body, kDimmedPaper, labelKey);
    PressButton(tab);
    auto& animator = tab.AddComponent<engine::Animator>();
    // The indicator and label exist by now, which ShowTabSelection relies on when a state is
    // entered.
    animator.SetController(TabController());
    return animator;
}

MenuInfo& TabScreen(MenuManager& menus, const char* name, const char* titleKey) {
    return AddScreen(menus, name, titleKey, false);
}

}  // namespace

// Makes a screen, registers it with the manager and returns its MenuInfo, which the caller may
// still change, as BuildShellFrame does for the browse screen. The screen goes under the "Screens"
// child, or directly under the manager's object if there is none.
MenuInfo& AddScreen(MenuManager& menus, const std::string& name, const std::string& titleKey,
                    bool baseLevel) {
    GameObject* screens = nullptr;
    for (int i = 0; i < menus.gameObject().childCount() && !screens; ++i)
        if (menus.gameObject().GetChild(i)->name() == "Screens") screens = menus.gameObject().GetChild(i);
    GameObject& screen = kit::Stretched(name, screens ? screens : &menus.gameObject()).gameObject();
    auto& info = screen.AddComponent<MenuInfo>();
    info.menuTitle = titleKey;
    info.isBaseLevel = baseLevel;
    // Transparent as well as inactive, so activating the screen alone does not show it; its alpha
    // must be raised too.
    screen.AddComponent<engine::CanvasGroup>().SetAlpha(0);
    // ScreenContent finds this child by the same rule, screen name plus "Content", for example
    // "ScanScreenContent"; change both together.
    kit::Stretched(name + "Content", &screen);
    screen.SetActive(false);
    menus.menus.emplace_back(&info);
    return info;
}

GameObject* ScreenContent(MenuInfo& screen) {
    const std::string name = screen.gameObject().name() + "Content";
    for (int i = 0; i < screen.gameObject().childCount(); ++i)
        if (screen.gameObject().GetChild(i)->name() == name) return screen.gameObject().GetChild(i);
    // Reached when no direct child has the expected name, so callers must allow for null.
    return nullptr;
}

// Builds the shell from back to front: backgrounds, screens, the swipe strip, then the title and
// tab bars. The returned frame only points at objects that live under root.
ShellFrame BuildShellFrame(GameObject& root) {
    kit::MakeCanvas(root, 1);
    ShellFrame frame;
    MenuManager& menus = root.AddComponent<MenuManager>();
    frame.menus = &menus;
    menus.bgDefaultColor = kit::kInk;
    menus.fadeOutDuration = 0.15f;
    menus.fadeInDuration = 0.2f;
    // Forward, the leaving screen shrinks a little and the new one settles from slightly larger; back
    // the other way round.
    menus.forward_scaleInValue = 0.96f;
    menus.forward_scaleOutValue = 1.04f;
    menus.back_scaleOutValue = 1.04f;
    menus.back_scaleInValue = 0.96f;
    root.AddComponent<PlayerPrefsManager>();

    menus.bgImage = &kit::Fill(kit::Stretched("Background", &root).gameObject(), kit::kInk);
    // The plain ground itself; a screen that darkens its picture switches it off.
    GameObject& ground = kit::Stretched("DefaultBackground", &root).gameObject();
    menus.default_BG = &ground;
    auto& darken = kit::Fill(kit::Stretched("BackgroundDarken", &root).gameObject(), {0, 0, 0, 0.45f});
    darken.SetEnabled(false);
    menus.bgImageDarken = &darken;

    // Must exist under this name before the first TabScreen call, since AddScreen looks it up to
    // place the screens inside it.
    GameObject& screens = kit::Stretched("Screens", &root).gameObject();
    auto& screensRect = *screens.GetComponent<engine::RectTransform>();
    // Keeps the screens clear of the bars: the lower edge rises by the tab bar's height and the
    // upper edge drops by the title bar's.
    screensRect.SetOffsetMin({0, kTabBarHeight});
    screensRect.SetOffsetMax({0, -kTitleBarHeight});
    MenuInfo& search = TabScreen(menus, "SearchScreen", "ui_title_search");
    MenuInfo& browse = TabScreen(menus, "BrowseScreen", "ui_title_browse");
    MenuInfo& scan = TabScreen(menus, "ScanScreen", "ui_title_scan");
    // Home: showing it empties the back stack; the other tabs are reached forward from it.
    browse.isBaseLevel = true;
    menus.searchMenu = frame.searchScreen = &search;
    menus.browseMenu = frame.browseScreen = &browse;
    menus.scanMenu = frame.scanScreen = &scan;
    menus.defaultMenu = &browse;
    frame.searchContent = ScreenContent(search);
    frame.browseContent = ScreenContent(browse);
    frame.scanContent = ScreenContent(scan);

    // The listener below copies this reference and tests it at each press, so a press after the
    // manager is gone does nothing.
    engine::Ref<MenuManager> manager(&menus);
    GameObject& swipe = kit::Box("SlideBack", &root, {0, 0.5f}, {Space(6), 0}).gameObject();
    auto& swipeRect = *swipe.GetComponent<engine::RectTransform>();
    swipeRect.SetAnchorMin({0, 0});
    swipeRect.SetAnchorMax({0, 1});
    swipeRect.SetPivot({0, 0.5f});
    // The anchors now run up the left edge, so the offsets alone give the strip its size: Space(6)
    // wide, from the top of the tab bar to the bottom of the title bar. They replace the height of
    // 0 passed to Box.
    swipeRect.SetOffsetMin({0, kTabBarHeight});
    swipeRect.SetOffsetMax({Space(6), -kTitleBarHeight});
    kit::Fill(swipe, engine::Color::clear());
    auto& slide = swipe.AddComponent<SlideBack>();
    slide.menuManager = manager;
    menus.slideBack = &swipe;

    GameObject& title =
        kit::Box("TitleBar", &root, {0.5f, 1}, {0, kTitleBarHeight}, {0, -kTitleBarHeight / 2}).gameObject();
    auto& titleRect = *title.GetComponent<engine::RectTransform>();
    // Spreading the anchors across the parent turns the width of 0 into full width, since the size
    // then adds to the anchored span. The offset of half the height keeps the bar inside the top
    // edge.
    titleRect.SetAnchorMin({0, 1});
    titleRect.SetAnchorMax({1, 1});
    kit::Fill(title, kBar);
    GameObject& titleText =
        kit::Box("MenuTitle", &title, {0.5f, 0.5f}, {Space(44), kTitleBarHeight}).gameObject();
    menus.menuTitle = &kit::LocLabel(titleText, TextStyle::Heading, kit::kPaper, "");
    engine::Button& back = IconButton("Back", title, {0, 0.5f}, {Space(6), 0}, "\u2190");
    back.onClick.AddPersistentListener([manager] {
        if (manager) manager->MenuBack();
    });
    menus.backButton = &back.gameObject();
    engine::Button& options = IconButton("Options", title, {1, 0.5f}, {-Space(6), 0}, "\u2699");
    // The host is looked up at the press and not captured, so the shell can be built before the
    // overlay host exists.
    options.onClick.AddPersistentListener([] {
        if (OverlayManager* overlays = OverlayManager::instance()) overlays->OpenOverlay(kOptionsOverlay);
    });

    GameObject& bar =
        kit::Box("TabBar", &root, {0.5f, 0}, {0, kTabBarHeight}, {0, kTabBarHeight / 2}).gameObject();
    auto& barRect = *bar.GetComponent<engine::RectTransform>();
    barRect.SetAnchorMin({0, 0});
    barRect.SetAnchorMax({1, 0});
    kit::Fill(bar, kBar);
    NavBarManager& tabs = bar.AddComponent<NavBarManager>();
    // Has to name the same screen as menus.defaultMenu, or the selected tab and the first screen
    // would disagree.
    tabs.defaultScreen = NavBarManager::kBrowseTab;
    frame.tabs = &tabs;
    auto& actions = bar.AddComponent<TabButtonActions>();
    actions._tabClickAudioClip = kit::LoadBuiltInClip("click");
    actions._onDialogConfirmAudioClip = kit::LoadBuiltInClip("open");
    actions._onDialogCancelAudioClip = kit::LoadBuiltInClip("close");
    engine::Ref<TabButtonActions> act(&actions);
    // Ties a tab's object name and label key to the TabButtonActions method its press calls, so
    // one loop can build them all.
    struct Tab {
        const char* name;
        const char* label;
        void (TabButtonActions::*go)();
    };
    // The order sets both a tab's third of the bar and its place in navButtons: TabBrowse is at
    // index 1, in the middle.
    const Tab kTabs[] = {{"TabSearch", "ui_title_search", &TabButtonActions::GoToSearchMenu},
                         {"TabBrowse", "ui_title_browse", &TabButtonActions::GoToBrowseMenu},
                         {"TabScan", "ui_title_scan", &TabButtonActions::GoToScanMenu}};
    for (int i = 0; i < 3; ++i) {
        engine::Animator& tab = TabButton(kTabs[i].name, bar, i, kTabs[i].label);
        tabs.navButtons.emplace_back(&tab);
        // The method pointer is copied into the listener because kTabs is a local array, gone by
        // the time a tab is pressed.
        tab.GetComponent<engine::Button>()->onClick.AddPersistentListener([act, go = kTabs[i].go] {
            if (act) ((*act).*go)();
        });
    }
    return frame;
}

}  // namespace ui::shell
