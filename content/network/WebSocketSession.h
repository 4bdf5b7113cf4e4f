// SPDX-License-Identifier: MIT
// Shared by the socket's implementation files only: the connection's state and its sessions, one per
// stream type, each compiled on its own (every stream type costs the compiler a lot).
#pragma once

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "content/network/WebSocketConnection.h"

namespace boost::asio::ssl {
class context;
}

namespace content {

namespace net = boost::asio;

enum class WebSocketState { Connecting, Open, Closing, Done };

// One connection attempt and, once open, the socket; on the socket's thread only.
class WebSocketSession {
  public:
    virtual ~WebSocketSession() = default;
    virtual void Start() = 0;
    virtual void Write(std::string text) = 0;
    virtual void Close() = 0;
    virtual void Abort() = 0;
};

struct WebSocketConnection::Impl {
    Impl(Options o, Sink s);
    ~Impl();

    void Run();
    void Emit(WebSocketConnection::EventKind kind, std::string text) {
        if (!muted) sink({kind, std::move(text)});
    }
    // On the socket's thread, once the last event has been raised.
    void Finish() {
        {
            std::lock_guard lock(mutex);
            state = WebSocketState::Done;
        }
        ended.notify_all();
        work.reset();
    }

    // Destroyed last: the session's sockets belong to it.
    net::io_context ioc;
    net::executor_work_guard<net::io_context::executor_type> work = net::make_work_guard(ioc);
    const Options options;
    const Sink sink;
    std::unique_ptr<net::ssl::context> tls;
    std::shared_ptr<WebSocketSession> session;  // the socket's thread only
    std::atomic<WebSocketState> state{WebSocketState::Connecting};
    std::atomic<bool> muted{false};
    std::mutex mutex;
    std::condition_variable ended;
};

std::shared_ptr<WebSocketSession> MakePlainWebSocketSession(WebSocketConnection::Impl& owner,
                                                            const WebSocketAddress& address);
std::shared_ptr<WebSocketSession> MakeTlsWebSocketSession(WebSocketConnection::Impl& owner,
                                                          const WebSocketAddress& address,
                                                          net::ssl::context& tls);

inline std::chrono::steady_clock::duration ToDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace content
