// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class WebRequest;
}

namespace Oxel::Telemetry {

struct EventPosterSettings {
    // Posts waiting or in flight; one more is dropped.
    std::size_t capacity = 64;
    // Whole-request limit of one post, in real seconds.
    double timeoutSeconds = 10;
    // How long quitting may wait for the queue, in real seconds.
    double drainSeconds = 2;
};

// The one sender of a reporting service: JSON posts go out one at a time from a bounded queue, so that a
// slow or absent server can neither pile up transfers nor hold up a frame.
class EventPoster {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // Called on the main thread once the post has an answer or has failed.
    using Done = std::function<void(const engine::WebRequest&)>;

    // `logPrefix` starts the lines it logs ("[Telemetry]").
    explicit EventPoster(std::string logPrefix, EventPosterSettings settings = {});
    ~EventPoster();
    EventPoster(const EventPoster&) = delete;
    EventPoster& operator=(const EventPoster&) = delete;

    // Queues one POST of `body` as "application/json". False, with a warning, when the queue is full; `done`
    // is then not called. Header values are never logged.
    bool Post(std::string url, std::string body, Done done, Headers headers = {});
    // Posts waiting or in flight.
    int pending() const;
    // Steps the web client until the queues of every live poster are empty or this poster's drain time is
    // up; what is left is dropped and counted in a warning. For quitting, when no further frame will run.
    void Drain();

    EventPosterSettings& settings();

    // The queue; shared with the routine that works it off.
    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace Oxel::Telemetry
