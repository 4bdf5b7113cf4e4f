// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/data/ILogger.h"

namespace catalogue::DataAccess {

// The card-data pipeline's logger: writes to the engine log.
class EngineLogger : public ILogger {
  public:
    void LogDebug(std::string_view message) override;
    void Log(std::string_view message) override;
    void LogError(std::string_view message) override;
    void LogWarning(std::string_view message) override;
};

}  // namespace catalogue::DataAccess
