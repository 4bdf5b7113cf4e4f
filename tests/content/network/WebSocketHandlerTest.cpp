// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "content/network/StompMessageSerializer.h"
#include "content/network/WebSocketHandler.h"
#include "engine/files/AppFolders.h"
#include "engine/log/LogCapture.h"
#include "engine/routine/Runtime.h"
#include "tests/content/network/WebSocketTestServer.h"
#include "tests/support/TempFolder.h"

namespace content {
namespace {

using namespace std::string_literals;
using testing_web::TestCertificates;
using testing_web::WebSocketTestServer;
using Strings = std::vector<std::string>;

// Drives WebSocketHandler against local WebSocket servers, from the upgrade and the STOMP CONNECT
// through subscribing, sending and receiving to each way a connection can end. Socket events reach
// the handler only while the runtime is stepped, so tests start an action, step until a condition
// holds and then compare what the listeners and the server recorded. Three lists collect the
// listeners' texts: frames that carry a destination, the final Disconnect or Error, and a debug
// trace. After each fixture test, the logs and all three lists are searched for the credentials.
const std::string kUser = "collector";
// Contains a colon itself, so the joined user and password text holds two of them.
const std::string kSecret = "pa55:w0rd-secret";
// Base64 of kUser + ":" + kSecret, as the Authorization header carries it.
const std::string kBasic = "Y29sbGVjdG9yOnBhNTU6dzByZC1zZWNyZXQ=";
// Carries no login headers: the credentials travel in the Authorization header of the upgrade
// request instead.
const std::string kConnectFrame = "CONNECT\ncontent-length:0\n\n\0"s;

// A server that accepts connections and never answers.
WebSocketTestServer::Options Silent() {
    WebSocketTestServer::Options options;
    options.hold = true;
    return options;
}

class WebSocketHandlerTest : public ::testing::Test {
  protected:
    WebSocketHandlerTest() {
        // Set before the handler exists, so its log files go to the temporary folder from the
        // start.
        engine::AppFolders::SetDataFolderOverride(folder.path());
        // Reads the member at each call, so a test can change the answer while the handler is
        // running.
        handler = std::make_unique<WebSocketHandler>([this] { return reachable; });
        // Long enough not to interfere with ordinary tests; those about timeouts lower the one
        // they mean to hit.
        handler->connectTimeout = 10;
        handler->handshakeTimeout = 10;
        handler->RegisterRecieveistener([this](const std::string& s) { received.push_back(s); });
        handler->RegisterGlobalListener([this](const std::string& s) { global.push_back(s); });
        handler->RegisterDebugListener([this](const std::string& s) { debug.push_back(s); });
    }
    ~WebSocketHandlerTest() override {
        // The listeners write to lists that are declared after the handler and would be destroyed
        // before it. Resetting it here lets it close its socket while the lists, the runtime and
        // the folder still exist.
        handler.reset();
        engine::AppFolders::SetDataFolderOverride({});
    }
    // Whatever a test did, neither the secret nor the header that carries it reached a log or a listener.
    void TearDown() override {
        Strings seen = log.Texts();
        seen.insert(seen.end(), received.begin(), received.end());
        seen.insert(seen.end(), global.begin(), global.end());
        seen.insert(seen.end(), debug.begin(), debug.end());
        for (const auto& text : seen) {
            EXPECT_EQ(text.find(kSecret), std::string::npos) << text;
            EXPECT_EQ(text.find(kBasic), std::string::npos) << text;
        }
    }

    bool StepUntil(const std::function<bool()>& done) { return runtime.StepUntil(done, 4000); }
    // Connects and waits for the server's CONNECTED.
    void ConnectTo(WebSocketTestServer& server, const std::string& path = "") {
        handler->SocketConnect(server.Url() + path, kUser, kSecret);
        // A failed ASSERT leaves only this helper, which has to return void for that reason; the
        // calling test carries on.
        ASSERT_TRUE(StepUntil([&] { return handler->isConnected(); }));
    }
    // True for either kind of ending, so callers check the text afterwards. A test that waits for
    // a second ending has to clear the list first.
    bool Ended() {
        return StepUntil([&] { return !global.empty(); });
    }

    engine::testing::TempFolder folder;
    engine::LogCapture log;
    engine::Runtime runtime;
    bool reachable = true;
    std::unique_ptr<WebSocketHandler> handler;
    Strings received, global, debug;
};

TEST_F(WebSocketHandlerTest, OpensWithSubprotocolAndCredentialsUpFrontThenConnects) {
    WebSocketTestServer server;
    handler->SocketConnect(server.Url() + "/ws", kUser, kSecret);
    EXPECT_EQ(handler->sockID, kUser);
    // SocketConnect only begins the work; the socket opens while the runtime is being stepped.
    EXPECT_FALSE(handler->isAlive());
    ASSERT_TRUE(StepUntil([&] { return handler->isConnected(); }));

    const auto c = server.connection();
    // The handler appends /stomp to the address it is given, so /ws becomes /ws/stomp.
    EXPECT_EQ(c.upgrade.target, "/ws/stomp");
    EXPECT_EQ(c.upgrade.authorization, "Basic " + kBasic);
    EXPECT_EQ(c.upgrade.protocol, "v10.stomp");
    EXPECT_EQ(c.upgrade.extensions, "");  // no per-message compression offered
    EXPECT_EQ(c.messages, Strings{kConnectFrame});
    EXPECT_TRUE(handler->isAlive());
    EXPECT_TRUE(handler->mIsAlive);
    // The order matters: the socket opens first, and the server's CONNECTED follows as an answer
    // to the CONNECT frame.
    EXPECT_EQ(debug, (Strings{"Socket Open", "CONNECTED\nversion:1.0\n\n\0"s}));
    // CONNECTED has no destination, so it goes to the debug listeners but not to the receive
    // listeners.
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.Contains(" <color=cyan> SocketConnect</color>\n" + kUser));
    EXPECT_TRUE(log.Contains(" <color=cyan> StompConnect</color>\n" + kUser));
    EXPECT_TRUE(log.Contains("<color=cyan> Logging ws to " + folder.path().string() + "</color>\n"));
}

// Empty credentials leave the header out altogether, rather than sending an encoded empty pair.
TEST_F(WebSocketHandlerTest, WithoutCredentialsNoAuthorizationIsSent) {
    WebSocketTestServer server;
    handler->SocketConnect(server.Url(), "", "");
    ASSERT_TRUE(StepUntil([&] { return handler->isConnected(); }));
    EXPECT_EQ(server.connection().upgrade.authorization, "");
}

TEST_F(WebSocketHandlerTest, SubscribesAndSendsFramesInOrder) {
    WebSocketTestServer server;
    ConnectTo(server);
    handler->StompSubscribe("/queue/a");
    handler->StompSubscribe("/topic/b");
    handler->StompSend("/queue/a", "hello");
    for (int i = 0; i < 40; ++i) handler->StompSend("/queue/a", std::to_string(i));
    // One CONNECT, two SUBSCRIBE, one "hello" and forty numbered frames make 44. The numbered ones
    // therefore start at index 4.
    ASSERT_TRUE(server.WaitForMessages(44));

    const Strings messages = server.connection().messages;
    // Subscription ids count up from 0 in the order of the calls.
    EXPECT_EQ(messages[1], "SUBSCRIBE\ncontent-length:0\ndestination:/queue/a\nid:0\n\n\0"s);
    EXPECT_EQ(messages[2], "SUBSCRIBE\ncontent-length:0\ndestination:/topic/b\nid:1\n\n\0"s);
    EXPECT_EQ(messages[3], "SEND\ncontent-length:5\ndestination:/queue/a\n\nhello\0"s);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(StompMessageSerializer::Deserialize(messages[4 + i]).Body, std::to_string(i));
    }
    EXPECT_EQ(handler->GetSubscribedDestinations(), "/queue/a, /topic/b");
    handler->ClearSubscribedDestinations();
    EXPECT_EQ(handler->GetSubscribedDestinations(), "");
}

// Frames and WebSocket messages need not line up. Receive listeners get one text per complete
// frame with a destination, while debug listeners get each message just as it arrived.
TEST_F(WebSocketHandlerTest, FramesAreCutFromMessagesWhateverTheirSplit) {
    struct Case {
        const char* name;
        Strings messages;  // as the server sends them
        Strings frames;    // what the receive listeners get
    };
    const std::string a = "MESSAGE\ndestination:/a\nmessage-id:1:2\n\nhello\0"s;
    const std::string b = "MESSAGE\ndestination:/b\ncontent-length:5\n\nx\0y\nz\0"s;
    const std::string receipt = "RECEIPT\nreceipt-id:9\n\n\0"s;
    const Case cases[] = {
        {"one frame over three messages", {a.substr(0, 10), a.substr(10, 20), a.substr(30)}, {a}},
        {"two frames and a heart-beat in one message", {a + "\n" + b}, {a, b}},
        {"a frame without a destination is not handed on", {receipt + a}, {a}},
        {"heart-beats alone", {"\n", "\r\n"}, {}},
        {"a NUL inside a counted body", {b.substr(0, b.size() - 3), b.substr(b.size() - 3)}, {b}},
    };
    WebSocketTestServer server;
    ConnectTo(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run over the same connection, so the lists are emptied between them, and a
        // case that left half a frame behind would spoil the next one.
        received.clear();
        debug.clear();
        for (const auto& m : c.messages) server.Send(m);
        // Waits on the debug list, since heart-beats alone produce no frames to wait for.
        ASSERT_TRUE(StepUntil([&] { return debug.size() == c.messages.size(); }));
        EXPECT_EQ(received, c.frames);
        EXPECT_EQ(debug, c.messages);
    }
}

// The server leaves CONNECT unanswered, so the test can send CONNECTED and a MESSAGE in a single
// WebSocket message. The handler must notice the first and still pass on the second.
TEST_F(WebSocketHandlerTest, ConnectedInsideARunOfFramesCounts) {
    WebSocketTestServer::Options options;
    options.answerConnect = false;
    WebSocketTestServer server(options);
    handler->SocketConnect(server.Url(), kUser, kSecret);
    // The socket is open at this point, but the STOMP session is not: mIsAlive turns true before
    // isConnected does.
    ASSERT_TRUE(StepUntil([&] { return handler->mIsAlive; }));
    ASSERT_TRUE(server.WaitForMessages(1));
    server.Send("CONNECTED\nversion:1.0\n\n\0\nMESSAGE\ndestination:/a\n\nx\0"s);
    ASSERT_TRUE(StepUntil([&] { return handler->isConnected(); }));
    EXPECT_EQ(received, Strings{"MESSAGE\ndestination:/a\n\nx\0"s});
}

TEST_F(WebSocketHandlerTest, BinaryMessagesArePassedOnAsTextAndPingsReported) {
    WebSocketTestServer server;
    ConnectTo(server);
    debug.clear();
    server.SendBinary("raw bytes");
    server.Ping("beat");
    ASSERT_TRUE(StepUntil([&] { return debug.size() == 2; }));
    EXPECT_EQ(debug, (Strings{"raw bytes", "beat"}));
    EXPECT_TRUE(log.Contains("raw bytes"));
    // The bytes form no complete frame, so the receive listeners get nothing.
    EXPECT_TRUE(received.empty());
    // The pong must carry the ping's own payload, and it travels back to the server, so the test
    // waits for it there.
    ASSERT_TRUE(server.WaitForPongs(1));
    EXPECT_EQ(server.connection().pongs, Strings{"beat"});
}

// An orderly close by the server counts as a Disconnect, and its reason text ends up in both the
// debug trace and the log. Socket, flags and subscriptions are all reset, so nothing of the old
// session is left for the next connect.
TEST_F(WebSocketHandlerTest, ServerCloseReportsDisconnectAndForgetsTheSocket) {
    WebSocketTestServer server;
    ConnectTo(server);
    handler->StompSubscribe("/queue/a");
    server.Close("going away now");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(global, Strings{"Disconnect"});
    EXPECT_EQ(debug.back(), "SocketOnClose\n Log: going away now");
    EXPECT_TRUE(log.Contains(" <color=cyan> SocketOnClose</color>\n" + kUser + " \n Log: going away now"));
    EXPECT_EQ(handler->ws, nullptr);
    EXPECT_FALSE(handler->isAlive());
    EXPECT_FALSE(handler->mIsAlive);
    EXPECT_FALSE(handler->isConnected());
    EXPECT_EQ(handler->GetSubscribedDestinations(), "");
}

TEST_F(WebSocketHandlerTest, ClientCloseSendsANormalCloseFrame) {
    WebSocketTestServer server;
    ConnectTo(server);
    handler->StompSend("/queue/a", "last words");
    // Followed at once by the close, with no frame stepped in between, so the send is likely still
    // queued when the close is asked for.
    handler->SocketClose();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(global, Strings{"Disconnect"});
    ASSERT_TRUE(server.WaitForClosed());
    const auto c = server.connection();
    // 1000 is the WebSocket code for a normal closure.
    EXPECT_EQ(c.closeCode, 1000);
    // What was queued before the close went out before it.
    EXPECT_EQ(c.messages.back(), "SEND\ncontent-length:10\ndestination:/queue/a\n\nlast words\0"s);
}

// The connection breaks off without a close frame. Since the session was already open, this is
// reported as a Disconnect, not as an Error.
TEST_F(WebSocketHandlerTest, ALostConnectionIsADisconnect) {
    WebSocketTestServer server;
    ConnectTo(server);
    server.Drop();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(global, Strings{"Disconnect"});
    EXPECT_EQ(handler->ws, nullptr);
}

// Until the socket is open, a failure is reported as a single Error with its cause, and no
// Disconnect follows. A missing or different subprotocol counts as a failure even though the
// server accepted the upgrade.
TEST_F(WebSocketHandlerTest, FailuresBeforeOpeningEndInError) {
    struct Case {
        const char* name;
        WebSocketTestServer::Options options;
        std::string detail;
    };
    WebSocketTestServer::Options noProtocol, otherProtocol, declined;
    noProtocol.subprotocol = "";
    otherProtocol.subprotocol = "v12.stomp";
    declined.declineStatus = 401;
    const Case cases[] = {
        {"no subprotocol in the answer", noProtocol, "The server did not accept the subprotocol v10.stomp"},
        {"another subprotocol in the answer", otherProtocol,
         "The server did not accept the subprotocol v10.stomp"},
        {"the upgrade declined", declined,
         "The WebSocket handshake was declined by the remote peer (HTTP 401)"},
        {"no answer to the upgrade in time", Silent(), "The socket was closed due to a timeout"},
    };
    // Applies to all the cases, but only the silent server runs into it; the others answer on
    // their own.
    handler->handshakeTimeout = 0.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        global.clear();
        debug.clear();
        WebSocketTestServer server(c.options);
        // Asked for before a connection exists; the check at the end of the loop makes sure that
        // it does not survive the failure.
        handler->StompSubscribe("/queue/a");
        handler->SocketConnect(server.Url(), kUser, kSecret);
        ASSERT_TRUE(Ended());
        EXPECT_EQ(global, Strings{"Error"});
        EXPECT_EQ(debug, Strings{"Error\n " + c.detail});
        EXPECT_TRUE(log.Contains(" <color=cyan> SocketOnError</color>\n" + kUser + " \n Log: " + c.detail));
        EXPECT_FALSE(handler->isAlive());
        EXPECT_FALSE(handler->isConnected());
        EXPECT_EQ(handler->GetSubscribedDestinations(), "");
    }
}

// The first address is neither wss nor loopback, so it is refused because credentials were given.
// The second is loopback but has the wrong scheme, so it fails on its form.
TEST_F(WebSocketHandlerTest, CredentialsGoOnlyOverTlsOrToLoopback) {
    handler->SocketConnect("ws://192.0.2.1:9", kUser, kSecret);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(global, Strings{"Error"});
    EXPECT_EQ(debug, Strings{"Error\n Credentials are sent only over wss:// or to a loopback address"});
    global.clear();
    debug.clear();
    handler->SocketConnect("http://127.0.0.1:9", kUser, kSecret);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(debug, Strings{"Error\n The address is not a ws:// or wss:// address"});
}

class WebSocketTlsTest : public WebSocketHandlerTest {
  protected:
    // The client trusts the authority of `trusted`; the server shows `shown`.
    void Run(const TestCertificates& trusted, const TestCertificates& shown) {
        // The handler takes the trusted authority as a file path, not as text, and the path has to
        // be set before connecting.
        const auto ca = folder / "ca.pem";
        engine::testing::WriteText(ca, trusted.authorityPem);
        handler->trustedCertificates = ca.string();
        WebSocketTestServer::Options options;
        options.certificatePem = shown.certificatePem;
        options.keyPem = shown.keyPem;
        server = std::make_unique<WebSocketTestServer>(options);
        handler->SocketConnect(server->Url(), kUser, kSecret);
        // Stops at success or failure alike, so each test states for itself which one it expects.
        ASSERT_TRUE(StepUntil([&] { return handler->isConnected() || !global.empty(); }));
    }
    // Kept as a member so that a test can still ask what the server saw after Run has returned.
    std::unique_ptr<WebSocketTestServer> server;
};

TEST_F(WebSocketTlsTest, VerifiedServerConnects) {
    const auto certs = TestCertificates::Make("IP:127.0.0.1");
    Run(certs, certs);
    EXPECT_TRUE(handler->isConnected());
    EXPECT_EQ(server->connection().upgrade.authorization, "Basic " + kBasic);
}

// The authority is trusted, but the certificate names neither the address that is dialed nor a
// name for it. The empty authorization shows that the check fails before the upgrade request with
// the credentials is sent.
TEST_F(WebSocketTlsTest, WrongHostNameIsAnError) {
    const auto certs = TestCertificates::Make("DNS:other.test,IP:127.0.0.2");
    Run(certs, certs);
    EXPECT_EQ(global, Strings{"Error"});
    EXPECT_EQ(server->connection().upgrade.authorization, "");
}

TEST_F(WebSocketTlsTest, UntrustedAuthorityIsAnError) {
    // Two separate calls give two authorities with the same name but different keys, so the
    // certificate shown does not chain to the trusted one.
    Run(TestCertificates::Make("IP:127.0.0.1"), TestCertificates::Make("IP:127.0.0.1"));
    EXPECT_EQ(global, Strings{"Error"});
    EXPECT_EQ(server->connection().upgrade.authorization, "");
}

TEST_F(WebSocketTlsTest, SilentTlsServerTimesOutAsAnError) {
    WebSocketTestServer silent(Silent());
    // The server accepts the connection but never answers the TLS handshake. That phase falls
    // under connectTimeout; handshakeTimeout keeps its 10 and plays no part.
    handler->connectTimeout = 0.3;
    handler->SocketConnect("wss://127.0.0.1:" + std::to_string(silent.port()), kUser, kSecret);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(global, Strings{"Error"});
    EXPECT_EQ(debug, Strings{"Error\n The socket was closed due to a timeout"});
}

TEST_F(WebSocketHandlerTest, ANewConnectClosesThePreviousSocketAndDropsItsLateEvents) {
    WebSocketTestServer first, second;
    ConnectTo(first);
    received.clear();
    debug.clear();
    // These events arrive while no frame is stepped, so they wait in the dispatcher. Connecting
    // anew before the next step leaves them belonging to a replaced socket, and they must not
    // reach the listeners.
    first.Send("MESSAGE\ndestination:/old\n\nlate\0"s);
    first.Ping("late");
    ASSERT_TRUE(runtime.dispatcher().WaitForWork(std::chrono::seconds(20)));
    handler->SocketConnect(second.Url(), kUser, kSecret);
    EXPECT_FALSE(handler->isConnected());
    ASSERT_TRUE(StepUntil([&] { return handler->isConnected(); }));
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(debug, (Strings{"Socket Open", "CONNECTED\nversion:1.0\n\n\0"s}));
    // Replacing a socket is not an ending: the old one gets a normal close, but no Disconnect is
    // reported for it.
    EXPECT_TRUE(global.empty());
    ASSERT_TRUE(first.WaitForClosed());
    EXPECT_EQ(first.connection().closeCode, 1000);
}

TEST_F(WebSocketHandlerTest, ANewConnectAlsoReplacesASocketStillConnecting) {
    WebSocketTestServer silent(Silent());
    WebSocketTestServer second;
    handler->SocketConnect(silent.Url(), kUser, kSecret);
    // Makes sure the first attempt has really reached its server before it is replaced.
    ASSERT_TRUE(silent.WaitForConnections(1));
    handler->SocketConnect(second.Url(), kUser, kSecret);
    ASSERT_TRUE(StepUntil([&] { return handler->isConnected(); }));
    EXPECT_TRUE(global.empty());
}

TEST_F(WebSocketHandlerTest, DestroyingTheHandlerClosesTheSocketAndDropsQueuedEvents) {
    WebSocketTestServer server;
    ConnectTo(server);
    received.clear();
    server.Send("MESSAGE\ndestination:/a\n\nqueued\0"s);
    // Waits for the event to be queued without running it, so that the handler is destroyed with
    // work still pending.
    ASSERT_TRUE(runtime.dispatcher().WaitForWork(std::chrono::seconds(20)));
    handler.reset();
    // Gives the queued event the chance to run; it must find no listener to call, and the socket
    // still gets a normal close.
    runtime.StepFrames(2);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(global.empty());
    ASSERT_TRUE(server.WaitForClosed());
    EXPECT_EQ(server.connection().closeCode, 1000);
}

// Giving up an attempt on purpose is a Disconnect, although the socket never opened; when the
// attempt fails by itself, the same stage ends in an Error.
TEST_F(WebSocketHandlerTest, ClosingASocketStillConnectingIsADisconnect) {
    WebSocketTestServer silent(Silent());
    handler->SocketConnect(silent.Url(), kUser, kSecret);
    ASSERT_TRUE(silent.WaitForConnections(1));
    handler->SocketClose();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(global, Strings{"Disconnect"});
    EXPECT_EQ(handler->ws, nullptr);
}

TEST_F(WebSocketHandlerTest, AFailedReachabilityCheckMakesTheSocketNotAlive) {
    WebSocketTestServer server;
    ConnectTo(server);
    EXPECT_TRUE(handler->isAlive());
    reachable = false;
    EXPECT_FALSE(handler->isAlive());
    reachable = true;
    // One failed check is remembered: the socket stays not alive even though the address is
    // reachable again.
    EXPECT_FALSE(handler->isAlive());
}

// Each refused send logs an error of its own and does nothing else: without a socket, with a null
// message, and with a socket that is not open yet. The null message is reported as such even
// though the socket is not open, so that check comes first.
TEST_F(WebSocketHandlerTest, SendsWithoutAnOpenSocketAreLoggedErrors) {
    StompMessage frame("SEND", "x");
    handler->SocketSend(&frame);
    EXPECT_TRUE(log.Contains("<color=cyan> Trying to send from null websocket </color>\n"));

    WebSocketTestServer silent(Silent());
    handler->SocketConnect(silent.Url(), kUser, kSecret);
    handler->SocketSend(nullptr);
    EXPECT_TRUE(log.Contains("<color=cyan> Trying to send null message </color>\n"));
    handler->StompSend("/queue/a", "too early");
    EXPECT_TRUE(log.Contains("<color=cyan> Trying to send on a socket that is not open </color>\n"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
}

TEST_F(WebSocketHandlerTest, AFrameThatNeverEndsEndsTheConnection) {
    WebSocketTestServer server;
    ConnectTo(server);
    handler->maxPendingFrame = 64;
    // The header part takes 24 bytes, so this piece makes 54 and stays under the limit. The next
    // 30 bring the total to 84 without a closing NUL, which ends the connection with an Error.
    server.Send("MESSAGE\ndestination:/a\n\n" + std::string(30, 'x'));
    server.Send(std::string(30, 'y'));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(global, Strings{"Error"});
    EXPECT_EQ(debug.back(), "Error\n A STOMP frame exceeded 64 bytes");
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(server.WaitForClosed());
}

}  // namespace
}  // namespace content
