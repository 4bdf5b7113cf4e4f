// SPDX-License-Identifier: MIT
// The test server's session over a given lower layer; included by one file per layer.
#pragma once

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <string>

#include "tests/content/network/WebSocketTestServerState.h"

namespace testing_web::server_session {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Out = ServerSession::Out;
using TcpStream = beast::basic_stream<tcp, Executor, beast::unlimited_rate_policy>;

// Runs one connection of the test server as a chain of asynchronous steps: a TLS handshake if the
// layer needs one, reading the HTTP upgrade request and recording it, then either declining it or
// accepting the WebSocket and reading messages until an error. Each completion handler holds a
// shared pointer to the session, which keeps it alive while an operation is pending, so a
// shared_ptr must own the object before Start runs. What arrives goes into the server's record for
// this index; what is sent passes through a queue that writes one item at a time.
template <class Next>
class StreamServerSession : public ServerSession,
                            public std::enable_shared_from_this<StreamServerSession<Next>> {
    // Tested with if constexpr in Start, so the handshake call is not compiled for the plain TCP
    // stream, which has no such method.
    static constexpr bool kSecure = !std::is_same_v<Next, TcpStream>;

  public:
    template <class... Args>
    StreamServerSession(WebSocketTestServer::Impl& server, std::size_t index, Socket socket, Args&... args)
        : server_(server), index_(index), ws_(std::move(socket), args...) {}

    void Start() override {
        if constexpr (kSecure) {
            ws_.next_layer().async_handshake(ssl::stream_base::server,
                                             [self = this->shared_from_this()](beast::error_code ec) {
                                                 if (!ec) self->ReadRequest();
                                             });
        } else {
            ReadRequest();
        }
    }

    void Queue(Out kind, std::string data) override {
        // Beast allows one outstanding write at a time, so while writing_ is set the item just
        // waits and the running write's handler picks it up.
        out_.push_back({kind, std::move(data)});
        if (!writing_) WriteNext();
    }

    void Drop() override {
        // Ends the TCP connection without a close frame. The error code overloads keep a socket
        // that is already closed from throwing.
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

  private:
    void ReadRequest() {
        http::async_read(ws_.next_layer(), buffer_, request_,
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                             if (!ec) self->OnRequest();
                         });
    }

    void OnRequest() {
        server_.Update(index_, [&](WebSocketTestServer::Connection& c) {
            c.upgrade.target = std::string(request_.target());
            c.upgrade.authorization = std::string(request_[http::field::authorization]);
            c.upgrade.protocol = std::string(request_[http::field::sec_websocket_protocol]);
            c.upgrade.extensions = std::string(request_[http::field::sec_websocket_extensions]);
        });
        if (server_.options.declineStatus) {
            // The handler captures the response because async_write keeps only a reference to it
            // until the write is done.
            auto response = std::make_shared<http::response<http::string_body>>(
                static_cast<http::status>(server_.options.declineStatus), request_.version());
            response->set(http::field::connection, "close");
            response->body() = "declined";
            response->prepare_payload();
            http::async_write(ws_.next_layer(), *response,
                              [self = this->shared_from_this(), response](beast::error_code, std::size_t) {
                                  self->Drop();
                              });
            return;
        }
        // Must be set before async_accept, which runs the decorator while it builds the handshake
        // response.
        ws_.set_option(websocket::stream_base::decorator(
            [protocol = server_.options.subprotocol](websocket::response_type& response) {
                if (!protocol.empty()) response.set(http::field::sec_websocket_protocol, protocol);
            }));
        // Captures a plain this: the callback is stored in ws_, a member of this session, so a
        // shared pointer here would keep the session alive for good.
        ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
            if (kind != websocket::frame_type::pong) return;
            server_.Update(index_, [&](auto& c) { c.pongs.emplace_back(payload); });
        });
        ws_.async_accept(request_, [self = this->shared_from_this()](beast::error_code ec) {
            if (!ec) self->Read();
        });
    }

    void Read() {
        ws_.async_read(
            in_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec) {
            // Only a completed close handshake carries a close code; a dropped connection or
            // another read error is recorded as -1.
            const int code = ec == websocket::error::closed ? static_cast<int>(ws_.reason().code) : -1;
            server_.Update(index_, [&](auto& c) {
                c.closed = true;
                c.closeCode = code;
            });
            return;
        }
        std::string text = beast::buffers_to_string(in_.data());
        // async_read appends to the buffer, so without this the next message would begin with the
        // text of this one.
        in_.consume(in_.size());
        const bool connect = text.rfind("CONNECT\n", 0) == 0;
        server_.Update(index_, [&](auto& c) { c.messages.push_back(text); });
        if (connect && server_.options.answerConnect) {
            using namespace std::string_literals;
            // The s suffix keeps the final NUL, which ends a STOMP frame; a conversion from a
            // plain literal would stop before it.
            Queue(Out::Text, "CONNECTED\nversion:1.0\n\n\0"s);
        }
        Read();
    }

    void WriteNext() {
        writing_ = true;
        // These references stay valid while the write runs, since push_back on a deque does not
        // move existing elements and the front is popped only in the handler.
        auto& [kind, data] = out_.front();
        auto done = [self = this->shared_from_this()](beast::error_code ec, std::size_t = 0) {
            self->writing_ = false;
            self->out_.pop_front();
            if (!ec && !self->out_.empty()) self->WriteNext();
        };
        switch (kind) {
            case Out::Text:
            case Out::Binary:
                ws_.text(kind == Out::Text);
                ws_.async_write(net::buffer(data), done);
                break;
            case Out::Ping:
                ws_.async_ping(websocket::ping_data(data), [done](beast::error_code ec) { done(ec); });
                break;
            case Out::Close:
                ws_.async_close(websocket::close_reason(websocket::close_code::normal, data),
                                [done](beast::error_code ec) { done(ec); });
                break;
        }
    }

    WebSocketTestServer::Impl& server_;
    const std::size_t index_;
    websocket::stream<Next> ws_;
    beast::flat_buffer buffer_;
    beast::flat_buffer in_;
    http::request<http::string_body> request_;
    std::deque<std::pair<Out, std::string>> out_;
    bool writing_ = false;
};

}  // namespace testing_web::server_session
