// SPDX-License-Identifier: MIT
#include "catalogue/data/EngineLogger.h"

#include <string>

#include "engine/log/Log.h"

namespace catalogue::DataAccess {

// Passes messages on to the engine's log. Debug messages share the engine call that plain ones
// use, so the "DEBUG: " prefix is what tells them apart there.
void EngineLogger::LogDebug(std::string_view message) {
    engine::Debug::Log("DEBUG: " + std::string(message));
}
void EngineLogger::Log(std::string_view message) {
    engine::Debug::Log(message);
}
void EngineLogger::LogError(std::string_view message) {
    engine::Debug::LogError(message);
}
void EngineLogger::LogWarning(std::string_view message) {
    engine::Debug::LogWarning(message);
}

}  // namespace catalogue::DataAccess
