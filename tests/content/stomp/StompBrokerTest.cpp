// SPDX-License-Identifier: MIT
// Against a real message broker: the private node that scripts/stomp-broker starts (ctest starts and
// stops it around these tests and hands over its broker.env in STOMP_BROKER_ENV).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "content/network/StompMessageSerializer.h"
#include "content/network/WebSocketHandler.h"
#include "engine/files/AppFolders.h"
#include "engine/log/LogCapture.h"
#include "engine/routine/Runtime.h"
#include "tests/support/TempFolder.h"

namespace content {
namespace {

using namespace std::string_literals;
using Strings = std::vector<std::string>;

// Tests the STOMP client end to end against a running broker whose address and login come from a
// file of key=value lines. The fixture's listeners append what the handler reports to three lists,
// and the tests step the runtime until those lists or the handler's state show the outcome.
// Several waits also end on a global event, so a lost connection shows up at once. The file reader
// splits at the first equals sign, so a value may contain more of them, and skips lines that have
// none.
std::map<std::string, std::string> ReadBrokerEnv(const std::string& path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

class StompBrokerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* env = std::getenv("STOMP_BROKER_ENV");
        // Skipping returns before the handler exists, but TearDown still runs and has to cope with
        // a null handler and an empty password.
        if (!env)
            GTEST_SKIP()
                << "no broker: run under ctest, or scripts/stomp-broker start DIR and set STOMP_BROKER_ENV";
        auto values = ReadBrokerEnv(env);
        // operator[] gives an empty string for a key the file lacks, which the assertion below
        // turns into a failure.
        url = values["STOMP_BROKER_URL"];
        user = values["STOMP_BROKER_USER"];
        password = values["STOMP_BROKER_PASSWORD"];
        ASSERT_FALSE(url.empty() || user.empty() || password.empty()) << "incomplete " << env;
        engine::AppFolders::SetDataFolderOverride(folder.path());
        handler = std::make_unique<WebSocketHandler>();
        handler->RegisterRecieveistener([this](const std::string& s) { received.push_back(s); });
        handler->RegisterGlobalListener([this](const std::string& s) { global.push_back(s); });
        handler->RegisterDebugListener([this](const std::string& s) { debug.push_back(s); });
    }
    void TearDown() override {
        // The handler goes first, so that what it logs while shutting down is searched for the
        // password too.
        handler.reset();
        engine::AppFolders::SetDataFolderOverride({});
        // An empty password would be found at position 0 of every text and fail each check.
        if (password.empty()) return;
        for (const auto& text : log.Texts()) EXPECT_EQ(text.find(password), std::string::npos) << text;
        for (const auto& text : debug) EXPECT_EQ(text.find(password), std::string::npos) << text;
    }

    bool StepUntil(const std::function<bool()>& done) { return runtime.StepUntil(done, 6000); }
    // A queue of this test's own, since the tests share the broker and may run side by side.
    std::string Queue(const std::string& name) const {
        // The process id separates parallel runs, the test name separates tests, and the last part
        // separates queues within a test, as in /queue/cc-4711-CloseIsADisconnect-a.
        return "/queue/cc-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name;
    }
    // Points into debug, so the result holds only until another debug text arrives; null when no
    // text starts with an ERROR frame.
    const std::string* ErrorFrame() const {
        auto it = std::find_if(debug.begin(), debug.end(),
                               [](const auto& d) { return d.rfind("ERROR\n", 0) == 0; });
        return it == debug.end() ? nullptr : &*it;
    }
    void Connect() {
        handler->SocketConnect(url, user, password);
        // Passes on either outcome, so the first assertion catches silence and the second a
        // refusal, with the last debug text as the reason.
        ASSERT_TRUE(StepUntil([&] { return handler->isConnected() || !global.empty(); }));
        ASSERT_TRUE(handler->isConnected()) << (debug.empty() ? "" : debug.back());
    }

    engine::testing::TempFolder folder;
    engine::LogCapture log;
    engine::Runtime runtime;
    std::unique_ptr<WebSocketHandler> handler;
    std::string url, user, password;
    Strings received, global, debug;
};

TEST_F(StompBrokerTest, ConnectsSubscribesSendsAndReceives) {
    Connect();
    EXPECT_TRUE(handler->isAlive());
    const std::string queue = Queue("a");
    handler->StompSubscribe(queue);
    // Five bytes for the four letters, a NUL and six more bytes make 12. A body cut at the NUL, or
    // counted in characters, would fail the comparison below.
    const std::string counted = "caf\xC3\xA9\0and on"s;
    handler->StompSend(queue, "hello broker");
    handler->StompSend(queue, counted);
    ASSERT_TRUE(StepUntil([&] { return received.size() == 2 || !global.empty(); }));
    ASSERT_EQ(received.size(), 2u) << (debug.empty() ? "" : debug.back());

    const StompMessage first = StompMessageSerializer::Deserialize(received[0]);
    EXPECT_EQ(first.Command, "MESSAGE");
    EXPECT_EQ(first["destination"], queue);
    EXPECT_EQ(first["subscription"], "0");
    EXPECT_EQ(first.Body, "hello broker");
    EXPECT_EQ(StompMessageSerializer::Deserialize(received[1]).Body, counted);
    EXPECT_EQ(handler->GetSubscribedDestinations(), queue);
}

TEST_F(StompBrokerTest, TwoSubscriptionsEachGetTheirOwnMessages) {
    Connect();
    const std::string a = Queue("a"), b = Queue("b");
    handler->StompSubscribe(a);
    handler->StompSubscribe(b);
    // Sent in the opposite order to the subscriptions, so matching ids to bodies by arrival would
    // show up as swapped entries.
    handler->StompSend(b, "to b");
    handler->StompSend(a, "to a");
    ASSERT_TRUE(StepUntil([&] { return received.size() == 2 || !global.empty(); }));
    ASSERT_EQ(received.size(), 2u);
    std::map<std::string, std::string> bySubscription;
    for (const auto& text : received) {
        const StompMessage m = StompMessageSerializer::Deserialize(text);
        // Keyed by subscription id because the order of arrival across two queues does not matter
        // here: a subscribed first and has id 0, b has id 1.
        bySubscription[m["subscription"]] = m.Body;
    }
    EXPECT_EQ(bySubscription, (std::map<std::string, std::string>{{"0", "to a"}, {"1", "to b"}}));
}

TEST_F(StompBrokerTest, CloseIsADisconnect) {
    Connect();
    handler->StompSubscribe(Queue("a"));
    handler->SocketClose();
    // The close is reported to the global listener while the runtime steps, so the state is
    // checked only after that event.
    ASSERT_TRUE(StepUntil([&] { return !global.empty(); }));
    EXPECT_EQ(global, Strings{"Disconnect"});
    EXPECT_FALSE(handler->isAlive());
    EXPECT_FALSE(handler->isConnected());
    EXPECT_EQ(handler->GetSubscribedDestinations(), "");
}

// The broker answers with an ERROR frame, which has no destination: only the debug listeners see it.
TEST_F(StompBrokerTest, ABrokerErrorFrameReachesTheDebugListeners) {
    Connect();
    handler->StompSubscribe("/nowhere/at-all");
    ASSERT_TRUE(StepUntil([&] { return ErrorFrame() != nullptr; })) << ::testing::PrintToString(debug);
    EXPECT_EQ(StompMessageSerializer::Deserialize(*ErrorFrame())["message"], "Unknown destination");
    // The error frame is neither a message nor a connection event, so both other lists stay empty.
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(global.empty());
}

TEST_F(StompBrokerTest, AWrongPasswordNeverConnects) {
    // The wrong password contains the right one, so TearDown's search also finds it if it reaches
    // a log or debug text.
    handler->SocketConnect(url, user, password + "-wrong");
    ASSERT_TRUE(StepUntil([&] { return ErrorFrame() != nullptr; })) << ::testing::PrintToString(debug);
    EXPECT_EQ(StompMessageSerializer::Deserialize(*ErrorFrame())["message"], "Bad CONNECT");
    EXPECT_FALSE(handler->isConnected());
    // The refusal is awaited through the error frame; the test then closes the socket itself and
    // expects the same event as for an ordinary close.
    handler->SocketClose();
    ASSERT_TRUE(StepUntil([&] { return !global.empty(); }));
    EXPECT_EQ(global, Strings{"Disconnect"});
}

TEST_F(StompBrokerTest, AnUnknownPathIsAnError) {
    handler->SocketConnect(url + "/nothing-here", user, password);
    ASSERT_TRUE(StepUntil([&] { return !global.empty(); }));
    // A refused HTTP upgrade is reported as Error, not Disconnect, and the exact list comparison
    // also rules out a second event.
    EXPECT_EQ(global, Strings{"Error"});
    EXPECT_EQ(debug, Strings{"Error\n The WebSocket handshake was declined by the remote peer (HTTP 404)"});
}

}  // namespace
}  // namespace content
