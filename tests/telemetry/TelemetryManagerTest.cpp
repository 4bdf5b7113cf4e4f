// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "engine/log/LogCapture.h"
#include "engine/routine/Runtime.h"
#include "telemetry/TelemetryManager.h"

namespace Oxel::Telemetry {
namespace {

// Records what it is given; its tasks stay open until the test completes them.
class RecordingEndpoint : public IEndpoint {
  public:
    // The data pointer is kept as given, not copied, so a test can check that two endpoints got
    // the same map. The task is shared with the sender, so setting its done flag here is seen
    // there.
    struct Call {
        std::string name;
        TelemetryDataPtr data;
        EndpointTaskPtr task;
    };
    // With holdTasks each task starts unfinished. A non-empty failure text makes SendEvent throw
    // that text instead of recording.
    explicit RecordingEndpoint(bool holdTasks = false, std::string failure = "")
        : hold(holdTasks), fail(std::move(failure)) {}

    EndpointTaskPtr SendEvent(const std::string& eventName, const TelemetryDataPtr& data) override {
        // Throws before anything is recorded, so a failing endpoint has no calls and hands out no
        // task.
        if (!fail.empty()) throw std::runtime_error(fail);
        auto task = std::make_shared<EndpointTask>();
        task->done = !hold;
        calls.push_back({eventName, data, task});
        return task;
    }
    std::string TypeName() const override { return "RecordingEndpoint"; }

    bool hold;
    std::string fail;
    std::vector<Call> calls;
};

// Gives each test a manager with one recording endpoint and one logger that appends to logged.
// Members are built in declaration order, so logged and endpoint exist before the manager that
// uses them, and the runtime outlives the manager.
class TelemetryManagerTest : public ::testing::Test {
  protected:
    TelemetryManagerTest()
        : endpoint(std::make_shared<RecordingEndpoint>()),
          manager(
              "9.8.7", [this](const std::string& text) { logged.push_back(text); }, endpoint) {
        // The manager logs its state while it is constructed. Clearing that here lets tests count
        // only the texts they cause themselves.
        logged.clear();
    }

    std::shared_ptr<CustomEvent> Event(const std::string& name, Verbosity priority,
                                       TelemetryDataPtr data = nullptr) {
        return std::make_shared<CustomEvent>(name, data, priority);
    }
    // The result of Find is dereferenced unchecked, so this is only for calls whose data the
    // manager has stamped. std::get throws if the number is held as another type.
    std::int64_t OrderedId(const RecordingEndpoint::Call& call) const {
        return std::get<std::int64_t>(*call.data->Find("EventOrderedId"));
    }

    engine::Runtime runtime;
    std::vector<std::string> logged;
    std::shared_ptr<RecordingEndpoint> endpoint;
    TelemetryManager manager;
};

// FAIL returns from the test, so the endpoint half runs only when the missing logger was refused.
TEST(TelemetryManagerConstruction, MissingLoggerOrEndpointIsRefused) {
    engine::Runtime runtime;
    try {
        TelemetryManager manager("1", nullptr, std::make_shared<RecordingEndpoint>());
        FAIL() << "constructed without a logger";
    } catch (const core::ArgumentNullError& e) {
        // The exception carries the whole sentence as its parameter name, so the full text is
        // compared.
        EXPECT_EQ(e.ParamName(), "Default Logger must not be null");
    }
    try {
        TelemetryManager manager(
            "1", [](const std::string&) {}, nullptr);
        FAIL() << "constructed without an endpoint";
    } catch (const core::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "eventSender must not be null");
    }
}

TEST(TelemetryManagerConstruction, LogsItsStateInSevenLines) {
    engine::Runtime runtime;
    std::vector<std::string> logged;
    TelemetryManager manager(
        "9.8.7", [&](const std::string& text) { logged.push_back(text); },
        std::make_shared<RecordingEndpoint>());
    // The seven lines arrive as one text in a single logger call, joined by newlines.
    ASSERT_EQ(logged.size(), 1u);
    // regex_match must cover the whole text, so an extra line before or after would fail. The dot
    // does not match a newline, which keeps the metadataCallbacks part on its own line.
    const std::regex shape(
        "TelemetryManager\\.ctor\\(\\) sessionId "
        "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\n"
        "TelemetryManager\\.ctor\\(\\) eventId 0\n"
        "TelemetryManager\\.ctor\\(\\) eventSender RecordingEndpoint\n"
        "TelemetryManager\\.ctor\\(\\) applicationVersion 9\\.8\\.7\n"
        "TelemetryManager\\.ctor\\(\\) metadataCallbacks .+\n"
        "TelemetryManager\\.ctor\\(\\) eventVerbosityBar Quiet\n"
        "TelemetryManager\\.ctor\\(\\) loggingVerbosityBar Verbose");
    EXPECT_TRUE(std::regex_match(logged[0], shape)) << logged[0];
    // 32 hex digits and 4 hyphens make 36 characters.
    EXPECT_EQ(manager.sessionId().text.size(), 36u);
}

// An entry in the override map beats the bar in both directions: Muted is dropped although Quiet
// passes a Normal bar, and Forced is sent although Verbose does not. Plain has no entry, so the
// bar decides and drops it.
TEST(TelemetryManagerConstruction, OverrideSourceDecidesPerEvent) {
    engine::Runtime runtime;
    auto endpoint = std::make_shared<RecordingEndpoint>();
    TelemetryManager manager(
        "1", [](const std::string&) {}, endpoint,
        [] {
            return TelemetryManager::ConfigOverride{{"Muted", false}, {"Forced", true}};
        });
    manager.SetEventVerbosityBar(Verbosity::Normal);  // sends VerbosityChanged, which is Quiet
    manager.Send(std::make_shared<CustomEvent>("Muted", nullptr, Verbosity::Quiet));
    manager.Send(std::make_shared<CustomEvent>("Forced", nullptr, Verbosity::Verbose));
    manager.Send(std::make_shared<CustomEvent>("Plain", nullptr, Verbosity::Verbose));
    ASSERT_EQ(endpoint->calls.size(), 2u);
    EXPECT_EQ(endpoint->calls[0].name, "VerbosityChanged");
    EXPECT_EQ(endpoint->calls[1].name, "Forced");
}

// An event is sent when its priority is no higher than the bar, in the order Quiet, Normal,
// Verbose. A Normal event passes a Normal bar but not a Quiet one.
TEST_F(TelemetryManagerTest, PriorityAgainstTheBar) {
    struct Case {
        Verbosity bar;
        Verbosity priority;
        bool sent;
    };
    const Case cases[] = {
        {Verbosity::Quiet, Verbosity::Quiet, true},     {Verbosity::Quiet, Verbosity::Normal, false},
        {Verbosity::Quiet, Verbosity::Verbose, false},  {Verbosity::Normal, Verbosity::Normal, true},
        {Verbosity::Normal, Verbosity::Verbose, false}, {Verbosity::Verbose, Verbosity::Verbose, true},
    };
    for (const auto& c : cases) {
        // A new manager for each case starts with the bar at Quiet, so no case depends on the one
        // before.
        TelemetryManager fresh(
            "1", [](const std::string&) {}, endpoint);
        fresh.SetEventVerbosityBar(c.bar);
        // Raising the bar sends a VerbosityChanged event of its own. It has to be removed before
        // the event under test is counted.
        endpoint->calls.clear();
        fresh.Send(Event("E", c.priority));
        EXPECT_EQ(endpoint->calls.size(), c.sent ? 1u : 0u)
            << static_cast<int>(c.bar) << " " << static_cast<int>(c.priority);
    }
}

// The bar is checked before a number is taken, so the numbers that reach the endpoint have no
// gaps: four sends with two drops give 1 and 2.
TEST_F(TelemetryManagerTest, DroppedEventsTakeNoNumber) {
    manager.Send(Event("Dropped", Verbosity::Verbose));  // bar is Quiet
    manager.Send(Event("First", Verbosity::Quiet));
    manager.Send(Event("Dropped", Verbosity::Normal));
    manager.Send(Event("Second", Verbosity::Quiet));
    ASSERT_EQ(endpoint->calls.size(), 2u);
    EXPECT_EQ(OrderedId(endpoint->calls[0]), 1);
    EXPECT_EQ(OrderedId(endpoint->calls[1]), 2);
    // eventId holds the last number handed out. It starts at 0, so the first event sent gets 1.
    EXPECT_EQ(manager.eventId(), 2);
    EXPECT_TRUE(logged.size() == 2u);  // nothing logged for the dropped ones
}

TEST_F(TelemetryManagerTest, ChangingTheBarSendsVerbosityChangedOnce) {
    // The bar already stands at Quiet, so setting it again is no change and sends nothing. The
    // second Verbose call below is ignored for the same reason.
    manager.SetEventVerbosityBar(Verbosity::Quiet);
    EXPECT_TRUE(endpoint->calls.empty());
    manager.SetEventVerbosityBar(Verbosity::Verbose);
    manager.SetEventVerbosityBar(Verbosity::Verbose);
    ASSERT_EQ(endpoint->calls.size(), 1u);
    const auto& data = *endpoint->calls[0].data;
    EXPECT_EQ(endpoint->calls[0].name, "VerbosityChanged");
    // The value is stored as the enum itself; it becomes a name only in the log text.
    EXPECT_EQ(std::get<Verbosity>(*data.Find("Verbosity")), Verbosity::Verbose);
    // The event's own entry comes first because the metadata is appended after it.
    EXPECT_EQ(data.begin()->first, "Verbosity");
    ASSERT_EQ(logged.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    // The lines after it hold the session id and the time, which differ between runs.
    EXPECT_EQ(logged[0].rfind(
                  "[Telemetry] Sending event VerbosityChanged\n[Telemetry]     Verbosity: Verbose\n", 0),
              0u);
}

// The metadata goes into the map the caller passed in, not into a copy. The caller therefore sees
// the added keys after Send, and a key of the same name loses its value.
TEST_F(TelemetryManagerTest, StampsMetadataIntoTheCallersMap) {
    manager.SetEventVerbosityBar(Verbosity::Verbose);
    manager.MetadataCallbacks.Set("product_id", [] { return Text("proj"); });
    manager.MetadataCallbacks.Set("flag", [] { return TelemetryValue(true); });
    // A fixed clock makes the time stamp predictable, down to the 123 milliseconds at its end.
    manager.now = [] {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798383845123));
    };
    auto data = std::make_shared<TelemetryData>();
    data->Set("cardId", Text("sv1-12"));
    data->Set("Version", Text("mine"));
    manager.Send(Event("card-scanned", Verbosity::Verbose, data));

    std::vector<std::string> keys;
    for (const auto& [key, value] : *data) keys.push_back(key);
    // Version stays in second place because setting an existing key replaces the value and keeps
    // the position. The other stamps follow in the order they are set, and the callbacks' entries
    // come last.
    EXPECT_EQ(keys, (std::vector<std::string>{"cardId", "Version", "SessionId", "EventOrderedId",
                                              "TimeStampUTC", "product_id", "flag"}));
    EXPECT_EQ(std::get<std::string>(*data->Find("Version")), "9.8.7");
    EXPECT_EQ(std::get<Guid>(*data->Find("SessionId")), manager.sessionId());
    EXPECT_EQ(std::get<std::int64_t>(*data->Find("EventOrderedId")), 2);  // VerbosityChanged was 1
    EXPECT_EQ(std::get<std::string>(*data->Find("TimeStampUTC")), "2026-12-27T15:04:05.123+00:00");
    ASSERT_EQ(endpoint->calls.size(), 2u);
    // Compares pointers: the endpoint receives the very map the caller holds.
    EXPECT_EQ(endpoint->calls[1].data, data);
}

// The logging bar sets how much text an event produces, not whether it is sent. Quiet still calls
// the logger, with an empty text; Normal gives the heading line; Verbose adds one line per entry.
TEST_F(TelemetryManagerTest, LogTextFollowsTheLoggingBar) {
    manager.SetEventVerbosityBar(Verbosity::Verbose);
    manager.now = [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(0)); };
    // Drops the text logged for VerbosityChanged, so the three events below land at indexes 0 to
    // 2.
    logged.clear();

    manager.LoggingVerbosityBar = Verbosity::Quiet;
    manager.Send(Event("A", Verbosity::Verbose));
    manager.LoggingVerbosityBar = Verbosity::Normal;
    manager.Send(Event("B", Verbosity::Verbose));
    manager.LoggingVerbosityBar = Verbosity::Verbose;
    auto data = std::make_shared<TelemetryData>();
    data->Set("n", Integer(5));
    // An empty value is still listed, with nothing after the colon and space.
    data->Set("none", TelemetryValue());
    data->Set("seconds", Number(1798383845.125));
    manager.Send(Event("C", Verbosity::Verbose, data));

    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "");
    EXPECT_EQ(logged[1], "[Telemetry] Sending event B\n");
    // The number is 4 because VerbosityChanged, A and B took 1 to 3. Version comes last here since
    // this caller did not bring a key of that name.
    EXPECT_EQ(logged[2],
              "[Telemetry] Sending event C\n"
              "[Telemetry]     n: 5\n"
              "[Telemetry]     none: \n"
              "[Telemetry]     seconds: 1798383845.125\n"
              "[Telemetry]     SessionId: " +
                  manager.sessionId().text +
                  "\n"
                  "[Telemetry]     EventOrderedId: 4\n"
                  "[Telemetry]     TimeStampUTC: 1970-01-01T00:00:00.000+00:00\n"
                  "[Telemetry]     Version: 9.8.7\n");
}

// Endpoints are served one after the other. The first is called inside Send, and the next only on
// a later frame once the task of the one before is done.
TEST_F(TelemetryManagerTest, LaterEndpointsWaitForEarlierOnes) {
    auto slow = std::make_shared<RecordingEndpoint>(true);
    auto second = std::make_shared<RecordingEndpoint>();
    manager.eventSenders = {slow, second};
    manager.Send(Event("E", Verbosity::Quiet));
    ASSERT_EQ(slow->calls.size(), 1u);  // called within Send
    // Five frames pass with the task still open, which shows that waiting alone does not release
    // the second endpoint.
    runtime.StepFrames(5);
    EXPECT_TRUE(second->calls.empty());
    slow->calls[0].task->done = true;
    EXPECT_TRUE(runtime.StepUntil([&] { return !second->calls.empty(); }, 10));
    EXPECT_EQ(second->calls[0].data, slow->calls[0].data);
}

// An exception from an endpoint ends the delivery of that event: Send catches it, logs its message
// and does not go on to the endpoints behind it.
TEST_F(TelemetryManagerTest, AFailingEndpointIsLoggedAndSkipsTheRest) {
    auto second = std::make_shared<RecordingEndpoint>();
    manager.eventSenders = {std::make_shared<RecordingEndpoint>(false, "pipeline broke"), second};
    EXPECT_NO_THROW(manager.Send(Event("E", Verbosity::Quiet)));
    // Later endpoints are normally reached on later frames, so a few are run before checking that
    // the second one got nothing.
    runtime.StepFrames(3);
    EXPECT_TRUE(second->calls.empty());
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), "TelemetryManager Send function: pipeline broke");
}

// One throwing logger does not keep the event text from the others. Its error is reported to them
// afterwards, and the event then reaches no endpoint.
TEST_F(TelemetryManagerTest, AFailingLoggerStillLetsTheOthersWriteAndIsReported) {
    std::vector<std::string> other;
    manager.Loggers.Set("Broken", [](const std::string&) { throw std::runtime_error("disk full"); });
    manager.Loggers.Set("Other", [&](const std::string& text) { other.push_back(text); });
    engine::LogCapture log;
    EXPECT_NO_THROW(manager.Send(Event("E", Verbosity::Quiet)));
    ASSERT_GE(other.size(), 2u);
    EXPECT_EQ(other[0].rfind("[Telemetry] Sending event E\n", 0), 0u);
    EXPECT_EQ(other[1], "TelemetryManager Send function: disk full");
    EXPECT_TRUE(endpoint->calls.empty());
}

TEST_F(TelemetryManagerTest, ServerOnlyEventsStayOnTheServer) {
    class ServerEvent : public TelemetryEvent {
      public:
        ServerEvent() {
            isServerOnlyEvent_ = true;
            // Quiet passes the bar a new manager starts with, so only the owner can be the reason
            // for a drop.
            EventPriorityLevel = Verbosity::Quiet;
        }
        std::string Name() const override { return "ServerThing"; }
    };
    // The owner is static and thus shared by all managers in the process. The test ends with it
    // set to Server, so later tests do not inherit Client.
    TelemetryManager::SetManagerOwner("Client");
    manager.Send(std::make_shared<ServerEvent>());
    // A null event is ignored without an exception.
    manager.Send(nullptr);
    EXPECT_TRUE(endpoint->calls.empty());
    TelemetryManager::SetManagerOwner("Server");
    manager.Send(std::make_shared<ServerEvent>());
    EXPECT_EQ(endpoint->calls.size(), 1u);
}

// Update asks each queued entry whether it fires now, and then whether it stays. Over two updates
// Once is sent and removed, Again is sent twice and kept, and Later is never sent but keeps its
// place.
TEST_F(TelemetryManagerTest, UpdateFiresDueQueuedEventsAndKeepsStayers) {
    struct Queued : CustomEvent, IQueuedTelemetryEvent {
        Queued(std::string name, bool fire, bool stay)
            : CustomEvent(std::move(name), nullptr, Verbosity::Quiet), fire(fire), stay(stay) {}
        bool ShouldIFireNow() override { return fire; }
        bool ShouldIStayInQueueAfterFiring() override { return stay; }
        bool fire, stay;
    };
    // Implements the queue interface without being a telemetry event. It says it is due, so it
    // leaves the queue, but there is nothing to send.
    struct NotAnEvent : IQueuedTelemetryEvent {
        bool ShouldIFireNow() override { return true; }
        bool ShouldIStayInQueueAfterFiring() override { return false; }
    };
    auto once = std::make_shared<Queued>("Once", true, false);
    auto again = std::make_shared<Queued>("Again", true, true);
    auto later = std::make_shared<Queued>("Later", false, false);
    manager.eventQueue = {once, again, later, std::make_shared<NotAnEvent>()};
    manager.Update();
    manager.Update();
    std::vector<std::string> names;
    for (const auto& call : endpoint->calls) names.push_back(call.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Once", "Again", "Again"}));
    // The entries that stay keep their relative order.
    ASSERT_EQ(manager.eventQueue.size(), 2u);
    EXPECT_EQ(manager.eventQueue[0], again);
    EXPECT_EQ(manager.eventQueue[1], later);
}

// The two CustomEvent constructors differ in argument order. The first keeps the caller's map; the
// second replaces a null map with a new one, so Data can be filled without a check.
TEST(TelemetryEvents, ConstructorsAndActionTaken) {
    auto data = std::make_shared<TelemetryData>();
    CustomEvent a("a", data, Verbosity::Normal);
    CustomEvent b("b", Verbosity::Quiet, nullptr);
    EXPECT_EQ(a.Data, data);
    EXPECT_EQ(a.EventPriorityLevel, Verbosity::Normal);
    ASSERT_NE(b.Data, nullptr);
    EXPECT_EQ(b.Name(), "b");

    // Missing parts still produce entries: no action type becomes Unknown, false becomes Failure,
    // and a missing message becomes an empty value.
    ActionTakenEvent action(std::nullopt, false, std::nullopt, std::string("t-1"), Verbosity::Normal);
    EXPECT_EQ(action.Name(), "ActionTaken");
    std::vector<std::string> entries;
    for (const auto& [key, value] : *action.Data) entries.push_back(key + "=" + ToLogText(value));
    EXPECT_EQ(entries, (std::vector<std::string>{"action_type=Unknown", "response_type=Failure",
                                                 "response_message=", "target_guid=t-1"}));
}

}  // namespace
}  // namespace Oxel::Telemetry
