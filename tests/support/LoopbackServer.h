// SPDX-License-Identifier: MIT
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testing_web {

// A real HTTP server on 127.0.0.1 for the tests (add handlers, then Start), with gates that hold answers
// until the test opens them (so nothing needs a real sleep), and a record of what arrived.
class LoopbackServer {
  public:
    LoopbackServer() {
        server.new_task_queue = [] { return new httplib::ThreadPool(24); };
        port_ = server.bind_to_any_port("127.0.0.1");
    }
    ~LoopbackServer() { Stop(); }
    // Opens every gate and waits until the last handler has answered. A subclass whose handlers use its
    // own members calls it in its destructor, before those members go.
    void Stop() {
        OpenAll();
        if (!thread_.joinable()) return;
        // A stop() that meets the accept loop at the wrong moment is lost and leaves accept() blocked, as
        // seen on loaded machines: repeat it, and wake the accept with a connection, until the loop ends.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            server.stop();
            std::unique_lock lock(mutex_);
            if (changed_.wait_for(lock, std::chrono::milliseconds(20), [&] { return listenEnded_; })) break;
            lock.unlock();
            if (std::chrono::steady_clock::now() > giveUp) {
                std::fprintf(stderr, "LoopbackServer: the accept loop did not stop\n");
                std::abort();  // a failing test, never a hung one
            }
            WakeAccept();
        }
        thread_.join();
    }
    // Handlers are added to `server` before this.
    void Start() {
        thread_ = std::thread([this] {
            server.listen_after_bind();
            std::lock_guard lock(mutex_);
            listenEnded_ = true;
            changed_.notify_all();
        });
        // stop() before the accept loop runs would be lost and leave the thread blocked for good.
        while (!server.is_running()) std::this_thread::yield();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

    // Blocks the calling handler until the gate opens (or the server shuts down).
    void WaitForGate(const std::string& gate) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return allOpen_ || open_.count(gate) > 0; });
    }
    void Open(const std::string& gate) {
        std::lock_guard lock(mutex_);
        open_.insert(gate);
        changed_.notify_all();
    }
    void OpenAll() {
        std::lock_guard lock(mutex_);
        allOpen_ = true;
        changed_.notify_all();
    }

    // Handlers call these so that tests can see order and concurrency from the server's side.
    void Arrived(const std::string& what) {
        std::lock_guard lock(mutex_);
        arrivals_.push_back(what);
        ++active_;
        maxActive_ = std::max(maxActive_, active_);
    }
    void Left() {
        std::lock_guard lock(mutex_);
        --active_;
    }
    std::vector<std::string> arrivals() const {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }
    int active() const {
        std::lock_guard lock(mutex_);
        return active_;
    }
    int maxActive() const {
        std::lock_guard lock(mutex_);
        return maxActive_;
    }
    int CountArrivals(const std::string& what) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count(arrivals_.begin(), arrivals_.end(), what));
    }

    httplib::Server server;

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::string> open_;
    bool allOpen_ = false;
    std::vector<std::string> arrivals_;
    int active_ = 0;
    int maxActive_ = 0;
    int port_ = 0;
    bool listenEnded_ = false;
    std::thread thread_;

    // A connection makes a blocked accept() return, so that the loop sees the stop.
    void WakeAccept() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(fd);
    }
};

}  // namespace testing_web
