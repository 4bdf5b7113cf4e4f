// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "core/singletons/ManagerSingleton.h"
#include "telemetry/EventPoster.h"
#include "telemetry/analytics/AnalyticsDataProvider.h"
#include "telemetry/analytics/AnalyticsEvent.h"

// The analytics manager of the boot scene: makes the Datadog client when it starts, sends "StartUp", and
// adds the standard fields and the current interaction type to every event.
class AnalyticsManager : public ManagerSingleton<AnalyticsManager> {
  public:
    // Scene data; when both are empty they are taken from the "TelemetrySettings" asset as the object wakes.
    std::string _dataDogKey;
    std::string _dataDogUri;
    bool useSettingsAsset = true;
    Oxel::Telemetry::EventPosterSettings posterSettings;

    // Returns at once; the post is not awaited.
    void SendAnalyticsEvent(Oxel::Analytics::AnalyticsEvent event);
    void UpdateInteractionType(const std::string& text) { _interactionType = text; }
    const std::string& interactionType() const { return _interactionType; }
    // Replaces the client.
    void InitializeAPIs(const std::string& key, const std::string& uri);

    Oxel::Analytics::AnalyticsDataProvider* dataProvider() const { return _analyticsDataProvider.get(); }

    void Awake() override;
    void Start() override;
    // Gives the queue of posts a bounded time to empty.
    void OnApplicationQuit() override;

  private:
    engine::Routine StartUp();

    std::shared_ptr<Oxel::Analytics::IAnalyticsAPI> _dataDogApi;
    std::shared_ptr<Oxel::Analytics::AnalyticsDataProvider> _analyticsDataProvider;
    std::string _interactionType;
};
