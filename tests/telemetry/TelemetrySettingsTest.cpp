// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "telemetry/TelemetrySettings.h"
#include "tests/telemetry/TelemetryTestSupport.h"

namespace Oxel::Telemetry {
namespace {

// Checks how telemetry settings are found in the resources folder and what they contain. Two tests
// use a temporary folder, one with a settings asset and one without; the third reads the folder in
// the source tree. The resources folder is shared by the whole process, so it is reset after each
// test.
TEST(TelemetrySettings, ReadsTheAssetAndNeverWritesTheKeyBack) {
    testing_telemetry::TelemetryResources resources(
        R"({"dataDogUri": "https://events.example/api", "dataDogKey": "top-secret", "pipelineDomain": "pipe.example",
            "projectName": "proj"})");
    auto settings = TelemetrySettings::Find();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->dataDogUri, "https://events.example/api");
    EXPECT_EQ(settings->dataDogKey, "top-secret");
    EXPECT_EQ(settings->pipelineDomain, "pipe.example");
    EXPECT_EQ(settings->projectName, "proj");
    // The key is readable in memory but left out when the settings are written as JSON.
    EXPECT_EQ(settings->WriteJsonText().find("top-secret"), std::string::npos);
}

TEST(TelemetrySettings, MissingAssetIsNoneWithoutAnError) {
    testing_telemetry::TelemetryResources resources;
    engine::LogCapture log;
    EXPECT_EQ(TelemetrySettings::Find(), nullptr);
    EXPECT_TRUE(log.messages.empty());
}

TEST(TelemetrySettings, ShippedAssetSendsNothingOffTheMachine) {
    engine::Resources::SetFolder(std::filesystem::path(CC_SOURCE_DIR) / "resources");
    auto settings = TelemetrySettings::Find();
    // Reset before the assertions, because a failing ASSERT_NE would leave the test with the
    // folder still set.
    engine::Resources::SetFolder({});
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->dataDogUri, "");
    EXPECT_EQ(settings->dataDogKey, "");
    EXPECT_EQ(settings->pipelineDomain, "");
}

}  // namespace
}  // namespace Oxel::Telemetry
