// SPDX-License-Identifier: MIT
#include "tests/content/network/WebSocketTestServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace testing_web {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

// Runs a WebSocket server inside the test process: one thread drives an io_context, while the
// test's thread posts work to it and waits on shared records. An accepted socket gets a record
// and, unless held, a session that goes through an optional TLS handshake, the HTTP upgrade and a
// read loop, storing what it sees in its record. The mutex guards the records; sessions and
// sockets belong to the server's thread once it runs. This interface lets one list hold plain and
// TLS sessions alike. The last part makes short-lived certificates with OpenSSL for the TLS case.
class ServerSession {
  public:
    virtual ~ServerSession() = default;
    virtual void Start() = 0;
    enum class Out { Text, Binary, Ping, Close };
    virtual void Queue(Out kind, std::string data) = 0;
    virtual void Drop() = 0;
};

}  // namespace

struct WebSocketTestServer::Impl {
    explicit Impl(Options o) : options(std::move(o)) {}

    // The predicate runs with the mutex held, so it may read records directly but must not lock
    // again. The result is the predicate's last value, so a condition that already holds returns
    // true at once.
    template <class Pred>
    bool Wait(Pred pred) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return pred(); });
    }
    // Takes an index rather than a reference, because records can reallocate when another
    // connection is accepted. Every change goes through the lock and then wakes the waiters, which
    // would otherwise sleep on until their timeout.
    template <class Fn>
    void Update(std::size_t index, Fn fn) {
        {
            std::lock_guard lock(mutex);
            fn(records[index]);
        }
        changed.notify_all();
    }
    // With three records, kLatest becomes 2. Callers hold the mutex and rule out an empty list
    // first, since 0 - 1 would wrap around. Any other index passes through unchecked and must name
    // an existing record.
    std::size_t Resolve(std::size_t index) const { return index == kLatest ? records.size() - 1 : index; }

    void Accept();
    // On the server's thread, to the latest connection.
    void Post(ServerSession::Out kind, std::string data) {
        // The latest session is looked up when the handler runs, not when the test calls. With no
        // connection, or a held one, the data is silently discarded.
        net::post(ioc, [this, kind, data = std::move(data)]() mutable {
            if (!sessions.empty() && sessions.back()) sessions.back()->Queue(kind, std::move(data));
        });
    }

    net::io_context ioc;
    tcp::acceptor acceptor{ioc};
    const Options options;
    std::unique_ptr<ssl::context> tls;
    // Grows in step with records, one entry per accepted connection, so both lists end with the
    // same connection.
    std::vector<std::shared_ptr<ServerSession>> sessions;  // the server's thread only; none when held
    // Keeps held sockets open: destroying one would close the connection the client is meant to
    // see hanging.
    std::vector<tcp::socket> held;
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Connection> records;
};

namespace {

// One connection over either a plain tcp_stream or an ssl_stream around it. Each pending operation
// captures a shared_ptr to the session, so it outlives its handlers even if the server's list lets
// go of it. For that reason it must be created with make_shared before Start is called.
template <class Next>
class StreamServerSession : public ServerSession,
                            public std::enable_shared_from_this<StreamServerSession<Next>> {
    static constexpr bool kSecure = !std::is_same_v<Next, beast::tcp_stream>;

  public:
    // The extra arguments go to the stream's constructor: the TLS context for an ssl_stream,
    // nothing for a plain one.
    template <class... Args>
    StreamServerSession(WebSocketTestServer::Impl& server, std::size_t index, tcp::socket socket,
                        Args&... args)
        : server_(server), index_(index), ws_(std::move(socket), args...) {}

    // A failed handshake ends the chain here: the record stays, with its upgrade fields empty and
    // closed still false.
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

    // Starts a write only when none is running; otherwise the running one's completion picks the
    // entry up. Frames therefore leave one at a time, in the order queued.
    void Queue(Out kind, std::string data) override {
        out_.push_back({kind, std::move(data)});
        if (!writing_) WriteNext();
    }

    // Cuts the TCP socket beneath both TLS and WebSocket, so neither layer gets to say goodbye.
    // Errors are ignored because the socket may already be closed.
    void Drop() override {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

  private:
    // Reads the upgrade as ordinary HTTP instead of letting the WebSocket stream do it, so its
    // headers can be recorded and the upgrade can be declined.
    void ReadRequest() {
        http::async_read(ws_.next_layer(), buffer_, request_,
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                             if (!ec) self->OnRequest();
                         });
    }

    void OnRequest() {
        // Recorded before any answer goes out, so a client that has seen the response can rely on
        // these fields being filled. An absent header gives an empty string.
        server_.Update(index_, [&](WebSocketTestServer::Connection& c) {
            c.upgrade.target = std::string(request_.target());
            c.upgrade.authorization = std::string(request_[http::field::authorization]);
            c.upgrade.protocol = std::string(request_[http::field::sec_websocket_protocol]);
            c.upgrade.extensions = std::string(request_[http::field::sec_websocket_extensions]);
        });
        if (server_.options.declineStatus) {
            // Shared with the completion handler because the response must stay alive until the
            // asynchronous write ends. A declined connection never reaches the read loop, so its
            // closed flag stays false.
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
        // Must be set before async_accept, which applies it while building the response. The
        // configured subprotocol is sent whatever the client offered.
        ws_.set_option(websocket::stream_base::decorator(
            [protocol = server_.options.subprotocol](websocket::response_type& response) {
                if (!protocol.empty()) response.set(http::field::sec_websocket_protocol, protocol);
            }));
        // Captures a plain this: the stream stores the callback and the session owns the stream,
        // so a shared_ptr would form a cycle and never be freed. Pongs surface only while a read
        // is pending, which the read loop provides.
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

    // Handles one finished read and starts the next. Any error ends the loop and marks the record
    // closed: a close frame gives its code, such as 1000 for a normal close, and a cut connection
    // gives -1.
    void OnRead(beast::error_code ec) {
        if (ec) {
            const int code = ec == websocket::error::closed ? static_cast<int>(ws_.reason().code) : -1;
            server_.Update(index_, [&](auto& c) {
                c.closed = true;
                c.closeCode = code;
            });
            return;
        }
        std::string text = beast::buffers_to_string(in_.data());
        // Without this the next message would be appended to this one, as async_read adds to what
        // the buffer holds.
        in_.consume(in_.size());
        // Matches only at position 0, and the newline keeps "CONNECTED\n" from counting as a
        // match.
        const bool connect = text.rfind("CONNECT\n", 0) == 0;
        server_.Update(index_, [&](auto& c) { c.messages.push_back(text); });
        if (connect && server_.options.answerConnect) {
            using namespace std::string_literals;
            // The s suffix keeps the final NUL that ends a STOMP frame, giving 24 bytes; a plain C
            // string would stop before it.
            Queue(Out::Text, "CONNECTED\nversion:1.0\n\n\0"s);
        }
        Read();
    }

    // Needs a non-empty queue and no write in progress. The front entry stays queued until its
    // operation completes, because async_write reads from its string; appending to a deque leaves
    // that reference valid. An error stops the chain, leaving later entries queued.
    void WriteNext() {
        writing_ = true;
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
            // Control frames are small: a ping payload may hold at most 125 bytes, and a close
            // reason 123, since the code takes two.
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
    // Holds bytes of the HTTP request; message data goes to in_.
    beast::flat_buffer buffer_;
    beast::flat_buffer in_;
    http::request<http::string_body> request_;
    std::deque<std::pair<Out, std::string>> out_;
    bool writing_ = false;
};

}  // namespace

// Accepts one connection and then arms itself again. An error, such as the acceptor being closed
// on shutdown, ends the cycle.
void WebSocketTestServer::Impl::Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        std::size_t index;
        {
            std::lock_guard lock(mutex);
            index = records.size();
            records.emplace_back();
        }
        // Waiters wake as soon as TCP is accepted, before any handshake or upgrade, so a counted
        // connection may still have empty upgrade fields. Work they post runs after this handler
        // and so finds the new session.
        changed.notify_all();
        if (options.hold) {
            held.push_back(std::move(socket));
            // An empty placeholder, so that sending to the latest connection does nothing instead
            // of reaching an older session.
            sessions.push_back(nullptr);
        } else {
            std::shared_ptr<ServerSession> session;
            if (tls) {
                session = std::make_shared<StreamServerSession<beast::ssl_stream<beast::tcp_stream>>>(
                    *this, index, std::move(socket), *tls);
            } else {
                session =
                    std::make_shared<StreamServerSession<beast::tcp_stream>>(*this, index, std::move(socket));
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
    // The certificate alone decides on TLS; a key without one is ignored.
    if (!s.options.certificatePem.empty()) {
        s.tls = std::make_unique<ssl::context>(ssl::context::tls_server);
        s.tls->use_certificate_chain(net::buffer(s.options.certificatePem));
        s.tls->use_private_key(net::buffer(s.options.keyPem), ssl::context::pem);
    }
    // Port 0 lets the system pick a free port, so tests can run side by side; port() reads back
    // the choice.
    const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), 0);
    s.acceptor.open(endpoint.protocol());
    s.acceptor.bind(endpoint);
    s.acceptor.listen();
    // Queued before the thread starts, because run() returns at once when the io_context has no
    // work.
    s.Accept();
    s.thread = std::thread([&s] { s.ioc.run(); });
}

// Closes everything on the server's thread, since sockets must not be used from two threads at
// once. stop() makes run() return despite pending operations, and only after the join may this
// thread touch the sessions.
WebSocketTestServer::~WebSocketTestServer() {
    Impl& s = *impl_;
    net::post(s.ioc, [&s] {
        beast::error_code ignored;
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

// Even a count of 0 needs a connection to exist. With kLatest the index is resolved anew at each
// check, so a connection arriving during the wait becomes the one examined.
bool WebSocketTestServer::WaitForMessages(std::size_t count, std::size_t connection) {
    return impl_->Wait([&] {
        return !impl_->records.empty() && impl_->records[impl_->Resolve(connection)].messages.size() >= count;
    });
}

// Looks at the latest connection only.
bool WebSocketTestServer::WaitForPongs(std::size_t count) {
    return impl_->Wait(
        [&] { return !impl_->records.empty() && impl_->records.back().pongs.size() >= count; });
}

bool WebSocketTestServer::WaitForClosed(std::size_t connection) {
    return impl_->Wait(
        [&] { return !impl_->records.empty() && impl_->records[impl_->Resolve(connection)].closed; });
}

// Returns a copy, which later traffic does not change, or a default Connection when nothing has
// connected.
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

// Once the read loop is running, its pending read fails and the record ends up closed with code
// -1.
void WebSocketTestServer::Drop() {
    net::post(impl_->ioc, [this] {
        if (!impl_->sessions.empty() && impl_->sessions.back()) impl_->sessions.back()->Drop();
    });
}

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertDeleter {
    void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;

// The context gives OpenSSL both certificates, which values such as "hash" need: it digests the
// subject's public key, so the key must be set beforehand. A value OpenSSL cannot parse throws.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) throw std::runtime_error("bad certificate extension " + value);
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores its own copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
}

// Signed by the issuer, or by itself when there is none.
Cert MakeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                     const std::vector<std::pair<int, std::string>>& extensions) {
    // Increments per certificate, so two from the same issuer never share a serial number within a
    // process.
    static long serial = 1;
    Cert cert(X509_new());
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    // Starts an hour in the past to tolerate clock differences, giving a 25-hour window in all.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    for (const auto& [nid, value] : extensions)
        AddExtension(cert.get(), issuer ? issuer : cert.get(), nid, value);
    // Comes last because the signature covers every field set above.
    X509_sign(cert.get(), issuer ? issuerKey : key, EVP_sha256());
    return cert;
}

template <class Write>
std::string Pem(Write write) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO and has no terminating NUL, so it is copied by length before the
    // BIO is freed.
    std::string text(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return text;
}

}  // namespace

// A client must trust authorityPem to accept the server certificate; the other two strings fit the
// server's Options. The authority's key is discarded on return, so nothing more can be signed
// under it.
TestCertificates TestCertificates::Make(const std::string& subjectAltNames) {
    Key caKey(EVP_EC_gen("P-256"));
    Cert ca = MakeCertificate(caKey.get(), "Throwaway test authority", nullptr, nullptr,
                              {{NID_basic_constraints, "critical,CA:TRUE"},
                               {NID_key_usage, "critical,keyCertSign,cRLSign"},
                               {NID_subject_key_identifier, "hash"}});
    Key key(EVP_EC_gen("P-256"));
    Cert server = MakeCertificate(key.get(), "Test server", ca.get(), caKey.get(),
                                  {{NID_basic_constraints, "critical,CA:FALSE"},
                                   {NID_ext_key_usage, "serverAuth"},
                                   {NID_subject_alt_name, subjectAltNames}});

    TestCertificates out;
    out.authorityPem = Pem([&](BIO* b) { PEM_write_bio_X509(b, ca.get()); });
    out.certificatePem = Pem([&](BIO* b) { PEM_write_bio_X509(b, server.get()); });
    // Written without a cipher, so the server can load it without a passphrase.
    out.keyPem =
        Pem([&](BIO* b) { PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return out;
}

}  // namespace testing_web
