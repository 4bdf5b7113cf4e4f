// SPDX-License-Identifier: MIT
#include "content/network/WebSocketConnection.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <cctype>

#include "content/network/WebSocketSession.h"

namespace content {

WebSocketConnection::Impl::Impl(Options o, Sink s) : options(std::move(o)), sink(std::move(s)) {}

WebSocketConnection::Impl::~Impl() = default;

void WebSocketConnection::Impl::Run() {
    const auto address = WebSocketAddress::Parse(options.url);
    if (!address) {
        Emit(EventKind::Error, "The address is not a ws:// or wss:// address");
        Finish();
        return;
    }
    const bool credentials = !options.user.empty() || !options.secret.empty();
    if (credentials && !address->secure && !address->IsLoopback()) {
        Emit(EventKind::Error, "Credentials are sent only over wss:// or to a loopback address");
        Finish();
        return;
    }
    if (address->secure) {
        try {
            tls = std::make_unique<net::ssl::context>(net::ssl::context::tls_client);
            tls->set_verify_mode(net::ssl::verify_peer);
            if (options.trustedCertificates.empty()) {
                tls->set_default_verify_paths();
            } else {
                tls->load_verify_file(options.trustedCertificates);
            }
        } catch (const std::exception& e) {
            Emit(EventKind::Error, std::string("Unable to load the trusted certificates: ") + e.what());
            Finish();
            return;
        }
        session = MakeTlsWebSocketSession(*this, *address, *tls);
    } else {
        session = MakePlainWebSocketSession(*this, *address);
    }
    session->Start();
    try {
        ioc.run();
    } catch (const std::exception& e) {
        // Nothing may leave the socket's thread; the owner hears of it as an error.
        if (state != WebSocketState::Done) {
            Emit(EventKind::Error, e.what());
            Finish();
        }
    }
    session.reset();
}

WebSocketConnection::WebSocketConnection(Options options, Sink sink)
    : impl_(std::make_shared<Impl>(std::move(options), std::move(sink))) {
    thread_ = std::thread([impl = impl_.get()] { impl->Run(); });
}

WebSocketConnection::~WebSocketConnection() {
    Impl* impl = impl_.get();
    impl->muted = true;
    const WebSocketState state = impl->state;
    if (state == WebSocketState::Open || state == WebSocketState::Closing) {
        net::post(impl->ioc, [impl] {
            if (impl->session) impl->session->Close();
        });
        std::unique_lock lock(impl->mutex);
        impl->ended.wait_for(lock, ToDuration(impl->options.closeTimeout),
                             [impl] { return impl->state == WebSocketState::Done; });
    }
    net::post(impl->ioc, [impl] {
        if (impl->session) impl->session->Abort();
    });
    thread_.join();
}

bool WebSocketConnection::Send(std::string text) {
    if (impl_->state != WebSocketState::Open) return false;
    net::post(impl_->ioc, [impl = impl_.get(), text = std::move(text)]() mutable {
        if (impl->session) impl->session->Write(std::move(text));
    });
    return true;
}

void WebSocketConnection::Close() {
    WebSocketState expected = WebSocketState::Open;
    if (!impl_->state.compare_exchange_strong(expected, WebSocketState::Closing) &&
        expected != WebSocketState::Connecting)
        return;
    net::post(impl_->ioc, [impl = impl_.get()] {
        if (impl->session) impl->session->Close();
    });
}

bool WebSocketConnection::open() const {
    return impl_->state == WebSocketState::Open;
}

bool WebSocketConnection::finished() const {
    return impl_->state == WebSocketState::Done;
}

std::optional<WebSocketAddress> WebSocketAddress::Parse(std::string_view url) {
    WebSocketAddress a;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    std::string scheme(url.substr(0, schemeEnd));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "wss") {
        a.secure = true;
    } else if (scheme != "ws") {
        return std::nullopt;
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    const auto pathStart = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, pathStart);
    a.target = pathStart == std::string_view::npos ? "/" : std::string(rest.substr(pathStart));
    if (a.target.front() != '/') a.target.insert(0, "/");
    if (const auto hash = a.target.find('#'); hash != std::string::npos) a.target.resize(hash);
    // Credentials go in the Authorization header, never in the address.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view portText;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        a.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        const auto colon = authority.rfind(':');
        a.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (a.host.empty()) return std::nullopt;
    if (!portText.empty()) {
        int port = 0;
        for (char c : portText) {
            if (c < '0' || c > '9' || port > 65535) return std::nullopt;
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return std::nullopt;
        a.port = std::to_string(port);
    } else {
        a.port = a.secure ? "443" : "80";
    }
    a.hostHeader = std::string(authority);
    return a;
}

bool WebSocketAddress::IsLoopback() const {
    std::string lower = host;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "localhost") return true;
    boost::system::error_code ec;
    const auto address = net::ip::make_address(host, ec);
    return !ec && address.is_loopback();
}

}  // namespace content
