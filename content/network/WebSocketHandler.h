// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/network/StompFrameReader.h"
#include "content/network/StompMessage.h"
#include "content/network/WebSocketConnection.h"
#include "engine/ui/Signal.h"

namespace engine {
class Runtime;
}

namespace content {

// A STOMP 1.0 client over a WebSocket. The socket raises its events on its own thread; they are handed
// to the main thread, where every handler and listener here runs.
class WebSocketHandler {
  public:
    using WebSocketMessageEvent = engine::Signal<const std::string&>;

    // reachable answers whether the last reachability check found a connection; none counts as yes.
    explicit WebSocketHandler(std::function<bool()> reachable = {});
    // Closes the socket and joins its thread; events not yet handed over are dropped.
    ~WebSocketHandler();
    WebSocketHandler(const WebSocketHandler&) = delete;
    WebSocketHandler& operator=(const WebSocketHandler&) = delete;

    // Opens connectionPoint + "/stomp" with the user id and secret as Basic credentials; the previous
    // socket, in whatever state, is closed first and nothing more of it arrives.
    void SocketConnect(const std::string& connectionPoint, const std::string& userID,
                       const std::string& userSK);
    void SocketClose();
    bool isAlive();
    bool isConnected() const { return stompConnected; }

    void StompConnect();
    void StompSubscribe(const std::string& destination);
    void StompSend(const std::string& destination, const std::string& messageBody);
    void SocketSend(const StompMessage* message);

    void RegisterRecieveistener(WebSocketMessageEvent::Listener action);
    void RegisterGlobalListener(WebSocketMessageEvent::Listener action);
    void RegisterDebugListener(WebSocketMessageEvent::Listener action);

    std::string GetSubscribedDestinations() const;
    void ClearSubscribedDestinations() { subDestinations.clear(); }

    std::string sockID;
    std::unique_ptr<WebSocketConnection> ws;
    bool stompConnected = false;
    WebSocketMessageEvent RecvEvent;
    WebSocketMessageEvent GlobalEvent;
    WebSocketMessageEvent DebugEvent;
    std::vector<std::string> subDestinations;
    int id = 0;
    bool mIsAlive = false;

    double connectTimeout = 10;
    double handshakeTimeout = 10;
    double closeTimeout = 1;
    // A PEM file of the authorities that wss:// servers are checked against; empty: the system's.
    std::string trustedCertificates;

    // More than this held towards one unfinished frame ends the connection as an error.
    std::size_t maxPendingFrame = std::size_t{16} << 20;

  private:
    struct Token;

    void Handle(const WebSocketConnection::Event& event);
    void OnOpen();
    void OnMessage(const std::string& text);
    void OnError(const std::string& text);
    void OnClose(const std::string& reason);
    // Forgets the current socket; whatever it still raises is dropped.
    void DropSocket();

    std::function<bool()> reachable_;
    std::shared_ptr<Token> token_;
    int generation_ = 0;
    StompFrameReader reader_;
    engine::Runtime* runtime_ = nullptr;
    int waiterId_ = 0;
};

}  // namespace content
