// SPDX-License-Identifier: MIT
#include "app/boot/Scenes.h"

#include "app/boot/CardCollectorManager.h"
#include "app/boot/LoadingScreenView.h"
#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/GoalsManager.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "catalogue/manager/ReleaseManager.h"
#include "content/assets/AssetBundleManager.h"
#include "content/config/ConfigService.h"
#include "content/localization/LocalizationManager.h"
#include "content/logging/LoggingManager.h"
#include "content/network/NetworkHandler.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "telemetry/TelemetryManagerWrapper.h"
#include "telemetry/analytics/AnalyticsManager.h"
#include "ui/browse/BrowseTemplates.h"
#include "ui/browse/BrowseView.h"
#include "ui/browse/SetScreenView.h"
#include "ui/cardview/CardViewTemplates.h"
#include "ui/kit/BuiltInClips.h"
#include "ui/kit/KitTemplates.h"
#include "ui/scan/ScanTemplates.h"
#include "ui/search/FilterManager.h"
#include "ui/search/ResultsGridView.h"
#include "ui/search/ScrollerController.h"
#include "ui/search/SearchScreenView.h"
#include "ui/search/SearchTemplates.h"
#include "ui/shell/ConfirmDialogView.h"
#include "ui/shell/ConsentPopupView.h"
#include "ui/shell/LetterboxView.h"
#include "ui/shell/OptionsView.h"
#include "ui/shell/OverlayManagerView.h"
#include "ui/shell/Restart.h"
#include "ui/shell/ShellFrameView.h"
#include "ui/shell/ShellTemplates.h"
#include "ui/widgets/WidgetsTemplates.h"

namespace app {
namespace {

using engine::GameObject;

// The start-up order: telemetry first, so the other managers' start-up can already send events; the
// release schedule gates the catalogue, and the catalogue and owned cards come before what shows cards.
// The debug manager is there in every build; its flags stay off.
const char* const kManagers[] = {"TelemetryManager", "ReleaseManager",       "CardDatabase",
                                 "PlayerCardsOwned", "GoalsManager",         "MusicManager",
                                 "SFXManager",       "PrivacyAndTOUManager", "DebugManager"};

void BuildBootScene(engine::Scene&) {
    GameObject::Create("NetworkHandler")->AddComponent<content::NetworkHandler>();
    GameObject::Create("ConfigService")->AddComponent<content::ConfigService>();
    // Senders at once, from bench_startup's cold starts on the 150-set catalogue: 5 -> 16 takes 4.1 s
    // to 2.8 s over loopback and 14.6 s to 8.7 s at 100 ms a request; past 16 they shrink little (32:
    // 2.4 s and 7.4 s) while twice the packages finish, and are checked, in one frame. Warm starts send
    // none.
    auto& bundles = GameObject::Create("AssetBundleManager")->AddComponent<content::AssetBundleManager>();
    bundles.assetBundleWorkers = 16;
    GameObject::Create("LocalizationManager")->AddComponent<content::LocalizationManager>();
    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    GameObject::Create("LoggingManager")->AddComponent<content::LoggingManager>();
    // Stays in the boot scene: every later scene's input goes through it.
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    const LoadingScreenParts loading = BuildLoadingScreen(*GameObject::Create("LoadingCanvas"));
    ConsentPopup& consent = ui::shell::BuildConsentPopup(*GameObject::Create("ConsentCanvas"));

    auto& coordinator = GameObject::Create("CardCollectorManager")->AddComponent<CardCollectorManager>();
    coordinator.firstSceneToLoad = kContentScene;
    coordinator.text = loading.loadText;
    coordinator.loadingBar = loading.bar;
    coordinator.confirmDialog = engine::Template{ui::shell::kConfirmDialogTemplate};
    coordinator.confirmTransform = loading.dialogs;
    coordinator.consentPopupComponent = &consent;
    for (const char* manager : kManagers) coordinator.managersList.push_back(engine::Template{manager});
    coordinator._loadingAudioClip = ui::kit::LoadBuiltInClip("loading");
    coordinator._endLoadingAudioClip = ui::kit::LoadBuiltInClip("endloading");
    coordinator._inGameAudioClip = ui::kit::LoadBuiltInClip("ingame");
}

// The search screen in the search tab, and its results on a screen of their own that a search opens.
void BuildSearchTab(const ui::shell::ShellFrame& frame) {
    FilterManager& search = ui::search::BuildSearchScreen(*frame.searchContent);
    MenuInfo& results = ui::shell::AddScreen(*frame.menus, "ResultsScreen", "ui_title_results", false);
    const ui::search::ResultsScreenParts parts =
        ui::search::BuildResultsScreen(*ui::shell::ScreenContent(results));
    search.menuManager = frame.menus;
    search.resultsMenu = &results;
    search.scrollerController = parts.grid;
    search.resultCountText = parts.countText;
}

void BuildContentScene(engine::Scene&) {
    OverlayManager& overlays = ui::shell::BuildOverlayHost(*GameObject::Create("OverlayCanvas"));
    ui::shell::BuildLetterbox(overlays);
    ui::shell::BuildOptionsOverlay(overlays);
    // The frame of tabs and screens; each tab's screen is built in its content root.
    const ui::shell::ShellFrame frame = ui::shell::BuildShellFrame(*GameObject::Create("ShellCanvas"));
    ui::browse::BuildSeriesList(*frame.browseContent);
    ui::browse::BuildSetView(frame);
    ui::browse::BuildGoalsOverlay(overlays);
    BuildSearchTab(frame);
}

void BuildRestartScene(engine::Scene&) {
    GameObject::Create(kRestartCamera)->AddComponent<RestartGameClearCache>().bootScene = kBootScene;
}

}  // namespace

void RegisterTemplates(engine::World& world) {
    ui::kit::RegisterTemplates(world);
    ui::widgets::RegisterTemplates(world);
    ui::shell::RegisterTemplates(world);
    ui::search::RegisterTemplates(world);
    ui::browse::RegisterTemplates(world);
    ui::cardview::RegisterTemplates(world);
    ui::scan::RegisterTemplates(world);
    world.RegisterTemplate(kLoadingCardTemplate, BuildLoadingCard);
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
}

void RegisterScenes(engine::World& world) {
    RegisterTemplates(world);
    world.RegisterScene(kBootScene, BuildBootScene);
    world.RegisterScene(kContentScene, BuildContentScene);
    world.RegisterScene(kRestartScene, BuildRestartScene);
}

}  // namespace app
