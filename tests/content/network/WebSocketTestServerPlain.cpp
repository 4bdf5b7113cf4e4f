// SPDX-License-Identifier: MIT
#include "tests/content/network/WebSocketTestServerSession.h"

namespace testing_web {

// Builds the session for unencrypted connections by instantiating the session template over a bare
// TCP stream, which needs no further constructor arguments.
std::shared_ptr<ServerSession> MakePlainServerSession(WebSocketTestServer::Impl& server, std::size_t index,
                                                      Socket socket) {
    using namespace server_session;
    return std::make_shared<StreamServerSession<TcpStream>>(server, index, std::move(socket));
}

}  // namespace testing_web
