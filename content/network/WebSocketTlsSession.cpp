// SPDX-License-Identifier: MIT
#include "content/network/WebSocketStreamSession.h"

namespace content {

// Creates a session whose stream is TLS layered over TCP and returns it as the base
// WebSocketSession, so callers need not name the stream type.
std::shared_ptr<WebSocketSession> MakeTlsWebSocketSession(WebSocketConnection::Impl& owner,
                                                          const WebSocketAddress& address,
                                                          net::ssl::context& tls) {
    using namespace websocket_session;
    return std::make_shared<StreamSession<ssl::stream<TcpStream>>>(owner, address, tls);
}

}  // namespace content
