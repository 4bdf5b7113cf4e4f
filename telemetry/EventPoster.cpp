// SPDX-License-Identifier: MIT
#include "telemetry/EventPoster.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Runtime.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebRequest.h"

namespace Oxel::Telemetry {

// Sends queued HTTP posts one after another, with the queue and the request in flight in a State
// shared by poster and routine. Post adds an item and starts Pump if none is running; Pump calls
// Advance, waits for the request and repeats until nothing is left. Advance is the single place
// where a post is started or completed. Drain uses it too, stepping the web client itself in place
// of the routine. The registry holds weak references, so it does not keep a State alive.
struct EventPoster::State {
    struct Item {
        std::string url;
        std::string body;
        Headers headers;
        Done done;
    };

    std::string logPrefix;
    EventPosterSettings settings;
    std::deque<Item> queue;
    std::shared_ptr<engine::WebRequest> inFlight;
    Done inFlightDone;
    // True from the start of a Pump until it ends, so that a State has at most one.
    bool pumping = false;

    int pending() const { return static_cast<int>(queue.size()) + (inFlight ? 1 : 0); }

    // Finishes the post in flight when it has ended and starts the next; safe to call at any time.
    void Advance() {
        // Loops because a request may already be done right after Send, and because a callback may
        // have queued another post.
        for (;;) {
            if (inFlight && inFlight->IsDone()) {
                // Request and callback are moved out before the call, so a callback that posts
                // again finds the slot free and pending() no longer counting this one.
                auto request = std::move(inFlight);
                auto done = std::move(inFlightDone);
                inFlight.reset();
                inFlightDone = nullptr;
                if (done) done(*request);
            }
            if (inFlight || queue.empty()) return;
            Item item = std::move(queue.front());
            queue.pop_front();
            auto request =
                engine::WebRequest::Post(std::move(item.url), std::move(item.body), "application/json");
            for (auto& [name, value] : item.headers) request->SetRequestHeader(name, value);
            request->SetTimeout(settings.timeoutSeconds);
            // Recorded before Send, so the slot is already taken while the request starts.
            inFlight = request;
            inFlightDone = std::move(item.done);
            request->Send();
        }
    }
};

namespace {

// Hostless, and holding the state itself, so that the queue drains even after its poster is gone.
engine::Routine Pump(std::shared_ptr<EventPoster::State> state) {
    for (;;) {
        state->Advance();
        // Advance leaves the slot empty only when the queue is empty too, so the routine can end.
        if (!state->inFlight) break;
        // This copy keeps the request alive across the wait even if Advance or Drain clears the
        // slot meanwhile.
        std::shared_ptr<engine::WebRequest> request = state->inFlight;
        co_await request;
    }
    // No wait lies between the last check and this line, so a Post on the same thread cannot slip
    // in and be left without a routine.
    state->pumping = false;
}

// The posters alive, for the drain on quit; main thread only.
std::vector<std::weak_ptr<EventPoster::State>>& Registry() {
    static std::vector<std::weak_ptr<EventPoster::State>> registry;
    return registry;
}

}  // namespace

EventPoster::EventPoster(std::string logPrefix, EventPosterSettings settings)
    : state_(std::make_shared<State>()) {
    state_->logPrefix = std::move(logPrefix);
    state_->settings = settings;
    auto& registry = Registry();
    // Entries of destroyed states are removed at each construction, which keeps the list from
    // growing.
    std::erase_if(registry, [](const std::weak_ptr<State>& s) { return s.expired(); });
    registry.push_back(state_);
}

// Gives up only the poster's own reference; a running Pump holds another.
EventPoster::~EventPoster() = default;

EventPosterSettings& EventPoster::settings() {
    return state_->settings;
}

int EventPoster::pending() const {
    return state_->pending();
}

bool EventPoster::Post(std::string url, std::string body, Done done, Headers headers) {
    auto& s = *state_;
    // The request in flight counts too: a capacity of 64 means one in flight and 63 waiting. A
    // capacity of 0 acts as 1.
    if (s.pending() >= static_cast<int>(std::max<std::size_t>(s.settings.capacity, 1))) {
        engine::Debug::LogWarning(s.logPrefix + " Send queue full (" + std::to_string(s.pending()) +
                                  " waiting): event dropped");
        return false;
    }
    auto* runtime = engine::Runtime::Current();
    if (!runtime) {
        engine::Debug::LogError(s.logPrefix + " No runtime to send on: event dropped");
        return false;
    }
    // Queued before the routine starts, since a Pump that finds the queue empty ends at once.
    s.queue.push_back({std::move(url), std::move(body), std::move(headers), std::move(done)});
    if (!s.pumping) {
        // Set before the start: a Pump that finishes at once clears the flag, and setting it
        // afterwards would leave it stuck.
        s.pumping = true;
        runtime->StartRoutine(Pump(state_));
    }
    return true;
}

void EventPoster::Drain() {
    // Every live poster drains against one deadline, so that quitting waits at most the drain time in all.
    std::vector<std::shared_ptr<State>> states;
    for (const auto& weak : Registry()) {
        // The locked references keep each state alive for the whole drain.
        if (auto state = weak.lock()) states.push_back(state);
    }
    auto pending = [&] {
        int count = 0;
        for (const auto& state : states) count += state->pending();
        return count;
    };
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(state_->settings.drainSeconds));
    // Without a runtime there is no client to step, so the wait is skipped and what remains is
    // dropped below.
    auto* client = engine::Runtime::Current() ? engine::WebClient::Current() : nullptr;
    // Completes posts that have already ended, and starts waiting ones, before the first count.
    for (const auto& state : states) state->Advance();
    while (client && pending() > 0) {
        const auto now = Clock::now();
        if (now >= deadline) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // Waits in slices of at most 50 ms so the deadline is checked often. A remainder such as
        // 0.4 ms truncates to 0 and is raised to 1, which avoids a busy loop.
        client->Wait(std::clamp(left, std::chrono::milliseconds(1), std::chrono::milliseconds(50)));
        client->Step();
        for (const auto& state : states) state->Advance();
    }
    for (const auto& state : states) {
        if (state->pending() == 0) continue;
        engine::Debug::LogWarning(state->logPrefix + " " + std::to_string(state->pending()) +
                                  " events not sent before quit");
        // Callbacks of dropped events are not run. With queue and slot both empty, a Pump that
        // still resumes finds nothing to send and ends.
        state->queue.clear();
        if (auto request = std::move(state->inFlight)) {
            // Cleared before Abort so the cancelled post is not reported as a result.
            state->inFlightDone = nullptr;
            request->Abort();
        }
    }
}

}  // namespace Oxel::Telemetry
