// SPDX-License-Identifier: MIT
#include "app/boot/CardCollectorManager.h"

#include <charconv>
#include <exception>

#include "content/assets/AssetBundleManager.h"
#include "content/config/ConfigService.h"
#include "content/localization/LocalizationAssetStub.h"
#include "content/localization/LocalizationManager.h"
#include "content/network/NetworkHandler.h"
#include "core/build/GameVersionInfo.h"
#include "core/commands/Command.h"
#include "core/util/Guid.h"
#include "engine/device/BuildFlags.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "telemetry/analytics/AnalyticsManager.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/shell/MusicManager.h"
#include "ui/shell/Restart.h"

namespace {

// Takes the app from launch to its first content scene as one chain of routines. Start launches
// StartUp, which waits in turn for the network check, web configuration, asset manifest, language,
// managers, broadcast message, hash package, first scene and consent, so a later step can use what
// an earlier one fetched. A failed check or a broadcast message opens a dialog and sets holding_,
// and the chain waits until a proceed or OK button clears it. curPercentage carries the progress
// to the loading bar throughout.
std::string StartupText(const std::string& key) {
    auto stub = content::LocalizationAssetStub::instance();
    return stub ? stub->GetString(key) : content::LocalizationAssetStub::MissingString(key);
}

// Gives the fallback when there is no configuration service, so callers need no null check of
// their own.
std::string ConfigValue(const std::string& key, const std::string& fallback) {
    content::ConfigService* config = content::ConfigService::instance();
    return config ? config->GetValue(key, fallback) : fallback;
}

bool DevelopmentBuild() {
    return engine::BuildFlags::IsDevelopmentBuild();
}

}  // namespace

void CardCollectorManager::Awake() {
    ManagerSingleton<CardCollectorManager>::Awake();
    core::LoadingCoordinator::Register(this);
}

void CardCollectorManager::Start() {
    StartRoutine(StartUp());
}

void CardCollectorManager::OnDestroy() {
    // Pairs with Register in Awake, so that the lower layers are not left with a pointer to a
    // destroyed coordinator.
    core::LoadingCoordinator::Unregister(this);
    if (logListener_) engine::Debug::RemoveListener(logListener_);
    logListener_ = 0;
}

// Acts on the return from a pause only. Every canvas is marked first and then rebuilt in one pass.
void CardCollectorManager::OnApplicationPause(bool paused) {
    if (paused) return;
    if (engine::World* world = engine::World::Current())
        for (engine::Canvas* canvas : world->FindObjectsOfType<engine::Canvas>())
            if (auto* rect = canvas->GetComponent<engine::RectTransform>())
                engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    engine::LayoutRebuilder::RebuildPending();
    engine::Debug::Log("force redraw !");
}

engine::GameObject* CardCollectorManager::consentPopup() {
    ConsentPopup* popup = consentPopupComponent.get();
    return popup ? &popup->gameObject() : nullptr;
}

// Takes a localization key, not the text to show; StartupText looks it up.
void CardCollectorManager::SetLoadText(const std::string& loadText) {
    if (engine::Text* label = text.get()) label->SetText(StartupText(loadText));
}

// Sets an absolute fraction, where 1 is the full bar. The value is remembered even without a bar,
// because AddLoadPercentage builds on it.
void CardCollectorManager::SetLoadPercentage(float percentage) {
    curPercentage = percentage;
    if (LoadingBar* bar = loadingBar.get()) bar->SetLoadPercentage(curPercentage);
}

// Adds to the last fraction without clamping. The next absolute step of InitializeManagers
// replaces whatever was added in between.
void CardCollectorManager::AddLoadPercentage(float percentage) {
    SetLoadPercentage(curPercentage + percentage);
}

void CardCollectorManager::FinishLoading() {
    engine::Debug::Log("Start Game");
    if (LoadingBar* bar = loadingBar.get()) bar->FinishLoad();
}

int CardCollectorManager::ParseWholeNumber(const std::string& key, const std::string& text, int fallback) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number that fits an int: "12" gives 12, while "12a" stops before
    // the end, and "+5", " 5", an empty text or an overflowing number also give the fallback.
    if (ec == std::errc() && ptr == end && !text.empty()) return value;
    engine::Debug::LogError("The web configuration's " + key + " \"" + text +
                            "\" is not a whole number; using " + std::to_string(fallback));
    return fallback;
}

void CardCollectorManager::HandleLog(const std::string&, const std::string&, engine::LogType) {
    // Errors and exceptions are looked at and nothing more is done: a manager's failure reaches start-up
    // through its routine, not through the log.
}

engine::Routine CardCollectorManager::StartUp() {
    const bool development = DevelopmentBuild();
    // Outside development builds, only the more serious log messages pass the filter.
    if (!development) engine::Debug::SetFilterLogType(engine::LogType::Error);
    // The first-launch flag is written only near the end of this routine, so a launch that stops
    // before then is reported as a first launch again next time.
    if (AnalyticsManager* analytics = AnalyticsManager::instance())
        analytics->UpdateInteractionType(
            engine::PlayerPrefs::GetInt(kFirstLaunchKey, 0) == 0 ? "ZarnettFirstLaunch" : "ZarnettLaunch");
    // Zero means no listener. An earlier one is removed first, so that messages do not reach
    // HandleLog twice.
    if (logListener_) engine::Debug::RemoveListener(logListener_);
    // The callbacks below hold this reference instead of a bare this, and test it before use,
    // because they can run after the coordinator is destroyed.
    engine::Ref<CardCollectorManager> self(this);
    logListener_ =
        engine::Debug::AddListener([self](const std::string& s, const std::string& t, engine::LogType ty) {
            if (self) self->HandleLog(s, t, ty);
        });
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->clock().SetTargetFrameRate(30);
    // Keeps the coordinator, and the managers created as its children, alive across scene changes.
    engine::DontDestroyOnLoad(gameObject());

    // Stays false when there is no network handler, which then counts as no connection. The
    // callback writes to it by reference, which holds because this routine waits for the check to
    // finish.
    bool reachable = false;
    if (content::NetworkHandler* network = content::NetworkHandler::instance()) {
        auto report = [&reachable](bool ok) { reachable = ok; };
        co_await network->CheckInternetConnection(report);
    }
    if (!reachable) co_await ErrorPopup("ui_errornet", development, "");

    SetLoadText("ui_loadbase");
    co_await InitializeManagers();

    // Comes after InitializeManagers because the music manager can be one of the managers created
    // there; before that, instance() may have nothing to give.
    if (MusicManager* music = MusicManager::instance()) music->Play(_loadingAudioClip, true, nullptr);
    co_await BroadcastMessage();
    scanGuid_ = core::NewGuidText();
    // The camera permission question exists on phones only.
    co_await DownloadAndLoadHashSaveFile();
    // Additive loading leaves the boot scene in place, so the loading screen stays up while the
    // content scene is built. An empty name skips the step.
    if (engine::World* world = engine::World::Current(); world && !firstSceneToLoad.empty()) {
        auto load = world->LoadScene(firstSceneToLoad, engine::LoadSceneMode::Additive);
        co_await load;
    }
    SetLoadPercentage(1);
    co_await engine::Seconds{0.5f};

    // Set only after the managers and the first scene have been waited for. The consent step
    // follows, and its Save also writes this flag out.
    if (engine::PlayerPrefs::GetInt(kFirstLaunchKey, 0) == 0) engine::PlayerPrefs::SetInt(kFirstLaunchKey, 1);
    co_await ConsentGate();
    FinishLoading();

    // The in-game music follows once the end clip stops; the music manager runs the command once.
    CommandPtr playInGame = Command::Obtain<engine::Ref<CardCollectorManager>>(
        self, [](engine::Ref<CardCollectorManager> coordinator) {
            if (!coordinator) return;
            if (MusicManager* music = MusicManager::instance())
                music->Play(coordinator->_inGameAudioClip, true, nullptr);
        });
    if (MusicManager* music = MusicManager::instance()) music->Play(_endLoadingAudioClip, false, playInGame);
}

engine::Routine CardCollectorManager::InitializeManagers() {
    const bool development = DevelopmentBuild();
    const auto version = Oxel::Build::GameVersionInfo::instance();
    engine::Debug::Log("InitializeManagers App " + (version ? version->GetGameVersion() : std::string()));
    // Three fixed steps (configuration, manifest, language) plus one for each manager. With nine
    // managers the increment is 1/12: the fixed steps reach 3/12, the first manager sets 4/12 and
    // the ninth 12/12.
    loadIncrement_ = 1.0f / static_cast<float>(managersList.size() + 3);

    content::ConfigService* config = content::ConfigService::instance();
    if (config) co_await config->LoadWebConfig();
    SetLoadPercentage(loadIncrement_);
    // A release build offers only a retry here; a development build can also proceed without the
    // configuration.
    if (!config || config->HasError()) co_await ErrorPopup("ui_errorserver", development, "");

    SetLoadText("ui_loadassets");
    content::AssetBundleManager* assets = content::AssetBundleManager::instance();
    const std::string contentPath = ConfigValue("contentpath", "");
    // An absent key reads as "-1", which parses normally, so the fallback is reached without an
    // error in the log. Only malformed text logs one.
    const int manifestVersion = ParseWholeNumber("manifestVersion", ConfigValue("manifestVersion", "-1"), -1);
    if (assets) co_await assets->LoadAssetManifest(contentPath, manifestVersion);
    SetLoadPercentage(2.0f * loadIncrement_);
    // The editor's local manifest is looked at first, and its dialog can always be passed.
    // Otherwise the web manifest decides, and a missing asset manager counts as an error.
    if (engine::BuildFlags::IsEditor() && assets && assets->hasLocalManifestError)
        co_await ErrorPopup("ui_errorlocalassets", true, "");
    else if (!assets || assets->HasWebManifestError())
        co_await ErrorPopup("ui_errorremoteassets", development, "");

    SetLoadText("ui_loadloc");
    if (content::LocalizationManager* loc = content::LocalizationManager::instance())
        co_await loc->LoadLanguage();
    SetLoadPercentage(3.0f * loadIncrement_);

    for (std::size_t i = 0; i < managersList.size(); ++i) {
        SetLoadPercentage(static_cast<float>(i + 4) * loadIncrement_);
        // An empty entry creates nothing, but its share of the bar has already been counted, so
        // the last index still ends at 1.
        if (managersList[i].empty()) continue;
        engine::GameObject* made = nullptr;
        try {
            made = engine::Instantiate(managersList[i], &gameObject());
        } catch (const std::exception& e) {
            // A template that throws counts as a manager that failed, so start-up shows its dialog.
            engine::Debug::LogException(e);
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
        engine::Ref<ManagerBase> manager = made ? made->GetComponent<ManagerBase>() : nullptr;
        bool succeeded = false;
        if (!manager) {
            engine::Debug::LogError("Failed to initialize manager at index " + std::to_string(i));
        } else {
            // A manager whose initialisation threw has failed, whatever its flag says.
            const engine::RoutineResult initialised = co_await manager->InitializeManager();
            // The manager is tested again because it may have been destroyed while its
            // initialization was awaited.
            succeeded = initialised && manager && manager->SuccessfulInit();
        }
        // The index in the fallback text tells which entry of managersList failed. Loading goes on
        // with the next manager if the dialog is passed.
        if (!succeeded)
            co_await ErrorPopup("ui_error_init", development,
                                "Failed to initialize game: " + std::to_string(i));
    }
    engine::Debug::Log("Finished Loading Managers");
}

engine::Routine CardCollectorManager::BroadcastMessage() {
    SetLoadText("ui_loadbase");
    content::LocalizationManager* loc = content::LocalizationManager::instance();
    const std::string tag = loc ? loc->GetCurrentLanguage() : std::string("en");
    // The message for the current language wins over the general one: with "en", "bcmsg_en" is
    // read before "bcmsg". If both are empty, no dialog opens.
    std::string message = ConfigValue("bcmsg_" + tag, "");
    if (message.empty()) message = ConfigValue("bcmsg", "");
    if (message.empty()) co_return;
    // The exact text "False" under either key takes the OK button away. Nothing then clears
    // holding_, so start-up stays at the message.
    const bool dismissable =
        ConfigValue("bcdismiss_" + tag, "") != "False" && ConfigValue("bcdismiss", "") != "False";
    co_await HoldPopup(message, dismissable);
}

engine::Routine CardCollectorManager::DownloadAndLoadHashSaveFile() {
    SetLoadText("ui_loadbase");
    if (content::AssetBundleManager* assets = content::AssetBundleManager::instance())
        co_await assets->LoadAssetBundle("hashes", 0, {}, true);
}

engine::Routine CardCollectorManager::ConsentGate() {
    const int configured = ParseWholeNumber("consent_version", ConfigValue("consent_version", "0"), 0);
    const int stored = engine::PlayerPrefs::GetInt(kConsentVersionKey, 0);
    const bool accepted = engine::PlayerPrefs::GetString(ConsentPopup::kAckConsentKey, "false") == "true";
    // Asks again when the configured version is newer: stored 1 and configured 2 reopens the popup
    // even after an earlier acceptance. An absent configured version reads as 0 and so never
    // forces this by itself.
    if (!accepted || configured > stored) {
        // Must come before the wait below, which would otherwise see the old "true" and end at
        // once.
        engine::PlayerPrefs::SetString(ConsentPopup::kAckConsentKey, "false");
        if (ConsentPopup* popup = consentPopupComponent.get())
            popup->OpenConsentPopupIntro();
        else
            engine::Debug::LogError("CardCollectorManager has no consent popup");
        // The answer arrives through the preference, not through a callback, so it is polled once
        // a second.
        while (engine::PlayerPrefs::GetString(ConsentPopup::kAckConsentKey, "false") != "true")
            co_await engine::Seconds{1};
    }
    engine::PlayerPrefs::SetInt(kConsentVersionKey, configured);
    engine::PlayerPrefs::Save();
}

// The message is a localization key. Retry leaves for the restart scene without clearing holding_,
// so start-up does not move on behind it; only the proceed button lets this routine finish.
engine::Routine CardCollectorManager::ErrorPopup(std::string msg, bool allowContinue,
                                                 std::string fallbackMSG) {
    holding_ = true;
    std::vector<ButtonInfo> buttons;
    buttons.emplace_back(StartupText("ui_retry"), [] { RestartGame::LoadRestartScene(); });
    if (allowContinue) {
        engine::Ref<CardCollectorManager> self(this);
        buttons.emplace_back(kDebugProceed, [self] {
            if (self) self->holding_ = false;
        });
    }
    std::string shown = StartupText(msg);
    // A key without a text comes back carrying this marker. The fallback then replaces it, unless
    // it is empty.
    if (shown.find("MISSING STRING <") != std::string::npos && !fallbackMSG.empty()) shown = fallbackMSG;
    InitPopup(shown, buttons);
    while (holding_) co_await engine::NextFrame{};
}

// Unlike ErrorPopup, shows the message as it stands, since it comes from the configuration already
// worded.
engine::Routine CardCollectorManager::HoldPopup(std::string msg, bool allowContinue) {
    holding_ = true;
    // Left without a value, not as an empty list, when the message cannot be dismissed.
    std::optional<std::vector<ButtonInfo>> buttons;
    if (allowContinue) {
        engine::Ref<CardCollectorManager> self(this);
        buttons.emplace();
        buttons->emplace_back(StartupText("ui_ok"), [self] {
            if (self) self->holding_ = false;
        });
    }
    InitPopup(msg, buttons);
    while (holding_) co_await engine::NextFrame{};
}

void CardCollectorManager::InitPopup(const std::string& msg,
                                     const std::optional<std::vector<ButtonInfo>>& buttons) {
    // Without a dialog area the dialog becomes a child of the coordinator itself.
    engine::GameObject* parent = confirmTransform ? &confirmTransform->gameObject() : &gameObject();
    engine::GameObject* made = engine::Instantiate(confirmDialog, parent);
    ConfirmDialog* dialog = made ? made->GetComponent<ConfirmDialog>() : nullptr;
    if (!dialog) {
        engine::Debug::LogError("CardCollectorManager: the dialog template has no ConfirmDialog");
        return;
    }
    dialog->SetupDialog({msg}, buttons, true);
}
