// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/boot/LoadingBar.h"
#include "core/singletons/ManagerSingleton.h"
#include "core/startup/LoadingCoordinator.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/shell/ButtonInfo.h"
#include "ui/shell/ConsentPopup.h"

// The loading coordinator of the boot scene: brings the app up in a fixed order behind the loading
// screen, creates the managers as its children, and stays for the whole run as the service that the
// lower layers reach through core::LoadingCoordinator.
class CardCollectorManager : public ManagerSingleton<CardCollectorManager>, public core::LoadingCoordinator {
  public:
    static constexpr const char* kFirstLaunchKey = "firstLaunch";
    static constexpr const char* kConsentVersionKey = "consentVersion";
    static constexpr const char* kDebugProceed = "Debug proceed";

    std::string firstSceneToLoad;
    engine::Ref<engine::Text> text;
    engine::Ref<LoadingBar> loadingBar;
    engine::Template confirmDialog;
    engine::Ref<engine::RectTransform> confirmTransform;
    engine::Ref<ConsentPopup> consentPopupComponent;
    std::vector<engine::Template> managersList;
    engine::AudioSource::Clip _loadingAudioClip;
    engine::AudioSource::Clip _endLoadingAudioClip;
    engine::AudioSource::Clip _inGameAudioClip;
    float curPercentage = 0;

    static CardCollectorManager* instance() { return ManagerSingleton<CardCollectorManager>::instance(); }

    // core::LoadingCoordinator
    void SetLoadText(const std::string& loadText) override;
    void AddLoadPercentage(float percentage) override;
    float loadIncrement() const override { return loadIncrement_; }
    std::string scanGuid() const override { return scanGuid_; }
    void SetScanGuid(std::string guid) override { scanGuid_ = std::move(guid); }
    engine::MonoBehaviour* routineHost() override { return this; }
    engine::GameObject* consentPopup() override;

    void SetLoadPercentage(float percentage);
    void FinishLoading();
    engine::Routine ErrorPopup(std::string msg, bool allowContinue, std::string fallbackMSG);
    engine::Routine HoldPopup(std::string msg, bool allowContinue);
    // True while a blocking dialog holds start-up.
    bool holding() const { return holding_; }
    // The whole number of a configuration text; anything else logs an error and gives the fallback.
    static int ParseWholeNumber(const std::string& key, const std::string& text, int fallback);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Routine StartUp();
    engine::Routine InitializeManagers();
    engine::Routine BroadcastMessage();
    engine::Routine DownloadAndLoadHashSaveFile();
    engine::Routine ConsentGate();
    void InitPopup(const std::string& msg, const std::optional<std::vector<ButtonInfo>>& buttons);
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);

    std::string scanGuid_;
    float loadIncrement_ = 0;
    bool holding_ = false;
    int logListener_ = 0;
};

// A component without fields or behaviour.
class CardCollectorManagerStub : public engine::MonoBehaviour {};
