// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/log/LogCapture.h"

namespace engine {
namespace {

// Checks how log messages travel to listeners and to standard error. Debug keeps its listeners,
// type filter and echo switch for the whole process, so the fixture resets the filter and echo
// after each test, and listeners are removed before the variables they refer to are gone.
// LogCapture serves as a ready-made listener that also silences the echo while it lives. The later
// tests cover threads and listeners that throw, log or remove themselves during a call.
struct Received {
    std::string text, trace;
    LogType type;
    bool operator==(const Received&) const = default;
};

// Restores the process-wide log settings that a test changes.
class Logging : public ::testing::Test {
  protected:
    void TearDown() override {
        Debug::SetFilterLogType(LogType::Log);
        Debug::SetEchoToStderr(true);
    }
};

TEST_F(Logging, ListenersReceiveTextStackTraceAndLevel) {
    std::vector<Received> got;
    const int id = Debug::AddListener([&](const std::string& text, const std::string& trace, LogType type) {
        got.push_back({text, trace, type});
    });
    Debug::SetEchoToStderr(false);
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::LogException("thrown", "at Frame()");
    Debug::LogException(std::runtime_error("from std"));
    Debug::LogException(std::make_exception_ptr(std::logic_error("from a pointer")));
    // An int is not derived from std::exception and has no message, so the fixed text "unknown
    // exception" is expected.
    Debug::LogException(std::make_exception_ptr(5));
    Debug::Write(LogType::Assert, "asserted");
    // The listener writes to got through a reference, so it is removed before got is compared; the
    // next message must not arrive.
    Debug::RemoveListener(id);
    Debug::Log("after removal");
    EXPECT_EQ(got, (std::vector<Received>{{"plain", "", LogType::Log},
                                          {"careful", "", LogType::Warning},
                                          {"broken", "", LogType::Error},
                                          {"thrown", "at Frame()", LogType::Exception},
                                          {"from std", "", LogType::Exception},
                                          {"from a pointer", "", LogType::Exception},
                                          {"unknown exception", "", LogType::Exception},
                                          {"asserted", "", LogType::Assert}}));
}

// Filters get wider from Error over Assert and Warning to Log, each passing its own type and those
// before it. Exception does not fit that order: it passes every filter, and as a filter it lets
// everything through.
TEST_F(Logging, TheTypeFilterPassesExceptionsAlways) {
    const LogType all[] = {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log,
                           LogType::Exception};
    struct Case {
        LogType filter;
        std::vector<LogType> passes;
    };
    const Case cases[] = {
        {LogType::Error, {LogType::Error, LogType::Exception}},
        {LogType::Assert, {LogType::Error, LogType::Assert, LogType::Exception}},
        {LogType::Warning, {LogType::Error, LogType::Assert, LogType::Warning, LogType::Exception}},
        {LogType::Log, {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}},
        {LogType::Exception,
         {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LogTypeName(c.filter));
        // A new capture in each round starts with an empty list, so the messages of one filter do
        // not mix with the next.
        LogCapture log;
        Debug::SetFilterLogType(c.filter);
        EXPECT_EQ(Debug::FilterLogType(), c.filter);
        for (LogType t : all) Debug::Write(t, LogTypeName(t));
        std::vector<LogType> passed;
        for (const auto& m : log.messages) passed.push_back(m.type);
        EXPECT_EQ(passed, c.passes);
    }
}

TEST_F(Logging, MainThreadListenersHearOnlyTheMainThread) {
    Debug::MarkMainThread();
    LogCapture threaded;
    std::vector<std::string> onMain;
    // Without the third argument a listener is called on the main thread only. The worker's
    // message is dropped for it, not delivered later.
    const int id = Debug::AddListener([&](const std::string& text, const std::string&, LogType) {
        EXPECT_TRUE(Debug::IsMainThread());
        onMain.push_back(text);
    });
    std::thread worker([] {
        EXPECT_FALSE(Debug::IsMainThread());
        Debug::Log("from a worker");
    });
    // Joining before the next message fixes the order that the capture must show.
    worker.join();
    Debug::Log("from main");
    Debug::RemoveListener(id);
    EXPECT_EQ(onMain, std::vector<std::string>{"from main"});
    EXPECT_EQ(threaded.Texts(), (std::vector<std::string>{"from a worker", "from main"}));
}

// The filter is set to Warning, yet the plain Log line still appears on standard error: the filter
// limits listeners, not the echo. Only SetEchoToStderr(false) stops it, so "silent" is missing
// from the expected text.
TEST_F(Logging, EveryMessageIsEchoedToStandardErrorWithItsLevelWhateverTheFilter) {
    Debug::SetFilterLogType(LogType::Warning);
    testing::internal::CaptureStderr();
    Debug::Log("kept from the listeners by the filter");
    Debug::LogWarning("low on cards");
    Debug::LogError("no deck");
    Debug::LogException("deck on fire");
    Debug::SetEchoToStderr(false);
    Debug::LogError("silent");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Log] kept from the listeners by the filter\n[Warning] low on cards\n[Error] no deck\n"
              "[Exception] deck on fire\n");
}

TEST_F(Logging, NestedCapturesRestoreTheEchoTheyFound) {
    {
        LogCapture outer;
        {
            LogCapture inner;
            Debug::Log("both");
            EXPECT_TRUE(inner.Contains("both"));
        }
        // The inner capture found the echo already off and leaves it off; the outer one found it
        // on and turns it on again at the end of its scope.
        EXPECT_FALSE(Debug::EchoToStderr());
        Debug::Log("outer only");
        EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"both", "outer only"}));
        EXPECT_TRUE(outer.ContainsSubstring("only"));
        EXPECT_EQ(outer.Count(LogType::Log), 2);
    }
    EXPECT_TRUE(Debug::EchoToStderr());
}

// For "outer" the thrower fails without stopping the others, then the second listener removes
// itself and logs "inner outer", which reaches the capture but not itself. "again" therefore
// leaves calls at 1.
TEST_F(Logging, ListenersMayThrowLogOrRemoveThemselves) {
    LogCapture log;
    int self = 0, calls = 0;
    const int thrower = Debug::AddListener(
        [](const std::string&, const std::string&, LogType) { throw std::runtime_error("listener broke"); });
    // self is captured by reference because its value is known only after AddListener has
    // returned.
    self = Debug::AddListener([&](const std::string& text, const std::string&, LogType) {
        ++calls;
        Debug::RemoveListener(self);
        Debug::Log("inner " + text);
    });
    Debug::Log("outer");
    Debug::Log("again");
    Debug::RemoveListener(thrower);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"outer", "inner outer", "again"}));
}

// The worker blocks inside the listener until release is set. RemoveListener may return only after
// that call has ended, so the counter must already be 1 and its memory can be freed at once,
// before the worker is joined.
TEST_F(Logging, RemovingAThreadedListenerWaitsForCallsOnOtherThreads) {
    Debug::SetEchoToStderr(false);
    std::atomic<bool> inside{false}, release{false};
    auto owned = std::make_unique<int>(0);
    const int id = Debug::AddListener(
        [&, target = owned.get()](const std::string&, const std::string&, LogType) {
            inside = true;
            inside.notify_all();
            release.wait(false);
            ++*target;  // would be a use after free if the removal did not wait
        },
        true);
    std::thread worker([] { Debug::Log("slow"); });
    inside.wait(false);
    // A thread of its own has to do the release: RemoveListener blocks this one, and releasing
    // after it would wait forever.
    std::thread releaser([&] {
        release = true;
        release.notify_all();
    });
    Debug::RemoveListener(id);
    EXPECT_EQ(*owned, 1);
    owned.reset();
    worker.join();
    releaser.join();
}

}  // namespace
}  // namespace engine
