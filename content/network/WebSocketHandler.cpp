// SPDX-License-Identifier: MIT
#include "content/network/WebSocketHandler.h"

#include "content/network/StompMessageSerializer.h"
#include "engine/files/AppFolders.h"
#include "engine/log/Log.h"
#include "engine/routine/MainThreadDispatcher.h"
#include "engine/routine/Runtime.h"

namespace content {

// What the socket's events carry back to the main thread: cleared when the handler goes.
struct WebSocketHandler::Token {
    // Null once the handler is destroyed. The socket's thread only carries the token along; the
    // pointer is read on the main thread.
    WebSocketHandler* handler;
};

WebSocketHandler::WebSocketHandler(std::function<bool()> reachable)
    : reachable_(std::move(reachable)), token_(std::make_shared<Token>(Token{this})) {}

// Clearing the token comes first, so events already posted but not yet run find no handler.
// Resetting ws then joins the socket's thread. The idle waiter captured this, so it has to go too,
// but the stored runtime pointer is only followed once it proves to be the current runtime.
WebSocketHandler::~WebSocketHandler() {
    token_->handler = nullptr;
    ws.reset();
    if (runtime_ && engine::Runtime::Current() == runtime_) runtime_->RemoveIdleWaiter(waiterId_);
}

void WebSocketHandler::DropSocket() {
    // Events of the old socket carry the old number, so those still queued for the main thread are
    // dropped. The reset below can block for up to closeTimeout while an open socket finishes its
    // closing handshake.
    ++generation_;
    ws.reset();
    reader_.Clear();
    mIsAlive = false;
    stompConnected = false;
}

void WebSocketHandler::SocketConnect(const std::string& connectionPoint, const std::string& userID,
                                     const std::string& userSK) {
    DropSocket();
    engine::Debug::Log(" <color=cyan> SocketConnect</color>\n" + userID);
    sockID = userID;
    engine::MainThreadDispatcher* dispatcher = engine::MainThreadDispatcher::Current();
    if (!dispatcher) {
        engine::Debug::LogError("<color=cyan> SocketConnect needs a running frame loop </color>\n");
        return;
    }
    // Registered once and kept across later sockets, as the waiter looks at whatever ws holds at
    // the time. Without a current runtime, the next SocketConnect tries again.
    if (!runtime_ && (runtime_ = engine::Runtime::Current())) {
        // Lets a frame loop waiting for pending work wait for the socket too.
        waiterId_ = runtime_->AddIdleWaiter([this, dispatcher](std::chrono::milliseconds timeout) {
            // A finished socket doesn't count as pending, so it can't hold up the loop. A zero
            // timeout only asks and doesn't wait.
            const bool pending = ws && !ws->finished();
            if (pending && timeout.count() > 0) dispatcher->WaitForWork(timeout);
            return pending;
        });
    }

    WebSocketConnection::Options options;
    options.url = connectionPoint + "/stomp";
    options.user = userID;
    options.secret = userSK;
    options.subprotocol = "v10.stomp";
    options.connectTimeout = connectTimeout;
    options.handshakeTimeout = handshakeTimeout;
    options.closeTimeout = closeTimeout;
    options.trustedCertificates = trustedCertificates;
    // The sink runs on the socket's thread, so it works on its own copies and leaves the handler
    // alone until the posted function runs on the main thread. The first connection is stamped 1;
    // a second SocketConnect makes generation_ 2, and late events stamped 1 are ignored.
    ws = std::make_unique<WebSocketConnection>(
        std::move(options),
        [dispatcher, token = token_, generation = generation_](WebSocketConnection::Event event) {
            dispatcher->Post([token, generation, event = std::move(event)] {
                WebSocketHandler* handler = token->handler;
                if (handler && handler->generation_ == generation) handler->Handle(event);
            });
        });
    engine::Debug::Log("<color=cyan> Logging ws to " + engine::AppFolders::DataFolder().string() +
                       "</color>\n");
}

void WebSocketHandler::SocketClose() {
    if (ws) ws->Close();
}

bool WebSocketHandler::isAlive() {
    if (!ws) return false;
    // A failed check clears the flag itself: it stays false until the next Open event, even if
    // reachable_ answers yes again.
    if (reachable_ && !reachable_()) {
        mIsAlive = false;
        return false;
    }
    return mIsAlive;
}

void WebSocketHandler::StompConnect() {
    engine::Debug::Log(" <color=cyan> StompConnect</color>\n" + sockID);
    const StompMessage connect("CONNECT");
    SocketSend(&connect);
}

void WebSocketHandler::StompSubscribe(const std::string& destination) {
    subDestinations.push_back(destination);
    StompMessage subscribe("SUBSCRIBE");
    subscribe.Set("destination", destination);
    // Ids start at 0 and aren't reset with the socket.
    subscribe.Set("id", std::to_string(id++));
    SocketSend(&subscribe);
}

void WebSocketHandler::StompSend(const std::string& destination, const std::string& messageBody) {
    StompMessage send("SEND", messageBody);
    send.Set("destination", destination);
    SocketSend(&send);
}

void WebSocketHandler::SocketSend(const StompMessage* message) {
    if (!ws) {
        engine::Debug::LogError("<color=cyan> Trying to send from null websocket </color>\n");
    } else if (!message) {
        engine::Debug::LogError("<color=cyan> Trying to send null message </color>\n");
    } else if (!ws->Send(StompMessageSerializer::Serialize(*message))) {
        engine::Debug::LogError("<color=cyan> Trying to send on a socket that is not open </color>\n");
    }
}

void WebSocketHandler::RegisterRecieveistener(WebSocketMessageEvent::Listener action) {
    RecvEvent.AddListener(std::move(action));
}

void WebSocketHandler::RegisterGlobalListener(WebSocketMessageEvent::Listener action) {
    GlobalEvent.AddListener(std::move(action));
}

void WebSocketHandler::RegisterDebugListener(WebSocketMessageEvent::Listener action) {
    DebugEvent.AddListener(std::move(action));
}

std::string WebSocketHandler::GetSubscribedDestinations() const {
    std::string joined;
    for (const auto& destination : subDestinations) {
        if (!joined.empty()) joined += ", ";
        joined += destination;
    }
    return joined;
}

void WebSocketHandler::Handle(const WebSocketConnection::Event& event) {
    using Kind = WebSocketConnection::EventKind;
    switch (event.kind) {
        case Kind::Open:
            OnOpen();
            break;
        case Kind::Text:
            OnMessage(event.text);
            break;
        case Kind::Binary:
            engine::Debug::Log(event.text);
            DebugEvent.Invoke(event.text);
            break;
        case Kind::Ping:
            DebugEvent.Invoke(event.text);
            break;
        case Kind::Error:
            OnError(event.text);
            break;
        case Kind::Close:
            OnClose(event.text);
            break;
    }
}

void WebSocketHandler::OnOpen() {
    mIsAlive = true;
    // Only the WebSocket is open at this point; stompConnected waits for the CONNECTED frame.
    StompConnect();
    DebugEvent.Invoke("Socket Open");
}

void WebSocketHandler::OnMessage(const std::string& text) {
    const int generation = generation_;
    // Messages and frames need not line up: one message may complete no frame or several, and the
    // reader keeps an unfinished rest for the next.
    reader_.Append(text);
    while (auto frame = reader_.Next()) {
        const StompMessage message = StompMessageSerializer::Deserialize(*frame);
        if (message.Command == "CONNECTED") {
            stompConnected = true;
        } else if (message.Has("destination")) {
            // Listeners get the raw frame. Other frames without a destination show up only in the
            // debug event below.
            RecvEvent.Invoke(*frame);
        }
        // A listener that connected anew has dropped the rest of this socket's frames.
        if (generation != generation_) return;
    }
    // The default limit, 16 << 20, is 16,777,216 bytes; exactly that much still passes.
    if (reader_.pending() > maxPendingFrame) {
        // The peer keeps sending without ever finishing a frame.
        if (ws) ws->Close();
        // Keeps this socket's own Close event from arriving later, so listeners hear Error without
        // a Disconnect after it.
        ++generation_;
        reader_.Clear();
        OnError("A STOMP frame exceeded " + std::to_string(maxPendingFrame) + " bytes");
        return;
    }
    DebugEvent.Invoke(text);
}

void WebSocketHandler::OnError(const std::string& text) {
    mIsAlive = false;
    stompConnected = false;
    reader_.Clear();
    engine::Debug::Log(" <color=cyan> SocketOnError</color>\n" + sockID + " \n Log: " + text);
    GlobalEvent.Invoke("Error");
    subDestinations.clear();
    DebugEvent.Invoke("Error\n " + text);
}

void WebSocketHandler::OnClose(const std::string& reason) {
    engine::Debug::Log(" <color=cyan> SocketOnClose</color>\n" + sockID + " \n Log: " + reason);
    // The socket goes before listeners are told, so one that reconnects on Disconnect keeps its
    // new socket and subscriptions. The reason lives in the posted event and outlasts the reset.
    DropSocket();
    subDestinations.clear();
    GlobalEvent.Invoke("Disconnect");
    DebugEvent.Invoke("SocketOnClose\n Log: " + reason);
}

}  // namespace content
