// SPDX-License-Identifier: MIT
// The WebSocket client session over a given lower layer; included by one file per layer.
#pragma once

#include <openssl/evp.h>
#include <openssl/ssl.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>

#include "content/network/WebSocketSession.h"

namespace content::websocket_session {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Kind = WebSocketConnection::EventKind;
// One concrete executor: the type-erased default multiplies what every operation instantiates.
using Executor = net::io_context::executor_type;
using TcpStream = beast::basic_stream<tcp, Executor, beast::unlimited_rate_policy>;
using Resolver = net::ip::basic_resolver<tcp, Executor>;
using Timer = net::basic_waitable_timer<std::chrono::steady_clock,
                                        net::wait_traits<std::chrono::steady_clock>, Executor>;

// Every started group of 3 bytes gives 4 characters, and EVP_EncodeBlock adds a terminating NUL,
// hence the extra byte. For the 4 bytes "ann:" the buffer is 4 * 2 + 1 = 9; the call returns 8,
// and the resize cuts the NUL off.
inline std::string Base64(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n);
    return out;
}

// Next is the layer below the WebSocket: TCP, or TLS over TCP.
template <class Next>
class StreamSession : public WebSocketSession, public std::enable_shared_from_this<StreamSession<Next>> {
    // Any layer other than plain TCP is taken to be TLS.
    static constexpr bool kSecure = !std::is_same_v<Next, TcpStream>;

  public:
    template <class... Args>
    StreamSession(WebSocketConnection::Impl& owner, WebSocketAddress address, Args&... args)
        : owner_(owner),
          address_(std::move(address)),
          resolver_(owner.ioc.get_executor()),
          deadline_(owner.ioc.get_executor()),
          ws_(owner.ioc.get_executor(), args...) {}

    // The session must already be held by a shared_ptr. Each pending operation keeps a copy of
    // self, so the session lives until its last handler has run. One deadline covers resolving,
    // connecting and the TLS handshake together.
    void Start() override {
        auto self = this->shared_from_this();
        deadline_.expires_after(ToDuration(owner_.options.connectTimeout));
        deadline_.async_wait([self](beast::error_code ec) {
            // Cancelling the timer also runs this handler, with an error set.
            if (!ec) self->ConnectTimedOut();
        });
        resolver_.async_resolve(
            address_.host, address_.port,
            [self](beast::error_code ec, Resolver::results_type results) { self->OnResolve(ec, results); });
    }

    // Text that comes before the socket opens or after Close is dropped. The stream allows one
    // write at a time, so later texts wait in the queue.
    void Write(std::string text) override {
        if (phase_ != Phase::Open || closing_) return;
        queue_.push_back(std::move(text));
        if (!writing_) WriteNext();
    }

    // Before the socket is open there is nothing to shake hands on, so the session ends at once.
    // Otherwise the close frame waits until OnWritten has emptied the queue.
    void Close() override {
        if (done_) return;
        if (phase_ != Phase::Open) {
            End(Kind::Close, "");
            return;
        }
        if (closing_) return;
        closing_ = true;
        if (!writing_) SendClose();
    }

    void Abort() override { End(Kind::Close, ""); }

  private:
    enum class Phase { Connecting, Upgrading, Open };

    void ConnectTimedOut() {
        // The timer may have expired just before Upgrade cancelled it, with this handler already
        // on its way; the phase check ignores that case.
        if (done_ || phase_ != Phase::Connecting) return;
        // The session isn't ended here. Closing the socket makes the pending step fail, and Failed
        // then reports a time-out in place of the bare cancellation error.
        timedOut_ = true;
        resolver_.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    bool Failed(beast::error_code ec) {
        if (!ec) return false;
        if (timedOut_) ec = beast::error::timeout;
        End(Kind::Error, ec.message());
        return true;
    }

    void OnResolve(beast::error_code ec, const Resolver::results_type& results) {
        // Operations cut short by End still call back, so handlers look at done_ before anything
        // else.
        if (done_ || Failed(ec)) return;
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                self->OnConnect(ec);
            });
    }

    void OnConnect(beast::error_code ec) {
        if (done_ || Failed(ec)) return;
        // A plain TCP stream has no TLS calls, so this branch must be discarded at compile time
        // for it.
        if constexpr (kSecure) {
            auto& tls = ws_.next_layer();
            boost::system::error_code notAddress;
            net::ip::make_address(address_.host, notAddress);
            // A name, never an address, goes in the server name indication.
            if (notAddress && !SSL_set_tlsext_host_name(tls.native_handle(), address_.host.c_str())) {
                End(Kind::Error, "Unable to set the TLS server name");
                return;
            }
            // Both settings have to be in place before the handshake. A certificate that doesn't
            // verify or doesn't match the host then fails it, and the error goes through Failed.
            tls.set_verify_mode(ssl::verify_peer);
            tls.set_verify_callback(ssl::host_name_verification(address_.host));
            tls.async_handshake(ssl::stream_base::client,
                                [self = this->shared_from_this()](beast::error_code ec) {
                                    if (self->done_ || self->Failed(ec)) return;
                                    self->Upgrade();
                                });
        } else {
            Upgrade();
        }
    }

    void Upgrade() {
        phase_ = Phase::Upgrading;
        deadline_.cancel();
        // From here the WebSocket stream keeps its own time limits; the lower layer's timer must
        // not run beside them.
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout limits{};
        // The same limit applies to the closing handshake. With no idle limit, a quiet connection
        // stays open.
        limits.handshake_timeout = ToDuration(owner_.options.handshakeTimeout);
        limits.idle_timeout = websocket::stream_base::none();
        limits.keep_alive_pings = false;
        ws_.set_option(limits);
        websocket::permessage_deflate deflate;
        deflate.client_enable = false;
        deflate.server_enable = false;
        ws_.set_option(deflate);
        std::string authorization;
        const auto& o = owner_.options;
        // Either part alone is enough: user "ann" with an empty secret encodes "ann:" as
        // "YW5uOg==".
        if (!o.user.empty() || !o.secret.empty()) authorization = "Basic " + Base64(o.user + ":" + o.secret);
        ws_.set_option(websocket::stream_base::decorator(
            [protocol = o.subprotocol, authorization](websocket::request_type& request) {
                if (!protocol.empty()) request.set(http::field::sec_websocket_protocol, protocol);
                if (!authorization.empty()) request.set(http::field::authorization, authorization);
            }));
        ws_.async_handshake(
            response_, address_.hostHeader, address_.target,
            [self = this->shared_from_this()](beast::error_code ec) { self->OnHandshake(ec); });
    }

    void OnHandshake(beast::error_code ec) {
        if (done_) return;
        // A refused upgrade still has an HTTP answer, so its status, such as 401, is added to the
        // message.
        if (ec == websocket::error::upgrade_declined) {
            End(Kind::Error, ec.message() + " (HTTP " + std::to_string(response_.result_int()) + ")");
            return;
        }
        if (Failed(ec)) return;
        // The handshake itself accepts an answer without the subprotocol asked for.
        const auto& wanted = owner_.options.subprotocol;
        if (!wanted.empty() && response_[http::field::sec_websocket_protocol] != wanted) {
            End(Kind::Error, "The server did not accept the subprotocol " + wanted);
            return;
        }
        phase_ = Phase::Open;
        // A bare this is enough, as ws_ holds the callback and belongs to the session; a shared
        // pointer here would keep the session alive forever.
        ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
            if (kind == websocket::frame_type::ping) owner_.Emit(Kind::Ping, std::string(payload));
        });
        ws_.text(true);
        // Set before the event is raised, so whoever reacts to Open finds the state already
        // changed.
        owner_.state = WebSocketState::Open;
        owner_.Emit(Kind::Open, "");
        Read();
    }

    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            self->OnRead(ec);
        });
    }

    void OnRead(beast::error_code ec) {
        if (done_) return;
        // Once open, a broken connection is a Close event too, never an Error. The peer's own
        // reason is used only after a proper closing handshake.
        if (ec) {
            const auto& reason = ws_.reason().reason;
            End(Kind::Close,
                ec == websocket::error::closed ? std::string(reason.data(), reason.size()) : ec.message());
            return;
        }
        std::string text = beast::buffers_to_string(buffer_.data());
        // Without this, the next message would be appended to the one just delivered.
        buffer_.consume(buffer_.size());
        owner_.Emit(ws_.got_text() ? Kind::Text : Kind::Binary, std::move(text));
        Read();
    }

    void WriteNext() {
        writing_ = true;
        // The buffer points into the queue's front, so that text stays there until OnWritten.
        // Adding to the back of a deque doesn't move it.
        ws_.async_write(
            net::buffer(queue_.front()),
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnWritten(ec); });
    }

    void OnWritten(beast::error_code ec) {
        writing_ = false;
        if (done_) return;
        if (ec) {
            End(Kind::Close, ec.message());
            return;
        }
        queue_.pop_front();
        if (!queue_.empty()) {
            WriteNext();
        } else if (closing_) {
            SendClose();
        }
    }

    // What was queued before the close went out first; the read loop sees the peer's answer.
    void SendClose() {
        ws_.async_close(websocket::close_code::normal,
                        [self = this->shared_from_this()](beast::error_code ec) {
                            // Success needs nothing here: the pending read fails once the socket
                            // is closed, and OnRead raises the event.
                            if (ec && !self->done_) self->End(Kind::Close, ec.message());
                        });
    }

    // The single way out, whichever side or step ends the session. Setting done_ first lets one
    // final event through and silences the handlers still to come.
    void End(Kind kind, std::string text) {
        if (done_) return;
        done_ = true;
        resolver_.cancel();
        deadline_.cancel();
        owner_.Emit(kind, std::move(text));
        // A failed handshake leaves the stream's own time-out armed, which would hold the thread.
        websocket::stream_base::timeout off{};
        off.handshake_timeout = websocket::stream_base::none();
        off.idle_timeout = websocket::stream_base::none();
        off.keep_alive_pings = false;
        ws_.set_option(off);
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        // Comes after the last event, as it marks the connection Done and releases the work guard
        // that keeps the io_context running.
        owner_.Finish();
    }

    WebSocketConnection::Impl& owner_;
    const WebSocketAddress address_;
    Resolver resolver_;
    Timer deadline_;
    websocket::stream<Next> ws_;
    websocket::response_type response_;
    beast::flat_buffer buffer_;
    // While writing_ is set, the front is the text being written.
    std::deque<std::string> queue_;
    Phase phase_ = Phase::Connecting;
    bool writing_ = false;
    bool closing_ = false;
    bool timedOut_ = false;
    bool done_ = false;
};

}  // namespace content::websocket_session
