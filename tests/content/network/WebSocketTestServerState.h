// SPDX-License-Identifier: MIT
// Shared by the test server's files only: its state, and one session per stream type, each compiled on
// its own (every stream type costs the compiler a lot).
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/content/network/WebSocketTestServer.h"

namespace boost::asio::ssl {
// Holds the state that the test server's files share: an I/O context with its thread, the
// sessions, and one record per connection for the tests to inspect. Sending is posted to the
// server's thread, while records change under a mutex and every Update wakes the waiting test.
class context;
}

namespace testing_web {

namespace net = boost::asio;
using Executor = net::io_context::executor_type;
using Socket = net::basic_stream_socket<net::ip::tcp, Executor>;
using Acceptor = net::basic_socket_acceptor<net::ip::tcp, Executor>;

class ServerSession {
  public:
    virtual ~ServerSession() = default;
    virtual void Start() = 0;
    enum class Out { Text, Binary, Ping, Close };
    virtual void Queue(Out kind, std::string data) = 0;
    virtual void Drop() = 0;
};

struct WebSocketTestServer::Impl {
    explicit Impl(Options o);
    // Destroying the unique_ptr to the TLS context needs its full type, which is only
    // forward-declared here.
    ~Impl();

    template <class Pred>
    bool Wait(Pred pred) {
        // The predicate runs with the mutex held, so it may read records but must not lock again.
        // The result is false if it still fails after 20 seconds.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return pred(); });
    }
    template <class Fn>
    void Update(std::size_t index, Fn fn) {
        {
            std::lock_guard lock(mutex);
            fn(records[index]);
        }
        // Notified after the lock is released, so a woken waiter need not block on it again.
        changed.notify_all();
    }
    // With three records kLatest gives index 2; there must be at least one record.
    std::size_t Resolve(std::size_t index) const { return index == kLatest ? records.size() - 1 : index; }

    void Accept();
    // On the server's thread, to the latest connection.
    void Post(ServerSession::Out kind, std::string data) {
        net::post(ioc, [this, kind, data = std::move(data)]() mutable {
            // Without a session for the latest entry the data is dropped silently.
            if (!sessions.empty() && sessions.back()) sessions.back()->Queue(kind, std::move(data));
        });
    }

    net::io_context ioc;
    Acceptor acceptor{ioc.get_executor()};
    const Options options;
    std::unique_ptr<net::ssl::context> tls;
    std::vector<std::shared_ptr<ServerSession>> sessions;  // the server's thread only; none when held
    std::vector<Socket> held;
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Connection> records;
};

std::shared_ptr<ServerSession> MakePlainServerSession(WebSocketTestServer::Impl& server, std::size_t index,
                                                      Socket socket);
std::shared_ptr<ServerSession> MakeTlsServerSession(WebSocketTestServer::Impl& server, std::size_t index,
                                                    Socket socket, net::ssl::context& tls);

}  // namespace testing_web
