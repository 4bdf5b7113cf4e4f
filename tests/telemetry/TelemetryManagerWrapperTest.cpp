// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "content/config/ConfigService.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "telemetry/TelemetryManagerWrapper.h"
#include "tests/telemetry/TelemetryTestSupport.h"

namespace {

using namespace Oxel::Telemetry;
using testing_telemetry::RecordingServer;
using testing_telemetry::TelemetryResources;

// Runs the wrapper as the application would, from configuration to HTTP request, against a
// loopback server. Boot creates the configuration service first, then the wrapper, and starts its
// initialisation, which sends two events of its own. Tests then step the runtime until the log
// reports enough deliveries and look at what the server recorded. Initialisation sets the static
// manager owner to Client, so tests that boot set it back to Server at their end. The runtime is
// declared after the server, the resources and the log, so it is destroyed before them.
class TelemetryWrapperTest : public ::testing::Test {
  protected:
    // `configData` is the web configuration's "data" object.
    void Boot(const std::string& configData) {
        // The service has to exist and be parsed before the wrapper starts, because the wrapper
        // takes its environment and override address from it.
        config = &engine::GameObject::Create("ConfigService")->AddComponent<content::ConfigService>();
        ASSERT_TRUE(config->ParseConfig(R"({"data": )" + configData + "}"));
        wrapper = &engine::GameObject::Create("TelemetryManager")->AddComponent<TelemetryManagerWrapper>();
        (void)runtime.StartRoutine(wrapper->InitializeManager());
        // The initialisation does its work within its first step.
        ASSERT_NE(wrapper->Manager, nullptr);
    }
    // Sends events to the loopback server under /tel, which is why the expected paths start with
    // it.
    std::string Override() const { return R"({"telemetry_override": ")" + server.Url("/tel") + R"("})"; }
    // Counts finished deliveries, successful or failed, by the start of their log text. The count
    // runs from the beginning of the test, so the two start-up events are part of it: waiting for
    // one more event means Delivered(3).
    bool Delivered(size_t count) {
        return runtime.StepUntil([&] {
            return static_cast<size_t>(
                       std::count_if(log.messages.begin(), log.messages.end(), [](const auto& m) {
                           return m.text.rfind("[Telemetry] Successfully", 0) == 0 ||
                                  m.text.rfind("[Telemetry] Failed", 0) == 0;
                       })) >= count;
        });
    }

    RecordingServer server;
    // With an empty domain the override is the only destination, so a test without one sends
    // nothing.
    TelemetryResources resources{R"({"projectName": "proj", "pipelineDomain": ""})"};
    engine::LogCapture log;
    engine::Runtime runtime;
    content::ConfigService* config = nullptr;
    TelemetryManagerWrapper* wrapper = nullptr;
};

TEST_F(TelemetryWrapperTest, StartUpSendsVerbosityChangedThenAppLaunch) {
    Boot(Override());
    ASSERT_TRUE(Delivered(2));
    auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    // The event name is turned into lower case words joined by hyphens to form the path:
    // VerbosityChanged becomes verbosity-changed.
    EXPECT_EQ(received[0].path, "/tel/verbosity-changed/v01/record");
    EXPECT_EQ(received[1].path, "/tel/app-launch/v01/record");

    const auto first = received[0].json()["data"];
    const auto second = received[1].json()["data"];
    // In the request the verbosity is a number, 2 for Verbose, while the log shows its name.
    EXPECT_EQ(first["verbosity"], 2);
    EXPECT_EQ(first["event_ordered_id"], 1);
    EXPECT_EQ(second["event_ordered_id"], 2);
    // Both events come from the same manager, so they share one session id and differ in their
    // ordered id.
    EXPECT_EQ(first["session_id"], second["session_id"]);
    EXPECT_EQ(first["event_name"], "VerbosityChanged");
    EXPECT_EQ(second["event_name"], "AppLaunch");

    std::vector<std::string> keys;
    for (const auto& [key, value] : first.items()) keys.push_back(key);
    // Order matters here: the event's own entry, the manager's stamps, the wrapper's metadata, and
    // event_name last. Each capital letter starts a new word in a key, so TimeStampUTC becomes
    // time_stamp_u_t_c.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "verbosity", "session_id", "event_ordered_id", "time_stamp_u_t_c", "version",
                        "product_id", "sku_id", "source", "environment", "device_id", "os_platform",
                        "device_type", "device_manufacturer", "device_model", "locale", "event_name"}));
    // The version is appChangeVersion from the build settings, not the display version 1.4.2.
    EXPECT_EQ(first["version"], "4711");
    EXPECT_EQ(first["product_id"], "proj");
    // Made of the company identifier and the bundle product name, joined by a dot.
    EXPECT_EQ(first["sku_id"], "com.example.cardcollector");
    EXPECT_EQ(first["source"], "Client");
    EXPECT_EQ(first["environment"], "Test");
    EXPECT_EQ(first["device_type"], "Desktop");
    EXPECT_TRUE(second["screen_width"].is_number_integer());
    EXPECT_EQ(TelemetryManager::ManagerOwner(), "Client");
    TelemetryManager::SetManagerOwner("Server");
}

// The logging bar is still Verbose when VerbosityChanged is sent and is Normal by the time of
// AppLaunch, so only the first event lists its entries. Both texts are logged during Boot, so no
// frames need to run.
TEST_F(TelemetryWrapperTest, StartUpLogsTheFirstEventInFullAndTheNextByName) {
    Boot(Override());
    const auto texts = log.Texts();
    // The newline after the name makes the match exact, so a longer name with the same beginning
    // is not found.
    auto sending = [&](const std::string& name) {
        return std::find_if(texts.begin(), texts.end(), [&](const std::string& t) {
            return t.rfind("[Telemetry] Sending event " + name + "\n", 0) == 0;
        });
    };
    ASSERT_NE(sending("VerbosityChanged"), texts.end());
    EXPECT_NE(sending("VerbosityChanged")->find("[Telemetry]     Verbosity: Verbose\n"), std::string::npos);
    ASSERT_NE(sending("AppLaunch"), texts.end());
    EXPECT_EQ(*sending("AppLaunch"), "[Telemetry] Sending event AppLaunch\n");
    EXPECT_EQ(wrapper->LogVerbosity(), Verbosity::Normal);
    EXPECT_EQ(wrapper->EventVerbosity(), Verbosity::Verbose);
    TelemetryManager::SetManagerOwner("Server");
}

TEST_F(TelemetryWrapperTest, SendersEventsFollowTheStartUpEvents) {
    Boot(Override());
    auto data = std::make_shared<TelemetryData>();
    data->Set("cardId", Text("a"));
    // Both cardId and card_id turn into card_id in the request. The later entry wins, so the value
    // is b and the key appears once.
    data->Set("card_id", Text("b"));
    // The caller's event_name is replaced by the real name of the event.
    data->Set("event_name", Text("mine"));
    wrapper->Manager->Send(std::make_shared<CustomEvent>("card-scanned", data, Verbosity::Verbose));
    ASSERT_TRUE(Delivered(3));
    auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].path, "/tel/card-scanned/v01/record");
    const auto sent = received[2].json()["data"];
    // The start-up events took numbers 1 and 2.
    EXPECT_EQ(sent["event_ordered_id"], 3);
    EXPECT_EQ(sent["card_id"], "b");
    EXPECT_EQ(sent["event_name"], "card-scanned");
    EXPECT_EQ(received[2].body.find("cardId"), std::string::npos);
    TelemetryManager::SetManagerOwner("Server");
}

TEST_F(TelemetryWrapperTest, EnvironmentAndOverrideComeFromTheWebConfiguration) {
    Boot("{}");
    // With an empty configuration the environment falls back to sandbox1 and the override to an
    // empty text.
    EXPECT_EQ(wrapper->GetEndpointEnvironment(), "sandbox1");
    EXPECT_EQ(wrapper->GetOverrideEndpoint(), "");
    EXPECT_EQ(wrapper->endpoint()->environmentToSendTo, "sandbox1");
    // The getters read the configuration on each call, so a new one takes effect without another
    // start. The override is found here under a key with the player platform as prefix.
    config->ParseConfig(
        R"({"data": {"telemetry_endpoint": "prod2", "linuxplayer_telemetry_override": "http://x"}})");
    EXPECT_EQ(wrapper->GetEndpointEnvironment(), "prod2");
    EXPECT_EQ(wrapper->GetOverrideEndpoint(), "http://x");
    // The sample settings name no domain: nothing leaves the machine, and that is said once.
    runtime.StepFrames(3);
    EXPECT_EQ(server.count(), 0u);
    const auto texts = log.Texts();
    EXPECT_EQ(
        std::count(
            texts.begin(), texts.end(),
            "[Telemetry] No pipeline domain and no telemetry_override set: telemetry events are not sent"),
        1);
    TelemetryManager::SetManagerOwner("Server");
}

TEST_F(TelemetryWrapperTest, UpdateFiresQueuedEventsEveryFrame) {
    Boot(Override());
    struct Queued : CustomEvent, IQueuedTelemetryEvent {
        Queued() : CustomEvent("Deferred", nullptr, Verbosity::Verbose) {}
        bool ShouldIFireNow() override { return true; }
        bool ShouldIStayInQueueAfterFiring() override { return false; }
    };
    wrapper->Manager->eventQueue.push_back(std::make_shared<Queued>());
    // One frame is enough for the wrapper to update its manager, which fires the due event and
    // removes it from the queue. Delivery takes longer and is awaited below.
    runtime.Step();
    EXPECT_TRUE(wrapper->Manager->eventQueue.empty());
    ASSERT_TRUE(Delivered(3));
    EXPECT_EQ(server.received()[2].path, "/tel/deferred/v01/record");
    TelemetryManager::SetManagerOwner("Server");
}

TEST_F(TelemetryWrapperTest, QuittingDeliversWhatIsStillQueued) {
    Boot(Override());
    runtime.Step();  // the wrapper is enabled by its first frame
    wrapper->Manager->Send(std::make_shared<CustomEvent>("content-update", nullptr, Verbosity::Verbose));
    runtime.Shutdown();  // no further frame runs
    // Checked right after Shutdown with no waiting, so all three events, two from start-up and
    // this one, must have arrived before it returned.
    EXPECT_EQ(server.count(), 3u);
    TelemetryManager::SetManagerOwner("Server");
}

TEST(TelemetryWrapperSanitize, PlatformTypeAndManufacturer) {
    // The platform is the text before the first space. A leading space therefore gives an empty
    // result, and a name without a space is kept whole.
    const std::pair<const char*, const char*> platforms[] = {
        {"Debian GNU/Linux 12", "Debian"}, {"Linux", "Linux"}, {" leading", ""}, {"", ""}};
    for (const auto& [os, expected] : platforms)
        EXPECT_EQ(TelemetryManagerWrapper::SanitizeOperatingSystemPlatform(os), expected) << os;
    // Only 1 to 3 have names; the values just outside that range, 0 and 4, give Unknown.
    const std::pair<int, const char*> types[] = {
        {0, "Unknown"}, {1, "Handheld"}, {2, "Console"}, {3, "Desktop"}, {4, "Unknown"}};
    for (const auto& [type, expected] : types)
        EXPECT_EQ(TelemetryManagerWrapper::SanitizeDeviceType(type), expected);
    // The manufacturer ends at the first space or hyphen, so -x gives an empty text.
    const std::pair<const char*, const char*> models[] = {{"samsung SM-G991B", "samsung"},
                                                          {"Pixel-7", "Pixel"},
                                                          {"ThinkPad", "ThinkPad"},
                                                          {"-x", ""},
                                                          {"", ""}};
    for (const auto& [model, expected] : models)
        EXPECT_EQ(TelemetryManagerWrapper::SanitizeDeviceManufacturer(model), expected) << model;
}

}  // namespace
