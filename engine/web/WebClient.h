// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Runtime;
class WebRequest;
struct WebClientCallbacks;

// Limits every request gets. curl's clocks are real, so tests shorten them.
struct WebSettings {
    double connectTimeoutSeconds = 15;
    // A transfer that receives nothing for this long fails; it keeps large downloads alive while they move.
    double stallTimeoutSeconds = 30;
    int maxRedirects = 10;
};

// Runs the web requests of one runtime on libcurl's multi interface: stepped once per frame before Update,
// and an idle waiter so that StepUntil blocks on the sockets instead of spinning. Made on first use and
// kept for as long as its runtime lives.
class WebClient {
  public:
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The client of the current runtime; none without a runtime.
    static WebClient* Current();

    WebSettings& settings() { return settings_; }
    int activeCount() const { return static_cast<int>(transfers_.size()); }

    void Start(const std::shared_ptr<WebRequest>& request);
    void Abort(WebRequest& request);
    // Aborts every request in flight (a restart); each finishes as aborted.
    void AbortAll();
    // Moves every transfer along and finishes the ones that ended.
    void Step();
    // Blocks up to the timeout for socket activity; true while transfers are in flight.
    bool Wait(std::chrono::milliseconds timeout);
    // Waits up to the timeout for socket activity and moves the transfers along (what a paced frame does
    // with the rest of its budget); true while transfers are in flight.
    bool Pump(std::chrono::milliseconds timeout);

  private:
    friend struct WebClientCallbacks;
    struct Transfer;
    explicit WebClient(Runtime& runtime);

    void Finish(Transfer& transfer, int curlCode);
    void Remove(Transfer& transfer);

    Runtime* runtime_;
    void* multi_;
    WebSettings settings_;
    std::uint64_t bytesReceived_ = 0;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
