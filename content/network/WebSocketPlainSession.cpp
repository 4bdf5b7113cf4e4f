// SPDX-License-Identifier: MIT
#include "content/network/WebSocketStreamSession.h"

namespace content {

// Builds the session that runs a WebSocket straight over TCP, with the shared template's TLS steps
// compiled out.
std::shared_ptr<WebSocketSession> MakePlainWebSocketSession(WebSocketConnection::Impl& owner,
                                                            const WebSocketAddress& address) {
    using namespace websocket_session;
    return std::make_shared<StreamSession<TcpStream>>(owner, address);
}

}  // namespace content
