// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "content/network/NetworkHandler.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "tests/content/network/ContentTestServer.h"
#include "tests/content/network/WebSocketTestServer.h"

namespace content {
namespace {

using namespace std::string_literals;
using testing_web::WebSocketTestServer;

// Checks that NetworkHandler passes its WebSocket calls on to a client, which it has only if
// enableWebSocket was on when it started. Make() gives a started handler, and Connected() goes on
// to a finished connection with a local test server. Setup, sending and closing take effect over
// later runtime steps, so the tests step until a state is reached or wait for the server to see
// it. The cases cover a client that is off, a missing address, the frames sent and received,
// reachability, and closing on quit or destruction.
class NetworkHandlerWebSocketTest : public ::testing::Test {
  protected:
    // The handler as the boot scene has it, with the client switched on or off before it starts.
    NetworkHandler& Make(bool enableWebSocket) {
        auto& handler = engine::GameObject::Create("NetworkHandler")->AddComponent<NetworkHandler>();
        // Must come before the step, in which the handler starts and creates its client if the
        // switch is on.
        handler.enableWebSocket = enableWebSocket;
        runtime.Step();
        return handler;
    }
    bool StepUntil(const std::function<bool()>& done) { return runtime.StepUntil(done, 4000); }
    // A handler whose client has connected to the server.
    NetworkHandler& Connected(WebSocketTestServer& server) {
        NetworkHandler& handler = Make(true);
        handler.webSocketAddress = server.Url();
        handler.SetupWebSocket("user", "pw");
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_TRUE(StepUntil([&] { return handler.IsWebSocketConnected(); }));
        return handler;
    }

    // Built first and destroyed last, so it also captures what the others log while they start and
    // stop.
    engine::LogCapture log;
    // Outlives the runtime, whose web client may still hold a connection to it.
    testing_web::ContentTestServer web;
    engine::Runtime runtime;
};

TEST_F(NetworkHandlerWebSocketTest, WithoutTheSwitchThereIsNoClientAndNothingConnects) {
    NetworkHandler& handler = Make(false);
    // There is no client behind the calls that follow, so each of them has to cope with a null
    // pointer.
    EXPECT_EQ(handler.webSocketManager, nullptr);
    EXPECT_FALSE(handler.IsWebSocketAlive());
    EXPECT_FALSE(handler.IsWebSocketConnected());
    EXPECT_EQ(handler.GetSubscribedDestinations(), "");
    // An address is set, so the switch is the only reason left for not connecting.
    handler.webSocketAddress = "ws://127.0.0.1:9";
    handler.SetupWebSocket("user", "pw");
    handler.SendWebSocket("/queue/a", "ignored");
    EXPECT_TRUE(log.Contains("SetupWebSocket: the WebSocket client is off (enableWebSocket)"));
}

TEST_F(NetworkHandlerWebSocketTest, SetupWithoutAnAddressLogsAnErrorAndConnectsNothing) {
    NetworkHandler& handler = Make(true);
    // The client exists here, so the missing address alone stops the connection, and no socket is
    // made.
    ASSERT_NE(handler.webSocketManager, nullptr);
    EXPECT_EQ(handler.webSocketAddress, "");
    handler.SetupWebSocket("user", "pw");
    EXPECT_TRUE(log.Contains("SetupWebSocket: no webSocketAddress is set"));
    EXPECT_EQ(handler.webSocketManager->ws, nullptr);
}

TEST_F(NetworkHandlerWebSocketTest, ForwardsToTheClient) {
    WebSocketTestServer server;
    NetworkHandler& handler = Make(true);
    // No reachability check runs in this test, and without a successful one IsWebSocketAlive()
    // would be false even with an open socket.
    handler.isConnected = true;
    handler.webSocketAddress = server.Url();
    std::vector<std::string> global, received, debug;
    // The listeners are added before the setup, because "Socket Open" is reported as soon as the
    // connection stands.
    handler.RegisterGlobalWSListener([&](const std::string& s) { global.push_back(s); });
    handler.RegisterRecieveWSListener([&](const std::string& s) { received.push_back(s); });
    handler.RegisterDebugWSListener([&](const std::string& s) { debug.push_back(s); });

    handler.SetupWebSocket("user", "pw");
    ASSERT_TRUE(StepUntil([&] { return handler.IsWebSocketConnected(); }));
    EXPECT_TRUE(handler.IsWebSocketAlive());
    // The user and password reach the server as HTTP Basic authorization in the upgrade request.
    EXPECT_EQ(server.connection().upgrade.authorization, "Basic dXNlcjpwdw==");
    EXPECT_EQ(debug.front(), "Socket Open");

    handler.SubscribeWebSocket("/queue/a");
    handler.SubscribeWebSocket("/queue/b");
    // After two subscriptions the answer is the latest destination alone.
    EXPECT_EQ(handler.GetSubscribedDestinations(), "/queue/b");
    handler.SendWebSocket("/queue/b", "text");
    handler.SendWebSocket("/queue/b", std::vector<std::uint8_t>{0x00, 0x0A, 0xFF, 0x5c});
    // Two subscriptions and two sends follow one message sent at the start, so the frames checked
    // below have the indices 2 to 4.
    ASSERT_TRUE(server.WaitForMessages(5));
    const auto messages = server.connection().messages;
    // The s suffix keeps the zero byte that ends a frame, which a plain C string would lose. The
    // second subscription has id 1, as they count from 0.
    EXPECT_EQ(messages[2], "SUBSCRIBE\ncontent-length:0\ndestination:/queue/b\nid:1\n\n\0"s);
    EXPECT_EQ(messages[3], "SEND\ncontent-length:4\ndestination:/queue/b\n\ntext\0"s);
    // Bytes are sent as text: four pairs of hex digits and three dashes make the content length of
    // 11.
    EXPECT_EQ(messages[4], "SEND\ncontent-length:11\ndestination:/queue/b\n\n00-0A-FF-5C\0"s);

    server.Send("MESSAGE\ndestination:/queue/b\n\nback\0"s);
    ASSERT_TRUE(StepUntil([&] { return !received.empty(); }));
    handler.CloseWebSocket();
    // The notice arrives in a later step, not inside CloseWebSocket().
    ASSERT_TRUE(StepUntil([&] { return !global.empty(); }));
    EXPECT_EQ(global, std::vector<std::string>{"Disconnect"});
    EXPECT_FALSE(handler.IsWebSocketAlive());
    EXPECT_FALSE(handler.IsWebSocketConnected());
}

TEST_F(NetworkHandlerWebSocketTest, AFailedReachabilityCheckMakesTheSocketNotAlive) {
    WebSocketTestServer server;
    // Only this test needs the web server, so the fixture leaves it unstarted.
    web.Start();
    NetworkHandler& handler = Make(true);
    handler.webSocketAddress = server.Url();
    handler.internetTestAddress = web.Url("/ok/up");
    auto check = handler.StartRoutine(handler.CheckInternetConnection());
    ASSERT_TRUE(StepUntil([&] { return !runtime.routines().IsRunning(check); }));
    handler.SetupWebSocket("user", "pw");
    ASSERT_TRUE(StepUntil([&] { return handler.IsWebSocketConnected(); }));
    EXPECT_TRUE(handler.IsWebSocketAlive());

    handler.internetTestAddress = web.Url("/status/503");
    check = handler.StartRoutine(handler.CheckInternetConnection());
    ASSERT_TRUE(StepUntil([&] { return !runtime.routines().IsRunning(check); }));
    // Nothing has closed the socket; the failed check alone makes it count as not alive.
    EXPECT_FALSE(handler.IsWebSocketAlive());
}

TEST_F(NetworkHandlerWebSocketTest, QuitClosesTheSocketWithACloseFrame) {
    WebSocketTestServer server;
    Connected(server);
    runtime.Shutdown();
    ASSERT_TRUE(server.WaitForClosed());
    // 1000 is the WebSocket code for a normal closure, so the server sees an orderly end and not a
    // dropped connection.
    EXPECT_EQ(server.connection().closeCode, 1000);
}

TEST_F(NetworkHandlerWebSocketTest, DestroyingTheHandlerClosesTheSocket) {
    WebSocketTestServer server;
    NetworkHandler& handler = Connected(server);
    engine::Destroy(handler.gameObject());
    // The destruction takes effect in this step, and the socket is closed with it.
    runtime.Step();
    ASSERT_TRUE(server.WaitForClosed());
}

// HexPairs writes two capital digits for each byte with dashes between them. Convert joins decimal
// numbers without padding or separators, so it cannot be reversed: the bytes 1 and 0 give "10",
// and so does the single byte 10.
TEST_F(NetworkHandlerWebSocketTest, ByteTexts) {
    const std::vector<std::uint8_t> bytes{0, 9, 10, 171, 255};
    EXPECT_EQ(NetworkHandler::HexPairs(bytes), "00-09-0A-AB-FF");
    EXPECT_EQ(NetworkHandler::Convert(bytes), "0910171255");
    EXPECT_EQ(NetworkHandler::HexPairs({}), "");
    EXPECT_EQ(NetworkHandler::Convert({}), "");
}

}  // namespace
}  // namespace content
