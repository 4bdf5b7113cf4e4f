// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace catalogue::DataAccess {

// Lets code log at four levels without knowing the destination; an implementation that keeps a
// message must copy the viewed text.
class ILogger {
  public:
    virtual ~ILogger() = default;
    virtual void LogDebug(std::string_view message) = 0;
    virtual void Log(std::string_view message) = 0;
    virtual void LogError(std::string_view message) = 0;
    virtual void LogWarning(std::string_view message) = 0;
};

}  // namespace catalogue::DataAccess
