// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/resources/SettingsAsset.h"

namespace Oxel::Telemetry {

// The deployment's reporting settings ("TelemetrySettings" in the resources). Every value may stay empty:
// without an address a channel sends nothing. The key is a secret: it is read here and sent only as a
// header, never logged or shown.
class TelemetrySettings : public engine::SettingsAsset {
  public:
    static constexpr const char* kResourceName = "TelemetrySettings";

    // None, without an error, when the resources hold no such asset.
    static std::shared_ptr<TelemetrySettings> Find();

    std::string dataDogUri;
    std::string dataDogKey;
    std::string pipelineDomain;
    std::string projectName;

  protected:
    void ReadFields(const Json& json) override;
    void WriteFields(Json& json) const override;
};

}  // namespace Oxel::Telemetry
