// SPDX-License-Identifier: MIT
#include "tests/content/network/WebSocketTestServer.h"

#include <boost/asio/ssl/context.hpp>

#include "tests/content/network/WebSocketTestServerState.h"

namespace testing_web {

WebSocketTestServer::Impl::Impl(Options o) : options(std::move(o)) {}

WebSocketTestServer::Impl::~Impl() = default;

void WebSocketTestServer::Impl::Accept() {
    acceptor.async_accept(ioc.get_executor(), [this](boost::system::error_code ec, Socket socket) {
        if (ec) return;
        std::size_t index;
        {
            std::lock_guard lock(mutex);
            index = records.size();
            records.emplace_back();
        }
        changed.notify_all();
        if (options.hold) {
            held.push_back(std::move(socket));
            sessions.push_back(nullptr);
        } else {
            std::shared_ptr<ServerSession> session;
            if (tls) {
                session = MakeTlsServerSession(*this, index, std::move(socket), *tls);
            } else {
                session = MakePlainServerSession(*this, index, std::move(socket));
            }
            sessions.push_back(session);
            session->Start();
        }
        Accept();
    });
}

WebSocketTestServer::WebSocketTestServer() : WebSocketTestServer(Options{}) {}

WebSocketTestServer::WebSocketTestServer(Options options)
    : impl_(std::make_unique<Impl>(std::move(options))) {
    Impl& s = *impl_;
    if (!s.options.certificatePem.empty()) {
        s.tls = std::make_unique<net::ssl::context>(net::ssl::context::tls_server);
        s.tls->use_certificate_chain(net::buffer(s.options.certificatePem));
        s.tls->use_private_key(net::buffer(s.options.keyPem), net::ssl::context::pem);
    }
    const net::ip::tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), 0);
    s.acceptor.open(endpoint.protocol());
    s.acceptor.bind(endpoint);
    s.acceptor.listen();
    s.Accept();
    s.thread = std::thread([&s] { s.ioc.run(); });
}

WebSocketTestServer::~WebSocketTestServer() {
    Impl& s = *impl_;
    net::post(s.ioc, [&s] {
        boost::system::error_code ignored;
        s.acceptor.close(ignored);
        for (auto& session : s.sessions) {
            if (session) session->Drop();
        }
        for (auto& socket : s.held) socket.close(ignored);
        s.ioc.stop();
    });
    s.thread.join();
    s.sessions.clear();
}

int WebSocketTestServer::port() const {
    return impl_->acceptor.local_endpoint().port();
}

std::string WebSocketTestServer::Url(const std::string& host) const {
    return (impl_->tls ? "wss://" : "ws://") + host + ":" + std::to_string(port());
}

bool WebSocketTestServer::WaitForConnections(std::size_t count) {
    return impl_->Wait([&] { return impl_->records.size() >= count; });
}

bool WebSocketTestServer::WaitForMessages(std::size_t count, std::size_t connection) {
    return impl_->Wait([&] {
        return !impl_->records.empty() && impl_->records[impl_->Resolve(connection)].messages.size() >= count;
    });
}

bool WebSocketTestServer::WaitForPongs(std::size_t count) {
    return impl_->Wait(
        [&] { return !impl_->records.empty() && impl_->records.back().pongs.size() >= count; });
}

bool WebSocketTestServer::WaitForClosed(std::size_t connection) {
    return impl_->Wait(
        [&] { return !impl_->records.empty() && impl_->records[impl_->Resolve(connection)].closed; });
}

WebSocketTestServer::Connection WebSocketTestServer::connection(std::size_t index) const {
    std::lock_guard lock(impl_->mutex);
    if (impl_->records.empty()) return {};
    return impl_->records[impl_->Resolve(index)];
}

std::size_t WebSocketTestServer::connections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->records.size();
}

void WebSocketTestServer::Send(const std::string& text) {
    impl_->Post(ServerSession::Out::Text, text);
}

void WebSocketTestServer::SendBinary(const std::string& bytes) {
    impl_->Post(ServerSession::Out::Binary, bytes);
}

void WebSocketTestServer::Ping(const std::string& payload) {
    impl_->Post(ServerSession::Out::Ping, payload);
}

void WebSocketTestServer::Close(const std::string& reason) {
    impl_->Post(ServerSession::Out::Close, reason);
}

void WebSocketTestServer::Drop() {
    net::post(impl_->ioc, [this] {
        if (!impl_->sessions.empty() && impl_->sessions.back()) impl_->sessions.back()->Drop();
    });
}

}  // namespace testing_web
