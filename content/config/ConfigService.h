// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

#include "engine/routine/MonoBehaviour.h"

namespace content {

// The web configuration: downloaded once at start-up, then text values by key for the rest of the run.
class ConfigService : public engine::MonoBehaviour {
  public:
    // This build's platform; a key prefixed with it ("linuxplayer_contentpath") wins over the plain one.
    static constexpr const char* kRunningPlatform = "linuxplayer";

    // None (with an error logged) when no service is registered.
    static ConfigService* instance();

    void Awake() override;
    void OnDestroy() override;

    // Up to three tries; ends when the file is loaded or every try failed (then hasError is set).
    engine::Routine LoadWebConfig();
    bool HasError() const { return hasError; }
    std::string GetValue(const std::string& keyBase, const std::string& defaultValue) const;
    // Adds the members of the file's "data" object. A text that is not JSON adds nothing and returns false,
    // with the reason in `error`.
    bool ParseConfig(const std::string& json, std::string* error = nullptr);

    bool dontDestroyOnLoad = true;
    std::string urlEndpoint;
    std::map<std::string, std::string> configEntries;
    bool hasError = false;
    // Whole-request limit of one try, in seconds.
    double requestTimeout = 20;
    std::string platformName = kRunningPlatform;
};

}  // namespace content
