// SPDX-License-Identifier: MIT
#include "telemetry/Endpoint_ProdPipeline.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "core/util/Guid.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"
#include "engine/web/WebRequest.h"
#include "telemetry/TelemetryEventSerializationWrapper.h"

namespace Oxel::Telemetry {

namespace {

// Puts `mark` before each character (from the second on) that lower-casing changed.
std::string Separated(const std::string& name, char mark) {
    // The two strings are compared index by index, which relies on lower-casing keeping the
    // length.
    const std::string lower = engine::AsciiLower(name);
    std::string out;
    for (size_t i = 0; i < lower.size(); ++i) {
        // "AppLaunch" with '-' gives "app-launch"; the first character never gets a mark. Each
        // capital counts by itself, so "userID" with '_' gives "user_i_d".
        if (i > 0 && lower[i] != name[i]) out += mark;
        out += lower[i];
    }
    return out;
}

// One left-to-right pass, as a plain replace does: "---" leaves "--".
std::string CollapseDoubled(const std::string& text, char mark) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // Skips the second mark of a pair, so "a--b" becomes "a-b".
        if (text[i] == mark && i + 1 < text.size() && text[i + 1] == mark) ++i;
    }
    return out;
}

}  // namespace

// The strings are taken by value and moved into the members; inside each initialiser's parentheses
// the name means the parameter, not the member.
Endpoint_ProdPipeline::Endpoint_ProdPipeline(std::string environment, std::string project,
                                             std::string urlOverride, std::string pipelineDomain,
                                             EventPosterSettings posterSettings)
    : environmentToSendTo(std::move(environment)),
      urlOverride(std::move(urlOverride)),
      project(std::move(project)),
      pipelineDomain(std::move(pipelineDomain)),
      poster_(kLogPrefix, posterSettings) {}

std::string Endpoint_ProdPipeline::ConvertEventNameToUrlStyle(const std::string& eventName) {
    // A name already in lower case passes through untouched, so its underscores stay: "app_launch"
    // is not turned into "app-launch".
    if (engine::AsciiLower(eventName) == eventName) return eventName;
    // "App_Launch" becomes "app_-launch", then "app--launch" after the replace, and the collapse
    // leaves "app-launch". Collapsing must therefore come last.
    std::string out = Separated(eventName, '-');
    std::replace(out.begin(), out.end(), '_', '-');
    return CollapseDoubled(out, '-');
}

std::string Endpoint_ProdPipeline::ConvertPropertyNameToSnakeCase(const std::string& key) {
    if (engine::AsciiLower(key) == key) return key;
    // "screenWidth" becomes "screen_width". "Screen_Width" first gains a second underscore, which
    // the collapse removes.
    return CollapseDoubled(Separated(key, '_'), '_');
}

std::string Endpoint_ProdPipeline::BuildAddress(const std::string& urlOverride,
                                                const std::string& environment,
                                                const std::string& pipelineDomain, const std::string& project,
                                                const std::string& urlStyleName) {
    // The override replaces scheme, host and project together, so environment and project have no
    // effect here. It should carry no trailing slash, because one is added.
    if (!urlOverride.empty()) return urlOverride + "/" + urlStyleName + "/v01/record";
    if (pipelineDomain.empty()) return {};
    std::string host = "api.";
    // The environment brings its own dot, so an empty one leaves no gap in the host name.
    if (!environment.empty()) host += environment + ".";
    host += pipelineDomain;
    return "https://" + host + "/" + project + "/" + urlStyleName + "/v01/record";
}

EndpointTaskPtr Endpoint_ProdPipeline::SendEvent(const std::string& eventName, const TelemetryDataPtr& data) {
    // Built afresh for each event because the settings are public fields; a domain set later takes
    // effect on the next send.
    const std::string address = BuildAddress(urlOverride, environmentToSendTo, pipelineDomain, project,
                                             ConvertEventNameToUrlStyle(eventName));
    if (address.empty()) {
        // Warns once per endpoint, not once per event; later events are dropped silently.
        if (!warnedNoAddress_) {
            warnedNoAddress_ = true;
            engine::Debug::LogWarning(
                "[Telemetry] No pipeline domain and no telemetry_override set: telemetry events are not "
                "sent");
        }
        return CompletedTask();
    }

    // Wall-clock milliseconds since the Unix epoch, taken when the event is handed over rather
    // than when its post goes out.
    const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // Null data is sent as an empty set of fields. Each call takes a new GUID text.
    const TelemetryEventSerializationWrapper document(eventName, data ? *data : TelemetryData{},
                                                      core::NewGuidText(), nowMs,
                                                      &ConvertPropertyNameToSnakeCase);

    auto task = std::make_shared<EndpointTask>();
    // Captures by value because the callback can run long after this call has returned; the shared
    // task is what the caller watches.
    auto done = [task, eventName, address](const engine::WebRequest& request) {
        // Done means finished, not delivered: it is set for network errors and for refusals of 400
        // and above too.
        task->done = true;
        engine::Debug::Log("[Telemetry] URL: " + address + ":");
        if (request.isNetworkError()) {
            engine::Debug::LogWarning("[Telemetry] " + request.error());
        } else if (request.responseCode() >= 400) {
            engine::Debug::LogWarning("[Telemetry] Failed to send event " + eventName + " with response of " +
                                      std::to_string(request.responseCode()));
        } else {
            engine::Debug::Log("[Telemetry] Successfully (no exception) sent event " + eventName +
                               " with response of " + std::to_string(request.responseCode()));
        }
    };
    // Post does not call the callback when it returns false, so the task is finished here;
    // otherwise a caller waiting on it would never see it end.
    if (!poster_.Post(address, document.ToJsonText(), std::move(done))) task->done = true;
    return task;
}

}  // namespace Oxel::Telemetry
