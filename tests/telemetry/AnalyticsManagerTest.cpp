// SPDX-License-Identifier: MIT
#include "telemetry/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "telemetry/analytics/AnalyticsEventTypes.h"
#include "tests/telemetry/TelemetryTestSupport.h"

namespace {

using namespace Oxel::Analytics;
using testing_telemetry::RecordingServer;
using testing_telemetry::TelemetryResources;

// Checks analytics from the manager to the wire: the manager starts with settings written for the
// test, its events go out as HTTP posts to a recording server, and the tests read back what
// arrived. The tag helpers take the "name:value" texts of a received body apart. StartWith has to
// come before anything that touches the manager. After it, frames must be stepped, or the runtime
// shut down, before a post can be counted.
std::vector<std::string> Tags(const testing_telemetry::Received& r) {
    return r.json()["tags"].get<std::vector<std::string>>();
}

// Cuts at the first colon only, so a value with colons of its own does not disturb the name. The
// order of the tags is kept for the tests that compare it.
std::vector<std::string> TagNames(const testing_telemetry::Received& r) {
    std::vector<std::string> names;
    for (const auto& tag : Tags(r)) names.push_back(tag.substr(0, tag.find(':')));
    return names;
}

// The colon is part of the compared prefix, so "app" does not match "app_name:x". The "<missing>"
// result keeps an absent tag apart from one sent with an empty value.
std::string Tag(const testing_telemetry::Received& r, const std::string& name) {
    for (const auto& tag : Tags(r)) {
        if (tag.rfind(name + ":", 0) == 0) return tag.substr(name.size() + 1);
    }
    return "<missing>";
}

class AnalyticsManagerTest : public ::testing::Test {
  protected:
    static constexpr const char* kKey = "dd-secret-0123456789abcdef";

    // The address is pasted into the JSON text unescaped, so it must hold no quote or backslash.
    // The settings have to be in place before the step that runs the manager's Start. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void StartWith(const std::string& uri) {
        resources = std::make_unique<TelemetryResources>(R"({"dataDogUri": ")" + uri +
                                                         R"(", "dataDogKey": ")" + kKey + R"("})");
        manager = &engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        runtime.Step();  // Start: the client, then "StartUp"
        ASSERT_NE(manager->dataProvider(), nullptr);
        manager->dataProvider()->connectionState = [] { return std::string("ReachableViaLocalAreaNetwork"); };
        manager->dataProvider()->systemLanguage = [] { return std::string("English"); };
    }
    bool Arrived(size_t count) {
        return runtime.StepUntil([&] { return server.count() >= count; });
    }
    void ExpectKeyNeverLogged() {
        for (const auto& text : log.Texts()) EXPECT_EQ(text.find(kKey), std::string::npos) << text;
    }

    // Members are destroyed from the bottom up, so the runtime goes before the settings, the log
    // capture and the server it posts to.
    RecordingServer server;
    engine::LogCapture log;
    std::unique_ptr<TelemetryResources> resources;
    engine::Runtime runtime;
    AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsManagerTest, StartUpPostsWithTheKeyHeaderAndTheStandardFieldsInOrder) {
    StartWith(server.Url("/api/v1/events"));
    ASSERT_TRUE(Arrived(1));
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/api/v1/events");
    EXPECT_EQ(received[0].apiKey, kKey);
    EXPECT_EQ(received[0].contentType, "application/json");
    const auto json = received[0].json();
    EXPECT_EQ(json.begin().key(), "title");
    EXPECT_EQ(json["title"], "StartUp");
    EXPECT_EQ(json["text"], "");
    EXPECT_EQ(
        TagNames(received[0]),
        (std::vector<std::string>{"timestamp", "app_name", "app_version", "server_type", "build_version",
                                  "platform", "device_model", "device_unique_identifier", "os_version",
                                  "is_development_build", "session_id", "cpu_details", "connection_type",
                                  "system_language", "session_length", "ram_usage", "ram_available"}));
    EXPECT_EQ(Tag(received[0], "app_name"), "cardcollector");
    EXPECT_EQ(Tag(received[0], "app_version"), "1.4.2");
    EXPECT_EQ(Tag(received[0], "server_type"), "Test");
    EXPECT_EQ(Tag(received[0], "build_version"), "4711");
    EXPECT_EQ(Tag(received[0], "is_development_build"), "True");
    EXPECT_EQ(Tag(received[0], "session_id").size(), 36u);
    const std::string timestamp = Tag(received[0], "timestamp");
    // find_first_not_of also gives npos for an empty text, hence the separate check for emptiness.
    EXPECT_TRUE(!timestamp.empty() && timestamp.find_first_not_of("0123456789") == std::string::npos)
        << timestamp;
    for (const char* number : {"session_length", "ram_usage", "ram_available"})
        EXPECT_EQ(Tag(received[0], number).find(','), std::string::npos);
    ExpectKeyNeverLogged();
}

TEST_F(AnalyticsManagerTest, InteractionTypeAndSenderFieldsRideAlong) {
    StartWith(server.Url("/events"));
    ASSERT_TRUE(Arrived(1));
    // Applies to events sent from here on, so the start-up event that has already arrived carries
    // no Interaction tag.
    manager->UpdateInteractionType("ChangeTabBrowse");
    manager->SendAnalyticsEvent(AnalyticsEventBuilder("toggle_music", "").Add("state", "1").Build());
    manager->SendAnalyticsEvent(AnalyticsEventBuilder(AnalyticsEventTypes::Search, "")
                                    .Add("full_query", std::string(250, 'z'))
                                    .Build());
    ASSERT_TRUE(Arrived(3));
    const auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(Tag(received[0], "Interaction"), "<missing>");
    EXPECT_EQ(received[1].json()["title"], "toggle_music");
    EXPECT_EQ(TagNames(received[1]).front(), "state");
    EXPECT_EQ(Tag(received[1], "state"), "1");
    EXPECT_EQ(Tag(received[1], "Interaction"), "ChangeTabBrowse");
    // Position 15: the sender's one field is at 0 and the fourteen standard text fields fill 1 to
    // 14.
    EXPECT_EQ(TagNames(received[1])[15],
              "Interaction");  // after the standard text fields, before the numbers
    EXPECT_EQ(Tag(received[2], "full_query"), std::string(200, 'z'));
    EXPECT_EQ(Tag(received[0], "session_id"), Tag(received[2], "session_id"));
    ExpectKeyNeverLogged();
}

TEST_F(AnalyticsManagerTest, EachRunHasItsOwnSession) {
    AnalyticsDataProvider first, second;
    EXPECT_NE(first.sessionId(), second.sessionId());
}

TEST_F(AnalyticsManagerTest, NoAddressSendsNothingAndSaysSoOnce) {
    StartWith("");
    manager->SendAnalyticsEvent(AnalyticsEvent("ToggleCardOwned", ""));
    runtime.StepFrames(5);
    EXPECT_EQ(server.count(), 0u);
    const auto texts = log.Texts();
    // Two events meet the empty address, StartUp and the one sent here, yet the notice appears
    // once.
    EXPECT_EQ(std::count(texts.begin(), texts.end(),
                         "[Analytics] No Datadog address set: analytics events are not sent"),
              1);
}

TEST_F(AnalyticsManagerTest, AnAddressThatIsNotHttpIsReported) {
    StartWith("events.example/api");
    EXPECT_TRUE(log.Contains(
        "AnalyticsManager has invalid uri the events address must be an absolute http or https address"));
    ExpectKeyNeverLogged();
}

TEST_F(AnalyticsManagerTest, FailingAnswersAreNotRetriedAndNeverBlockFrames) {
    // The server takes a post under /hold but keeps its answer back until Open is called with the
    // same name. The second event waits behind the first: the count stays 1 over 60 frames and
    // reaches 2 after the release.
    StartWith(server.Url("/hold/dd"));
    ASSERT_TRUE(runtime.StepUntil([&] { return server.count() == 1; }));
    manager->SendAnalyticsEvent(AnalyticsEvent("ToggleCardOwned", ""));
    const auto frame = runtime.clock().frameCount();
    runtime.StepFrames(60);
    EXPECT_EQ(runtime.clock().frameCount(), frame + 60);
    EXPECT_EQ(server.count(), 1u);
    server.Open("dd");
    ASSERT_TRUE(Arrived(2));
    ExpectKeyNeverLogged();
}

TEST_F(AnalyticsManagerTest, QuittingDeliversWhatIsQueued) {
    StartWith(server.Url("/events"));
    manager->SendAnalyticsEvent(AnalyticsEvent("ToggleCardUnowned", ""));
    // No frame runs after the send. Shutdown itself has to deliver both StartUp and the queued
    // event before it returns, as the count is read straight after.
    runtime.Shutdown();
    EXPECT_EQ(server.count(), 2u);
}

}  // namespace
