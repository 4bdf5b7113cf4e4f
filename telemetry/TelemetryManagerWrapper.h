// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "core/singletons/ManagerSingleton.h"
#include "telemetry/Endpoint_ProdPipeline.h"
#include "telemetry/TelemetryManager.h"

// The app's telemetry manager: builds the core with the pipeline endpoint, registers the metadata every
// event carries, sends the start-up events, and lets the core fire queued events each frame.
class TelemetryManagerWrapper : public ManagerSingleton<TelemetryManagerWrapper> {
  public:
    using Verbosity = Oxel::Telemetry::Verbosity;

    // Set once initialised; senders call Manager->Send.
    std::shared_ptr<Oxel::Telemetry::TelemetryManager> Manager;
    // Scene data; empty ones are taken from the "TelemetrySettings" asset when the object wakes.
    std::string projectName;
    std::string pipelineDomain;
    bool useSettingsAsset = true;
    Oxel::Telemetry::EventPosterSettings posterSettings;

    Verbosity EventVerbosity() const;
    // A different value sends "VerbosityChanged".
    void SetEventVerbosity(Verbosity bar);
    Verbosity LogVerbosity() const;
    void SetLogVerbosity(Verbosity bar);

    // The web configuration's "telemetry_endpoint" (default "sandbox1") and "telemetry_override" (default
    // empty).
    std::string GetEndpointEnvironment() const;
    std::string GetOverrideEndpoint() const;

    static std::string SanitizeOperatingSystemPlatform(const std::string& operatingSystem);
    static std::string SanitizeDeviceType(int deviceType);
    static std::string SanitizeDeviceManufacturer(const std::string& deviceModel);

    std::shared_ptr<Oxel::Telemetry::Endpoint_ProdPipeline> endpoint() const { return endpoint_; }

    void Awake() override;
    void Update() override;
    // Gives the pipeline's queue a bounded time to empty.
    void OnApplicationQuit() override;

  protected:
    engine::Routine Initialize() override;

  private:
    std::shared_ptr<Oxel::Telemetry::Endpoint_ProdPipeline> endpoint_;
};
