// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "telemetry/EventPoster.h"
#include "telemetry/IEndpoint.h"

namespace Oxel::Telemetry {

// Posts each event as one JSON document to the event pipeline, at project/event-name/v01/record.
class Endpoint_ProdPipeline : public IEndpoint {
  public:
    static constexpr const char* kLogPrefix = "[Telemetry]";

    // `pipelineDomain` is the deployment's setting; with neither it nor an override nothing is sent.
    Endpoint_ProdPipeline(std::string environment, std::string project, std::string urlOverride,
                          std::string pipelineDomain, EventPosterSettings posterSettings = {});

    EndpointTaskPtr SendEvent(const std::string& eventName, const TelemetryDataPtr& data) override;
    std::string TypeName() const override { return "Oxel.Telemetry.Endpoint_ProdPipeline"; }

    // The address of one event from its URL-style name; empty when there is neither override nor domain.
    static std::string BuildAddress(const std::string& urlOverride, const std::string& environment,
                                    const std::string& pipelineDomain, const std::string& project,
                                    const std::string& urlStyleName);
    static std::string ConvertEventNameToUrlStyle(const std::string& eventName);
    static std::string ConvertPropertyNameToSnakeCase(const std::string& key);

    EventPoster& poster() { return poster_; }

    std::string environmentToSendTo;
    std::string urlOverride;
    std::string project;
    std::string pipelineDomain;

  private:
    EventPoster poster_;
    bool warnedNoAddress_ = false;
};

}  // namespace Oxel::Telemetry
