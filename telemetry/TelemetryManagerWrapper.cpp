// SPDX-License-Identifier: MIT
#include "telemetry/TelemetryManagerWrapper.h"

#include <exception>

#include "content/config/ConfigService.h"
#include "core/build/GameVersionInfo.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"
#include "telemetry/AppLaunchEvent.h"
#include "telemetry/DeviceFacts.h"
#include "telemetry/TelemetrySettings.h"

using Oxel::Build::GameVersionInfo;
using namespace Oxel::Telemetry;

namespace {

// The app's telemetry is set up and driven from here. Awake fills empty scene fields from the
// settings asset, and Initialize uses them to build the endpoint and the core manager, register
// metadata callbacks and send the first events. The callbacks run again for each event that is
// stamped, so they read current device and version facts. Until Manager is set, the verbosity
// getters answer Quiet and the setters and Update do nothing.
std::string ConfigValue(const std::string& key, const std::string& fallback) {
    auto* config = content::ConfigService::instance();
    return config ? config->GetValue(key, fallback) : fallback;
}

// These numbers are turned back into names by SanitizeDeviceType, so the two mappings must change
// together. An unlisted type gives 0, which becomes "Unknown" there.
int PlatformDeviceType() {
    const std::string type = engine::SystemInfo::DeviceType();
    if (type == "Handheld") return 1;
    if (type == "Console") return 2;
    if (type == "Desktop") return 3;
    return 0;
}

}  // namespace

void TelemetryManagerWrapper::Awake() {
    ManagerSingleton::Awake();
    if (!useSettingsAsset) return;
    if (auto settings = TelemetrySettings::Find()) {
        // Scene values take precedence; the asset fills only the fields left empty.
        if (projectName.empty()) projectName = settings->projectName;
        if (pipelineDomain.empty()) pipelineDomain = settings->pipelineDomain;
    }
}

std::string TelemetryManagerWrapper::GetEndpointEnvironment() const {
    return ConfigValue("telemetry_endpoint", "sandbox1");
}

std::string TelemetryManagerWrapper::GetOverrideEndpoint() const {
    return ConfigValue("telemetry_override", "");
}

// Keeps the text before the first space: "Linux 6.1" gives "Linux". Without a space, find returns
// npos and substr keeps the whole text.
std::string TelemetryManagerWrapper::SanitizeOperatingSystemPlatform(const std::string& operatingSystem) {
    return operatingSystem.substr(0, operatingSystem.find(' '));
}

std::string TelemetryManagerWrapper::SanitizeDeviceType(int deviceType) {
    switch (deviceType) {
        case 1:
            return "Handheld";
        case 2:
            return "Console";
        case 3:
            return "Desktop";
        default:
            return "Unknown";
    }
}

// Cuts at the first hyphen or space, whichever comes earlier: "Maker-X1 Pro" gives "Maker". A
// model with neither is returned whole.
std::string TelemetryManagerWrapper::SanitizeDeviceManufacturer(const std::string& deviceModel) {
    return deviceModel.substr(0, deviceModel.find_first_of("- "));
}

engine::Routine TelemetryManagerWrapper::Initialize() {
    try {
        // Set before anything is sent, because the filter and the "source" metadata both read the
        // owner. As "Client", the manager drops server-only events.
        TelemetryManager::SetManagerOwner("Client");
        endpoint_ = std::make_shared<Endpoint_ProdPipeline>(
            GetEndpointEnvironment(), projectName, GetOverrideEndpoint(), pipelineDomain, posterSettings);
        auto info = GameVersionInfo::instance();
        auto manager = std::make_shared<TelemetryManager>(
            info ? info->appChangeVersion : std::string(),
            [](const std::string& text) { engine::Debug::Log(text); }, endpoint_);

        // The callback captures this copy, so it doesn't depend on the wrapper's lifetime, and
        // later changes to projectName don't reach events.
        const std::string project = projectName;
        manager->MetadataCallbacks.Set("product_id", [project] { return Text(project); });
        manager->MetadataCallbacks.Set("sku_id", [] {
            auto version = GameVersionInfo::instance();
            return Text(version ? version->GetBundleIdentifier() : std::string());
        });
        manager->MetadataCallbacks.Set("source", [] { return Text(TelemetryManager::ManagerOwner()); });
        // A missing version object or a missing active environment both end as empty text, so the
        // key is present either way.
        manager->MetadataCallbacks.Set("environment", [] {
            auto version = GameVersionInfo::instance();
            auto env = version ? version->activeServerEnv() : std::nullopt;
            return Text(env ? env->envName : std::string());
        });
        manager->MetadataCallbacks.Set("device_id",
                                       [] { return Text(engine::SystemInfo::DeviceUniqueIdentifier()); });
        manager->MetadataCallbacks.Set("os_platform", [] {
            return Text(SanitizeOperatingSystemPlatform(engine::SystemInfo::OperatingSystem()));
        });
        manager->MetadataCallbacks.Set("device_type",
                                       [] { return Text(SanitizeDeviceType(PlatformDeviceType())); });
        manager->MetadataCallbacks.Set("device_manufacturer", [] {
            return Text(SanitizeDeviceManufacturer(engine::SystemInfo::DeviceModel()));
        });
        manager->MetadataCallbacks.Set("device_model",
                                       [] { return Text(engine::SystemInfo::DeviceModel()); });
        manager->MetadataCallbacks.Set("locale", [] { return Text(DeviceFacts::CultureName()); });

        // Published only after all callbacks are registered, so events sent through Manager carry
        // the full metadata. An exception before this point leaves Manager unset.
        Manager = manager;
        // Raising the bar from its initial Quiet sends "VerbosityChanged" before the launch event.
        // The logging bar is still Verbose at that moment, so this event is logged with its data,
        // while later ones are logged by name only.
        manager->SetEventVerbosityBar(Verbosity::Verbose);
        manager->LoggingVerbosityBar = Verbosity::Normal;
        manager->Send(std::make_shared<AppLaunchEvent>());
    } catch (const std::exception& e) {
        SetInitializationFailure(e.what());
    }
    // Makes this function a coroutine; it has no co_await, so the body runs through without
    // suspending between its steps.
    co_return;
}

TelemetryManagerWrapper::Verbosity TelemetryManagerWrapper::EventVerbosity() const {
    return Manager ? Manager->EventVerbosityBar() : Verbosity::Quiet;
}

void TelemetryManagerWrapper::SetEventVerbosity(Verbosity bar) {
    if (Manager && bar != Manager->EventVerbosityBar()) Manager->SetEventVerbosityBar(bar);
}

TelemetryManagerWrapper::Verbosity TelemetryManagerWrapper::LogVerbosity() const {
    return Manager ? Manager->LoggingVerbosityBar : Verbosity::Quiet;
}

void TelemetryManagerWrapper::SetLogVerbosity(Verbosity bar) {
    if (Manager) Manager->LoggingVerbosityBar = bar;
}

void TelemetryManagerWrapper::Update() {
    if (Manager) Manager->Update();
}

void TelemetryManagerWrapper::OnApplicationQuit() {
    // The endpoint is created before the manager, so it may need draining even when Manager was
    // never set.
    if (endpoint_) endpoint_->poster().Drain();
}
