// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/routine/Runtime.h"
#include "engine/web/WebClient.h"
#include "telemetry/Endpoint_ProdPipeline.h"
#include "telemetry/TelemetryEventSerializationWrapper.h"
#include "tests/telemetry/TelemetryTestSupport.h"

namespace Oxel::Telemetry {
namespace {

using testing_telemetry::RecordingServer;

// Checks how telemetry events reach the pipeline, from the naming rules up to posts to a recording
// server. SendEvent makes the event name part of the address, wraps the data in a JSON document
// and returns a task. Stepping the runtime, or draining the poster, then moves the queued posts
// one at a time. A task counts as done whether its event was sent, failed or was dropped, so the
// tests tell these apart by the log and the server's count.
TEST(PipelineNames, EventNamesInUrlStyle) {
    // A name without a capital passes unchanged, underscores included. Otherwise a capital after
    // the first character starts a new word and underscores become hyphens, but a capital right
    // after an underscore adds no further hyphen: "A_B" gives "a-b" and "My__Event" has just two.
    const std::pair<const char*, const char*> cases[] = {
        {"AppLaunch", "app-launch"},
        {"VerbosityChanged", "verbosity-changed"},
        {"card-scanned", "card-scanned"},
        {"content-update", "content-update"},
        {"snake_case", "snake_case"},
        {"Snake_Case", "snake-case"},
        {"ABC", "a-b-c"},
        {"My__Event", "my--event"},
        {"A_B", "a-b"},
        {"", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Endpoint_ProdPipeline::ConvertEventNameToUrlStyle(name), expected) << name;
}

TEST(PipelineNames, KeysInSnakeCase) {
    // Each capital after the first character starts a word, so "UTC" becomes "u_t_c", unless an
    // underscore already stands before it. Different keys can therefore meet: cardId and Card_Id
    // both give card_id.
    const std::pair<const char*, const char*> cases[] = {
        {"SessionId", "session_id"},
        {"EventOrderedId", "event_ordered_id"},
        {"TimeStampUTC", "time_stamp_u_t_c"},
        {"Version", "version"},
        {"product_id", "product_id"},
        {"cardId", "card_id"},
        {"Card_Id", "card_id"},
        {"already_snake", "already_snake"},
        {"X", "x"},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(Endpoint_ProdPipeline::ConvertPropertyNameToSnakeCase(key), expected) << key;
}

TEST(PipelineAddress, BuildsTheHostOrTakesTheOverride) {
    struct Case {
        const char* override_;
        const char* environment;
        const char* domain;
        const char* expected;
    };
    // An override replaces the scheme, host and project, so "proj" is absent from those addresses,
    // and it wins over a domain. An empty environment drops its label together with the dot. With
    // neither override nor domain the result is empty: there is nowhere to send.
    const Case cases[] = {
        {"", "sandbox1", "pipeline.example",
         "https://api.sandbox1.pipeline.example/proj/app-launch/v01/record"},
        {"", "", "pipeline.example", "https://api.pipeline.example/proj/app-launch/v01/record"},
        {"http://127.0.0.1:9", "sandbox1", "pipeline.example", "http://127.0.0.1:9/app-launch/v01/record"},
        {"http://127.0.0.1:9", "sandbox1", "", "http://127.0.0.1:9/app-launch/v01/record"},
        {"", "sandbox1", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            Endpoint_ProdPipeline::BuildAddress(c.override_, c.environment, c.domain, "proj", "app-launch"),
            c.expected)
            << c.override_ << "|" << c.environment << "|" << c.domain;
}

TEST(PipelineDocument, ConvertsKeysAndKeepsOrder) {
    TelemetryData data;
    // cardId and card_id become one key. The later value wins but the first one's place is kept,
    // so "second" opens the data.
    data.Set("cardId", Text("first"));
    // The event's own name replaces the sender's value in place, and is written as given, not in
    // URL style.
    data.Set("event_name", Text("sender's"));
    data.Set("card_id", Text("second"));
    data.Set("Verbosity", TelemetryValue(Verbosity::Verbose));
    data.Set("Owned", TelemetryValue(true));
    data.Set("Count", Integer(3));
    data.Set("Seconds", Number(1798383845.25));
    data.Set("SessionId", TelemetryValue(Guid{"0b9f3c1e-8a5d-4c2b-9e7f-1a2b3c4d5e6f"}));
    data.Set("Nothing", TelemetryValue());
    // The id and the time are passed in rather than made here, which lets the whole text be
    // compared.
    const TelemetryEventSerializationWrapper document("Some_Event", data,
                                                      "11111111-2222-4333-8444-555555555555", 1798383845123,
                                                      &Endpoint_ProdPipeline::ConvertPropertyNameToSnakeCase);
    EXPECT_EQ(
        document.ToJsonText(),
        R"({"data":{"card_id":"second","event_name":"Some_Event","verbosity":2,"owned":true,"count":3,)"
        R"("seconds":1798383845.25,"session_id":"0b9f3c1e-8a5d-4c2b-9e7f-1a2b3c4d5e6f","nothing":null},)"
        R"("event_uuid":"11111111-2222-4333-8444-555555555555","event_timestamp":1798383845123})");
}

class PipelineEndpointTest : public ::testing::Test {
  protected:
    // The domain is left empty, so the address comes from the override. The constructor takes
    // environment, project, override, domain, while BuildAddress takes override, environment,
    // domain, project; all are texts, so a mix-up still compiles.
    std::shared_ptr<Endpoint_ProdPipeline> Endpoint(const std::string& overridePath,
                                                    EventPosterSettings settings = {}) {
        return std::make_shared<Endpoint_ProdPipeline>("sandbox1", "proj", server.Url(overridePath), "",
                                                       settings);
    }
    TelemetryDataPtr Data(const std::string& key, const std::string& value) {
        auto data = std::make_shared<TelemetryData>();
        data->Set(key, Text(value));
        return data;
    }

    // Gives the first warning, or an empty text when there is none; its callers first assert that
    // there is exactly one.
    std::string WarningText() const {
        for (const auto& m : log.messages) {
            if (m.type == engine::LogType::Warning) return m.text;
        }
        return {};
    }

    RecordingServer server;
    engine::Runtime runtime;
    engine::LogCapture log;
};

TEST_F(PipelineEndpointTest, PostsTheDocumentToTheOverride) {
    auto endpoint = Endpoint("/base");
    auto task = endpoint->SendEvent("AppLaunch", Data("screenWidth", "1080"));
    ASSERT_TRUE(runtime.StepUntil([&] { return task->IsDone(); }));
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/base/app-launch/v01/record");
    EXPECT_EQ(received[0].contentType, "application/json");
    auto json = received[0].json();
    // event_name comes last because the sender set none; one set by the sender would keep its own
    // place.
    EXPECT_EQ(json["data"].dump(), R"({"screen_width":"1080","event_name":"AppLaunch"})");
    EXPECT_EQ(json["event_uuid"].get<std::string>().size(), 36u);
    EXPECT_TRUE(json["event_timestamp"].is_number_integer());
    EXPECT_TRUE(log.Contains("[Telemetry] URL: " + server.Url("/base/app-launch/v01/record") + ":"));
    EXPECT_TRUE(
        log.Contains("[Telemetry] Successfully (no exception) sent event AppLaunch with response of 202"));
}

TEST_F(PipelineEndpointTest, ServerErrorsAreLoggedAsFailures) {
    auto endpoint = Endpoint("/status/500");
    auto task = endpoint->SendEvent("card-scanned", Data("k", "v"));
    ASSERT_TRUE(runtime.StepUntil([&] { return task->IsDone(); }));
    EXPECT_TRUE(log.Contains("[Telemetry] Failed to send event card-scanned with response of 500"));
    EXPECT_FALSE(log.ContainsSubstring("Successfully"));
    runtime.StepFrames(5);
    EXPECT_EQ(server.count(), 1u);  // not retried
}

TEST_F(PipelineEndpointTest, AnUnreachableServerIsLoggedAndTheTaskCompletes) {
    auto endpoint = std::make_shared<Endpoint_ProdPipeline>("", "proj", "http://127.0.0.1:1", "");
    auto task = endpoint->SendEvent("AppLaunch", Data("k", "v"));
    ASSERT_TRUE(runtime.StepUntil([&] { return task->IsDone(); }));
    EXPECT_TRUE(log.Contains("[Telemetry] URL: http://127.0.0.1:1/app-launch/v01/record:"));
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
    // The wording of the failure is not pinned: the prefix has to be there, with some text after
    // it.
    EXPECT_EQ(WarningText().rfind("[Telemetry] ", 0), 0u);
    EXPECT_GT(WarningText().size(), std::string("[Telemetry] ").size());
}

TEST_F(PipelineEndpointTest, WithoutDomainOrOverrideNothingIsSentAndThatIsLoggedOnce) {
    auto endpoint = std::make_shared<Endpoint_ProdPipeline>("sandbox1", "proj", "", "");
    // Done before any frame runs, so a caller waiting on the task is not left hanging when nothing
    // can be sent.
    EXPECT_TRUE(endpoint->SendEvent("AppLaunch", Data("k", "v"))->IsDone());
    EXPECT_TRUE(endpoint->SendEvent("AppLaunch", Data("k", "v"))->IsDone());
    runtime.StepFrames(3);
    EXPECT_EQ(server.count(), 0u);
    // Comparing the whole log shows that the second send adds no line and that no URL is logged.
    EXPECT_EQ(
        log.Texts(),
        (std::vector<std::string>{
            "[Telemetry] No pipeline domain and no telemetry_override set: telemetry events are not sent"}));
}

TEST_F(PipelineEndpointTest, ASlowServerNeverHoldsUpFrames) {
    auto endpoint = Endpoint("/hold/slow");
    auto first = endpoint->SendEvent("First", Data("k", "1"));
    auto second = endpoint->SendEvent("Second", Data("k", "2"));
    // The measurement starts once the first post is at the server, so the 120 frames all run with
    // a request unanswered. Frames that block would still reach the right frame count, hence the
    // wall clock as well.
    ASSERT_TRUE(runtime.StepUntil([&] { return server.count() == 1; }));
    const auto frameBefore = runtime.clock().frameCount();
    const auto wallBefore = std::chrono::steady_clock::now();
    runtime.StepFrames(120);
    EXPECT_EQ(runtime.clock().frameCount(), frameBefore + 120);
    EXPECT_LT(std::chrono::steady_clock::now() - wallBefore, std::chrono::seconds(2));
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(server.count(), 1u);  // one post in flight at a time, in order
    server.Open("slow");
    ASSERT_TRUE(runtime.StepUntil([&] { return second->IsDone(); }));
    auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].path, "/hold/slow/first/v01/record");
    EXPECT_EQ(received[1].path, "/hold/slow/second/v01/record");
}

TEST_F(PipelineEndpointTest, AFullQueueDropsAndSaysSo) {
    EventPosterSettings settings;
    settings.capacity = 2;
    auto endpoint = Endpoint("/hold/full", settings);
    std::vector<EndpointTaskPtr> tasks;
    // No frame runs between the sends, so the first two still fill the queue of 2 when the third
    // comes. The third task is done at once because its event was dropped, not because it was
    // sent.
    for (const char* name : {"One", "Two", "Three"})
        tasks.push_back(endpoint->SendEvent(name, Data("k", "v")));
    EXPECT_TRUE(tasks[2]->IsDone());
    EXPECT_TRUE(log.Contains("[Telemetry] Send queue full (2 waiting): event dropped"));
    server.Open("full");
    ASSERT_TRUE(runtime.StepUntil([&] { return tasks[1]->IsDone(); }));
    EXPECT_EQ(server.count(), 2u);
}

TEST_F(PipelineEndpointTest, APostThatTakesTooLongTimesOut) {
    EventPosterSettings settings;
    settings.timeoutSeconds = 0.2;
    auto endpoint = Endpoint("/hold/never", settings);
    // Nothing releases this post, so the 0.2 second limit is what ends the wait and completes the
    // task.
    auto task = endpoint->SendEvent("Stuck", Data("k", "v"));
    ASSERT_TRUE(runtime.StepUntil([&] { return task->IsDone(); }));
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(WarningText().rfind("[Telemetry] ", 0), 0u);
    EXPECT_NE(WarningText().find("timed out"), std::string::npos) << WarningText();
    EXPECT_FALSE(log.ContainsSubstring("Successfully"));
}

TEST_F(PipelineEndpointTest, DrainOnQuitIsBounded) {
    EventPosterSettings settings;
    settings.drainSeconds = 0.2;
    auto endpoint = Endpoint("/hold/drain", settings);
    endpoint->SendEvent("Held", Data("k", "v"));
    endpoint->SendEvent("Queued", Data("k", "v"));
    endpoint->poster().Drain();
    // Zero because the poster gave up after its 0.2 seconds, not because anything was answered:
    // the 2 in the log are the held post and the one queued behind it.
    EXPECT_EQ(endpoint->poster().pending(), 0);
    EXPECT_TRUE(log.Contains("[Telemetry] 2 events not sent before quit"));
}

TEST_F(PipelineEndpointTest, OneDrainCoversEverySenderSoQuittingWaitsOnce) {
    EventPosterSettings settings;
    settings.drainSeconds = 0.2;
    auto first = Endpoint("/hold/a", settings);
    auto second = Endpoint("/hold/b", settings);
    first->SendEvent("One", Data("k", "v"));
    second->SendEvent("Two", Data("k", "v"));
    // Draining one poster empties the other too. Each reports its own loss of one event, hence two
    // equal lines.
    first->poster().Drain();
    EXPECT_EQ(second->poster().pending(), 0);
    const auto texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "[Telemetry] 1 events not sent before quit"), 2);
    second->poster().Drain();  // nothing left: returns at once
    EXPECT_EQ(log.Texts().size(), texts.size());
}

TEST_F(PipelineEndpointTest, DrainOnQuitDeliversWhatIsQueued) {
    auto endpoint = Endpoint("/ok");
    for (const char* name : {"One", "Two", "Three"}) endpoint->SendEvent(name, Data("k", "v"));
    endpoint->poster().Drain();  // no frame runs
    // Read straight after Drain, so all three posts must have reached the server by the time it
    // returns; a drain that only started them would fail here.
    EXPECT_EQ(server.count(), 3u);
    EXPECT_EQ(endpoint->poster().pending(), 0);
    EXPECT_FALSE(log.ContainsSubstring("not sent"));
}

}  // namespace
}  // namespace Oxel::Telemetry
