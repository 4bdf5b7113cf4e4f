// SPDX-License-Identifier: MIT
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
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
    ~LoopbackServer() {
        OpenAll();
        if (thread_.joinable()) {
            server.stop();
            thread_.join();
        }
    }
    // Handlers are added to `server` before this.
    void Start() {
        thread_ = std::thread([this] { server.listen_after_bind(); });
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
    std::thread thread_;
};

}  // namespace testing_web
