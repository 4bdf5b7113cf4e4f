// SPDX-License-Identifier: MIT
#include "telemetry/analytics/AnalyticsManager.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "telemetry/TelemetrySettings.h"
#include "telemetry/analytics/AnalyticsEventTypes.h"
#include "telemetry/datadog/DataDogAPI.h"

using namespace Oxel::Analytics;

// Connects the scene's analytics settings to a Datadog client and passes events to it. Awake
// settles the key and address, then Start runs the routine that makes the client, then the data
// provider, and sends the first event. That order matters, because SendAnalyticsEvent drops events
// until both exist.
void AnalyticsManager::Awake() {
    ManagerSingleton::Awake();
    // One filled value is enough to keep the asset out: a scene with only a key keeps its empty
    // address.
    if (!useSettingsAsset || !_dataDogKey.empty() || !_dataDogUri.empty()) return;
    if (auto settings = Oxel::Telemetry::TelemetrySettings::Find()) {
        _dataDogKey = settings->dataDogKey;
        _dataDogUri = settings->dataDogUri;
    }
}

void AnalyticsManager::Start() {
    StartRoutine(StartUp());
}

engine::Routine AnalyticsManager::StartUp() {
    InitializeAPIs(_dataDogKey, _dataDogUri);
    _analyticsDataProvider = std::make_shared<AnalyticsDataProvider>();
    SendAnalyticsEvent(AnalyticsEvent(AnalyticsEventTypes::StartUp, ""));
    co_await engine::NextFrame{};
}

void AnalyticsManager::InitializeAPIs(const std::string& key, const std::string& uri) {
    _dataDogApi = std::make_shared<Oxel::DataDog::DataDogAPI>(Oxel::DataDog::DataDogPayloadBuilder{},
                                                              posterSettings, uri, key);
}

void AnalyticsManager::SendAnalyticsEvent(AnalyticsEvent event) {
    if (!_dataDogApi || !_analyticsDataProvider) {
        engine::Debug::LogError("AnalyticsManager has not started: event " + event.EventName + " dropped");
        return;
    }
    _analyticsDataProvider->AddEventStandardData(event);
    if (!_interactionType.empty()) event.Add("Interaction", _interactionType);
    try {
        _dataDogApi->SendAnalyticsEvent(event);
    } catch (const std::invalid_argument& e) {
        // A bad address is logged here so that it doesn't reach the caller; other exception types
        // pass through.
        engine::Debug::LogError(std::string("AnalyticsManager has invalid uri ") + e.what());
    }
}

void AnalyticsManager::OnApplicationQuit() {
    // The interface has no queue to drain, hence the cast; it gives null if no client was made.
    if (auto api = std::dynamic_pointer_cast<Oxel::DataDog::DataDogAPI>(_dataDogApi))
        api->httpClient().Drain();
}
