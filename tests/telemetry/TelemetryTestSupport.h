// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace testing_telemetry {

namespace fs = std::filesystem;

// A resources folder of our own: build settings, and telemetry settings only when given.
class TelemetryResources {
  public:
    // An empty argument means that no telemetry settings file exists at all, which differs from a
    // file with empty values.
    explicit TelemetryResources(const std::string& telemetrySettings = "") {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the folder is put to use.
        std::ofstream(dir / "GameVersion.json") << R"({"appDisplayName": "Card Collector",
            "_companyIdentifier": "com.example", "bundleProductName": "cardcollector",
            "appDisplayVersion": "1.4.2", "appChangeVersion": "4711", "DevelopmentBuild": true,
            "defaultServerEnvName": "Test",
            "serverEnvMap": {"items": [{"Key": "Test", "Value": {"envName": "Test", "abbreviation": "T",
            "apiPath": "", "contentPath": "http://127.0.0.1:1/"}}]}})";
        if (!telemetrySettings.empty()) std::ofstream(dir / "TelemetrySettings.json") << telemetrySettings;
        engine::Resources::SetFolder(dir);
    }
    ~TelemetryResources() { engine::Resources::SetFolder({}); }
    engine::testing::TempFolder folder;
    // Initialised from folder, so it must stay declared below it.
    const fs::path dir = folder.path();
};

// What one POST brought.
struct Received {
    std::string path;
    std::string body;
    std::string contentType;
    std::string apiKey;
    // Keeps the keys in the order they were sent, which tests compare. Throws if the body is not
    // valid JSON.
    nlohmann::ordered_json json() const { return nlohmann::ordered_json::parse(body); }
};

// A loopback server that records every POST. /status/CODE/... answers CODE; /hold/GATE/... answers once the
// gate opens; anything else answers 202.
class RecordingServer : public testing_web::LoopbackServer {
  public:
    RecordingServer() {
        server.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock covers only the recording. Were it held while waiting for a gate,
                // received and count would block until that gate opened.
                std::lock_guard lock(mutex_);
                received_.push_back({req.path, req.body, req.get_header_value("Content-Type"),
                                     req.get_header_value("DD-API-KEY")});
            }
            Arrived(req.path);
            if (req.path.rfind("/hold/", 0) == 0) {
                // The gate name starts at index 6, after /hold/, and ends at the next slash:
                // /hold/a/x gives a.
                const auto end = req.path.find('/', 6);
                WaitForGate(req.path.substr(6, end - 6));
            }
            Left();
            res.status = 202;
            // The three characters after /status/ are the code, so /status/503/x answers 503.
            if (req.path.rfind("/status/", 0) == 0) res.status = std::stoi(req.path.substr(8, 3));
            res.set_content("{}", "application/json");
        });
        // Comes after the route is registered, so the first request already finds it.
        Start();
    }
    // Returns a copy made under the lock, so a test can read it while more requests arrive.
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    size_t count() const {
        std::lock_guard lock(mutex_);
        return received_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Received> received_;
};

}  // namespace testing_telemetry
