// SPDX-License-Identifier: MIT
#include "content/network/WebSocketConnection.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>

#include <atomic>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace content {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Kind = WebSocketConnection::EventKind;

// Runs one WebSocket client connection on a thread of its own. The constructor starts that thread,
// which checks the address, builds a plain or TLS session and runs the io_context; the session
// resolves, connects, upgrades and then reads in a loop, raising events through the sink on that
// same thread. The owner's calls do not touch the session directly but post to the io_context, so
// the session needs no lock. A session finishes through End, which raises the last event before
// Finish marks the state Done and lets the thread run out.
std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

std::string Base64(std::string_view bytes) {
    // Four characters for every three bytes begun, plus the NUL that EVP_EncodeBlock writes. Five
    // bytes need 8 + 1; the resize below then drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n);
    return out;
}

// The connection as the owner's threads see it. Finish sets Done, the final value; the session
// keeps its finer Phase to itself.
enum class State { Connecting, Open, Closing, Done };

// Hides whether the stream below is TCP or TLS, so Impl can hold either. Its methods run on the
// socket's thread.
class Session {
  public:
    virtual ~Session() = default;
    virtual void Start() = 0;
    virtual void Write(std::string text) = 0;
    virtual void Close() = 0;
    virtual void Abort() = 0;
};

}  // namespace

// What the owner and the socket's thread share: options and sink are constant, state and muted are
// atomic, and session is left to the socket's thread. Posted work holds a raw pointer to this
// object, which stays valid because the destructor joins the thread first.
struct WebSocketConnection::Impl {
    Impl(Options o, Sink s) : options(std::move(o)), sink(std::move(s)) {}

    void Run();
    void Emit(Kind kind, std::string text) {
        if (!muted) sink({kind, std::move(text)});
    }
    // On the socket's thread, once the last event has been raised.
    void Finish() {
        {
            // Changed under the mutex so that the destructor, between testing the state and going
            // to sleep, cannot miss the notification.
            std::lock_guard lock(mutex);
            state = State::Done;
        }
        ended.notify_all();
        // Without the guard, ioc.run returns as soon as the remaining handlers have run.
        work.reset();
    }

    // Destroyed last: the session's sockets belong to it.
    net::io_context ioc;
    // Keeps ioc.run from returning while no operation is pending, until Finish releases it.
    net::executor_work_guard<net::io_context::executor_type> work = net::make_work_guard(ioc);
    const Options options;
    const Sink sink;
    std::unique_ptr<ssl::context> tls;
    std::shared_ptr<Session> session;  // the socket's thread only
    std::atomic<State> state{State::Connecting};
    std::atomic<bool> muted{false};
    std::mutex mutex;
    std::condition_variable ended;
};

namespace {

// Next is the layer below the WebSocket: TCP, or TLS over TCP.
template <class Next>
class StreamSession : public Session, public std::enable_shared_from_this<StreamSession<Next>> {
    static constexpr bool kSecure = !std::is_same_v<Next, beast::tcp_stream>;

  public:
    // args is the TLS context for a secure stream and empty for plain TCP; it is passed on to the
    // layer below the WebSocket.
    template <class... Args>
    StreamSession(WebSocketConnection::Impl& owner, WebSocketAddress address, Args&... args)
        : owner_(owner),
          address_(std::move(address)),
          resolver_(owner.ioc),
          deadline_(owner.ioc),
          ws_(owner.ioc, args...) {}

    void Start() override {
        auto self = this->shared_from_this();
        // One deadline covers resolving, connecting and the TLS handshake; Upgrade cancels it.
        deadline_.expires_after(Seconds(owner_.options.connectTimeout));
        // Each handler holds a shared pointer to the session, so the session outlives its pending
        // operations.
        deadline_.async_wait([self](beast::error_code ec) {
            if (!ec) self->ConnectTimedOut();
        });
        resolver_.async_resolve(address_.host, address_.port,
                                [self](beast::error_code ec, tcp::resolver::results_type results) {
                                    self->OnResolve(ec, results);
                                });
    }

    void Write(std::string text) override {
        // Text that arrives before the session is open or after a close was asked for is dropped.
        if (phase_ != Phase::Open || closing_) return;
        queue_.push_back(std::move(text));
        // Beast allows one write at a time; while one runs, the text waits and OnWritten sends it.
        if (!writing_) WriteNext();
    }

    void Close() override {
        if (done_) return;
        // Without a finished handshake there is no peer to send a close frame to, so the session
        // ends at once.
        if (phase_ != Phase::Open) {
            End(Kind::Close, "");
            return;
        }
        if (closing_) return;
        closing_ = true;
        // With a write under way, OnWritten sends the close once the queue is empty.
        if (!writing_) SendClose();
    }

    void Abort() override { End(Kind::Close, ""); }

  private:
    enum class Phase { Connecting, Upgrading, Open };

    void ConnectTimedOut() {
        // The timer's handler may already be queued when Upgrade cancels the timer, so the phase
        // is tested as well.
        if (done_ || phase_ != Phase::Connecting) return;
        // Closing the socket makes the pending operation fail as aborted; the flag lets Failed
        // report a time-out instead.
        timedOut_ = true;
        resolver_.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    // Returns true when it has ended the session, so a handler must return at once.
    bool Failed(beast::error_code ec) {
        if (!ec) return false;
        if (timedOut_) ec = beast::error::timeout;
        End(Kind::Error, ec.message());
        return true;
    }

    void OnResolve(beast::error_code ec, const tcp::resolver::results_type& results) {
        // Cancelled operations still call their handlers, so each one tests done_ before it goes
        // on.
        if (done_ || Failed(ec)) return;
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                self->OnConnect(ec);
            });
    }

    void OnConnect(beast::error_code ec) {
        if (done_ || Failed(ec)) return;
        if constexpr (kSecure) {
            auto& tls = ws_.next_layer();
            boost::system::error_code notAddress;
            // Only the error matters here: it tells a name from a literal address.
            net::ip::make_address(address_.host, notAddress);
            // A name, never an address, goes in the server name indication.
            if (notAddress && !SSL_set_tlsext_host_name(tls.native_handle(), address_.host.c_str())) {
                End(Kind::Error, "Unable to set the TLS server name");
                return;
            }
            // Must be set before the handshake: the certificate chain is checked, and the callback
            // also requires the certificate to match the host.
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
        // The WebSocket stream has time-outs of its own, so the TCP stream's timer is turned off
        // to keep the two from interfering.
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout limits{};
        // Beast applies this limit to the opening and the closing handshake. With no idle limit, a
        // quiet open connection is left alone.
        limits.handshake_timeout = Seconds(owner_.options.handshakeTimeout);
        limits.idle_timeout = websocket::stream_base::none();
        limits.keep_alive_pings = false;
        ws_.set_option(limits);
        websocket::permessage_deflate deflate;
        deflate.client_enable = false;
        deflate.server_enable = false;
        ws_.set_option(deflate);
        std::string authorization;
        const auto& o = owner_.options;
        // Run has already refused credentials for a plain connection to a host that is not
        // loopback.
        if (!o.user.empty() || !o.secret.empty()) authorization = "Basic " + Base64(o.user + ":" + o.secret);
        // The decorator adds the headers to the upgrade request and owns copies of their values.
        ws_.set_option(websocket::stream_base::decorator(
            [protocol = o.subprotocol, authorization](websocket::request_type& request) {
                if (!protocol.empty()) request.set(http::field::sec_websocket_protocol, protocol);
                if (!authorization.empty()) request.set(http::field::authorization, authorization);
            }));
        // response_ is a member because it must outlive this call, and OnHandshake reads the
        // status and the subprotocol from it.
        ws_.async_handshake(
            response_, address_.hostHeader, address_.target,
            [self = this->shared_from_this()](beast::error_code ec) { self->OnHandshake(ec); });
    }

    void OnHandshake(beast::error_code ec) {
        if (done_) return;
        // Handled before Failed so that the message can carry the server's HTTP status.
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
        // A plain this is enough, as the callback is stored in ws_, a member of this session.
        // Beast answers pings itself; the event only reports them.
        ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
            if (kind == websocket::frame_type::ping) owner_.Emit(Kind::Ping, std::string(payload));
        });
        ws_.text(true);
        // Set before the event, so a sink that calls Send while handling Open is not refused.
        owner_.state = State::Open;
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
        if (ec) {
            const auto& reason = ws_.reason().reason;
            // A proper close reports the peer's reason, which may be empty; a broken connection
            // reports the error's message.
            End(Kind::Close,
                ec == websocket::error::closed ? std::string(reason.data(), reason.size()) : ec.message());
            return;
        }
        std::string text = beast::buffers_to_string(buffer_.data());
        // Empties the buffer, since the next read appends to it and would otherwise join two
        // messages.
        buffer_.consume(buffer_.size());
        owner_.Emit(ws_.got_text() ? Kind::Text : Kind::Binary, std::move(text));
        Read();
    }

    void WriteNext() {
        writing_ = true;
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
        // The queue comes before the close, so texts accepted earlier are still sent.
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
                            // Success ends nothing here: the pending read then completes with the
                            // closed error, and OnRead ends the session with the peer's reason.
                            if (ec && !self->done_) self->End(Kind::Close, ec.message());
                        });
    }

    void End(Kind kind, std::string text) {
        if (done_) return;
        // Set before anything else, so there is one final event and handlers woken by the
        // cancellations below return early.
        done_ = true;
        resolver_.cancel();
        deadline_.cancel();
        // Comes before Finish, so whoever sees the state Done knows that the last event has been
        // raised.
        owner_.Emit(kind, std::move(text));
        // A failed handshake leaves the stream's own time-out armed, which would hold the thread.
        websocket::stream_base::timeout off{};
        off.handshake_timeout = websocket::stream_base::none();
        off.idle_timeout = websocket::stream_base::none();
        off.keep_alive_pings = false;
        ws_.set_option(off);
        beast::error_code ignored;
        // Closing the lowest socket makes pending reads and writes complete, which releases the
        // pointers their handlers hold.
        beast::get_lowest_layer(ws_).socket().close(ignored);
        owner_.Finish();
    }

    WebSocketConnection::Impl& owner_;
    const WebSocketAddress address_;
    tcp::resolver resolver_;
    net::steady_timer deadline_;
    websocket::stream<Next> ws_;
    websocket::response_type response_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    Phase phase_ = Phase::Connecting;
    bool writing_ = false;
    bool closing_ = false;
    bool timedOut_ = false;
    bool done_ = false;
};

}  // namespace

// The body of the socket's thread. Each early exit raises an error and calls Finish, so that the
// state reaches Done even without a session.
void WebSocketConnection::Impl::Run() {
    const auto address = WebSocketAddress::Parse(options.url);
    if (!address) {
        Emit(Kind::Error, "The address is not a ws:// or wss:// address");
        Finish();
        return;
    }
    const bool credentials = !options.user.empty() || !options.secret.empty();
    if (credentials && !address->secure && !address->IsLoopback()) {
        Emit(Kind::Error, "Credentials are sent only over wss:// or to a loopback address");
        Finish();
        return;
    }
    if (address->secure) {
        // Setting up TLS throws, for instance on a certificate file that cannot be read; here that
        // becomes an error event.
        try {
            tls = std::make_unique<ssl::context>(ssl::context::tls_client);
            tls->set_verify_mode(ssl::verify_peer);
            // With no file named, the default certificate locations of OpenSSL are used; otherwise
            // only the named file is loaded.
            if (options.trustedCertificates.empty()) {
                tls->set_default_verify_paths();
            } else {
                tls->load_verify_file(options.trustedCertificates);
            }
        } catch (const std::exception& e) {
            Emit(Kind::Error, std::string("Unable to load the trusted certificates: ") + e.what());
            Finish();
            return;
        }
        session =
            std::make_shared<StreamSession<beast::ssl_stream<beast::tcp_stream>>>(*this, *address, *tls);
    } else {
        session = std::make_shared<StreamSession<beast::tcp_stream>>(*this, *address);
    }
    session->Start();
    try {
        ioc.run();
    } catch (const std::exception& e) {
        // Nothing may leave the socket's thread; the owner hears of it as an error.
        if (state != State::Done) {
            Emit(Kind::Error, e.what());
            Finish();
        }
    }
    session.reset();
}

WebSocketConnection::WebSocketConnection(Options options, Sink sink)
    : impl_(std::make_shared<Impl>(std::move(options), std::move(sink))) {
    // The thread starts at once, so the sink may be called before the constructor has returned.
    thread_ = std::thread([impl = impl_.get()] { impl->Run(); });
}

// Silences the sink, gives an open connection up to closeTimeout to close properly, then aborts
// whatever is left and joins. It must not run on the socket's thread, for example inside the sink,
// because a thread cannot join itself.
WebSocketConnection::~WebSocketConnection() {
    Impl* impl = impl_.get();
    impl->muted = true;
    const State state = impl->state;
    // While still connecting there is no closing handshake to wait for, so the abort below comes
    // at once.
    if (state == State::Open || state == State::Closing) {
        net::post(impl->ioc, [impl] {
            if (impl->session) impl->session->Close();
        });
        std::unique_lock lock(impl->mutex);
        impl->ended.wait_for(lock, Seconds(impl->options.closeTimeout),
                             [impl] { return impl->state == State::Done; });
    }
    // Does nothing to a session that has already ended.
    net::post(impl->ioc, [impl] {
        if (impl->session) impl->session->Abort();
    });
    thread_.join();
}

// True means that the text was handed to the socket's thread, not that it was delivered; a session
// that closes first drops it.
bool WebSocketConnection::Send(std::string text) {
    if (impl_->state != State::Open) return false;
    net::post(impl_->ioc, [impl = impl_.get(), text = std::move(text)]() mutable {
        if (impl->session) impl->session->Write(std::move(text));
    });
    return true;
}

void WebSocketConnection::Close() {
    State expected = State::Open;
    // A failed exchange stores the actual state in expected. Connecting goes on to post the close,
    // while Closing and Done return, so repeated calls are harmless.
    if (!impl_->state.compare_exchange_strong(expected, State::Closing) && expected != State::Connecting)
        return;
    net::post(impl_->ioc, [impl = impl_.get()] {
        if (impl->session) impl->session->Close();
    });
}

bool WebSocketConnection::open() const {
    return impl_->state == State::Open;
}

// Becomes true after the final event, though the thread may still be winding down.
bool WebSocketConnection::finished() const {
    return impl_->state == State::Done;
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
    // A query directly after the host needs a root path: "?x=1" becomes "/?x=1".
    if (a.target.front() != '/') a.target.insert(0, "/");
    // The fragment is not sent to the server; "/a#b" becomes "/a". The slash added above keeps the
    // target from ending up empty.
    if (const auto hash = a.target.find('#'); hash != std::string::npos) a.target.resize(hash);
    // Credentials go in the Authorization header, never in the address.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view portText;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // The host loses its brackets for resolving, while hostHeader below keeps them.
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
            // Testing port before the next digit is added stops a long run of digits from
            // overflowing: 99999 is refused when a sixth digit follows, or by the range check
            // below if none does.
            if (c < '0' || c > '9' || port > 65535) return std::nullopt;
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return std::nullopt;
        // Written back from the number, so "0080" becomes "80".
        a.port = std::to_string(port);
    } else {
        // Also reached when the address ends in a bare colon, as in "h:".
        a.port = a.secure ? "443" : "80";
    }
    a.hostHeader = std::string(authority);
    return a;
}

// Names other than localhost are not resolved, so one that points at loopback still returns false;
// a literal such as "::1" returns true.
bool WebSocketAddress::IsLoopback() const {
    std::string lower = host;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "localhost") return true;
    boost::system::error_code ec;
    const auto address = net::ip::make_address(host, ec);
    return !ec && address.is_loopback();
}

}  // namespace content
