// SPDX-License-Identifier: MIT
#include "tests/content/network/WebSocketTestServerSession.h"

namespace testing_web {

// Builds the session for encrypted connections from the same template, over a TLS stream that
// wraps the TCP one and takes the context by reference.
std::shared_ptr<ServerSession> MakeTlsServerSession(WebSocketTestServer::Impl& server, std::size_t index,
                                                    Socket socket, net::ssl::context& tls) {
    using namespace server_session;
    return std::make_shared<StreamServerSession<ssl::stream<TcpStream>>>(server, index, std::move(socket),
                                                                         tls);
}

}  // namespace testing_web
