// SPDX-License-Identifier: MIT
#include "engine/web/WebClient.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "engine/routine/Runtime.h"
#include "engine/web/WebRequest.h"

namespace engine {

// Runs web requests on curl's multi interface from the frame loop, without a thread of its own for
// them. Start() wraps a request in a Transfer and hands it to curl; Step(), called each frame,
// lets curl move data, finishes completed transfers and drops stalled ones, while Wait() and
// Pump() serve the runtime's idle and pacing time. Curl's callbacks write straight into the
// request and note activity. On each way out, Remove() releases the curl handles before the
// request's Finish() is called, so code reacting to the result finds the transfer already gone.
struct WebClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<WebRequest> request;
    WebClient* client = nullptr;
    // Moved on by headers, body data and upload progress; Step() measures the stall time from it.
    std::chrono::steady_clock::time_point lastActivity;
    curl_off_t lastUploaded = 0;
    // Curl writes its message here during the transfer, so the buffer has to outlive the easy
    // handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

using Clock = std::chrono::steady_clock;

// The weak pointer lets the registry find a client without keeping it alive after its runtime.
struct Registration {
    Runtime* runtime;
    std::weak_ptr<WebClient> client;
};

// Main thread only, like the runtimes themselves.
std::vector<Registration>& Registry() {
    static std::vector<Registration> registry;
    return registry;
}

std::string Trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// curl reads at most one buffer per transfer per call; large buffers keep big downloads moving at frame rate.
constexpr long kReadBufferSize = 512 * 1024;
// Time a frame may spend moving data while it keeps arriving.
constexpr auto kStepBudget = std::chrono::milliseconds(4);

// Rounds to the nearest millisecond: 0.0126 s gives 12.6 + 0.5, cut to 13.
long Milliseconds(double seconds) {
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

// Runs inside curl's calls on the main thread, so it may touch the request directly.
struct WebClientCallbacks {
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<WebClient::Transfer*>(user);
        t->request->data_.append(data, size * count);
        // Step() compares this total before and after a round to see whether data is still
        // arriving.
        t->client->bytesReceived_ += size * count;
        t->lastActivity = Clock::now();
        // Curl treats any other count than the one it passed in as a write error and ends the
        // transfer.
        return size * count;
    }

    static size_t Header(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<WebClient::Transfer*>(user);
        WebRequest& r = *t->request;
        t->lastActivity = Clock::now();
        const std::string line = Trim(std::string(data, size * count));
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response (after a redirect or an interim answer) replaces the headers of the last.
            r.responseHeaders_.clear();
            r.expectedLength_ = -1;
            r.statusLine_ = line;
            const auto space = line.find(' ');
            // In "HTTP/1.1 404 Not Found" the first space is at index 8; atoll reads 404 and stops
            // at the next space.
            if (space != std::string::npos) r.responseCode_ = std::atoll(line.c_str() + space + 1);
            return size * count;
        }
        const auto colon = line.find(':');
        // The blank line that closes the headers has no colon and ends up here.
        if (colon == std::string::npos) return size * count;
        std::string name = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        // Header names ignore case, and HTTP/2 servers send them in lower case.
        if (strcasecmp(name.c_str(), "Content-Length") == 0) r.expectedLength_ = std::atoll(value.c_str());
        r.responseHeaders_.emplace_back(std::move(name), std::move(value));
        return size * count;
    }

    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
        auto* t = static_cast<WebClient::Transfer*>(user);
        // Curl also calls this when nothing moves, so only a changed upload count is activity;
        // otherwise a stalled transfer would never time out. Downloads are noted in Write().
        if (uploaded != t->lastUploaded) {
            t->lastUploaded = uploaded;
            t->lastActivity = Clock::now();
        }
        return 0;
    }
};

WebClient::WebClient(Runtime& runtime) : runtime_(&runtime) {
    // Curl's global setup is per process, while there may be a client for each runtime.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

WebClient::~WebClient() {
    // Loops until the list is empty instead of iterating over it, because Finish() may run code
    // that changes the list. The multi handle goes last, once no easy handle is attached to it.
    while (!transfers_.empty()) {
        Transfer& t = *transfers_.back();
        auto request = t.request;
        Remove(t);
        request->Finish(WebRequest::Result::ConnectionError, "Request aborted");
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebClient* WebClient::Current() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    auto& registry = Registry();
    // Dead entries go first: a new runtime may sit at the address of an old one and would
    // otherwise match its expired client.
    std::erase_if(registry, [](const Registration& r) { return r.client.expired(); });
    for (auto& r : registry) {
        if (r.runtime == runtime) return r.client.lock().get();
    }
    // The runtime's hook, idle waiter and pacing work own the client, so it goes when the runtime goes.
    std::shared_ptr<WebClient> client(new WebClient(*runtime));
    runtime->AddHook(FramePhase::BeforeUpdate, [client] { client->Step(); });
    runtime->AddIdleWaiter([client](std::chrono::milliseconds timeout) { return client->Wait(timeout); });
    runtime->AddPacingWork([client](std::chrono::milliseconds timeout) { return client->Pump(timeout); });
    registry.push_back({runtime, client});
    return client.get();
}

// If the transfer cannot be set up, the request is finished with an error before this returns, so
// callers must expect completion during the call.
void WebClient::Start(const std::shared_ptr<WebRequest>& request) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->client = this;
    t->lastActivity = Clock::now();
    t->easy = curl_easy_init();
    if (!t->easy) {
        request->Finish(WebRequest::Result::ConnectionError, "Unable to create a web request");
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
    // Curl hands this pointer back in Step(), which is how a finished handle leads to its
    // Transfer. The Transfer is held by unique_ptr, so its address stays the same when the list
    // grows.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // CURLOPT_NOSIGNAL stays off: curl then keeps a peer's closed TLS socket from raising SIGPIPE in the app,
    // and its threaded resolver needs no alarm signal.
    // A server may redirect to another web address, never to a local file.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(settings_.maxRedirects));
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReadBufferSize);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings_.connectTimeoutSeconds));
    // Zero or less sets no limit on the whole request; the connect and stall timeouts still apply.
    if (request->timeoutSeconds_ > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(request->timeoutSeconds_));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebClientCallbacks::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebClientCallbacks::Header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &WebClientCallbacks::Progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    // Curl leaves progress calls off by default, and without them uploads would not count as
    // activity.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (request->method_ == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size allows zero bytes in the body. Curl does not copy the body set below,
        // so it must stay unchanged until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body_.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request->body_.data());
    }
    for (const auto& [name, value] : request->requestHeaders_) {
        // Curl's syntax for a header with an empty value is "Name;". "Name:" with nothing after it
        // would remove the header instead.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    // On failure the transfer is not in the list yet, so Remove() does not apply and the handles
    // are released here.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        curl_slist_free_all(t->headers);
        curl_easy_cleanup(e);
        request->Finish(WebRequest::Result::ConnectionError, "Unable to start a web request");
        return;
    }
    request->client_ = this;
    transfers_.push_back(std::move(t));
}

// The easy handle leaves the multi handle before it is cleaned up, and the headers are freed once
// nothing uses them. The last line destroys the transfer itself, so callers take their own
// shared_ptr to the request beforehand and do not touch the transfer afterwards.
void WebClient::Remove(Transfer& transfer) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    curl_slist_free_all(transfer.headers);
    transfer.request->client_ = nullptr;
    std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
}

void WebClient::Abort(WebRequest& request) {
    for (auto& t : transfers_) {
        if (t->request.get() == &request) {
            auto keep = t->request;
            Remove(*t);
            keep->Finish(WebRequest::Result::ConnectionError, "Request aborted");
            // Remove() has changed the list being iterated, so the loop must not continue.
            return;
        }
    }
}

void WebClient::AbortAll() {
    // Finishing a request may start another (a retry): abort only those running now.
    std::vector<std::shared_ptr<WebRequest>> running;
    for (auto& t : transfers_) running.push_back(t->request);
    for (auto& request : running) Abort(*request);
}

// Everything needed from the transfer, including the error text and the response code, is read
// before Remove() destroys it. Curl's own detailed message is preferred over the general text for
// the code.
void WebClient::Finish(Transfer& transfer, int curlCode) {
    auto request = transfer.request;
    if (curlCode != CURLE_OK) {
        std::string error = transfer.errorBuffer[0]
                                ? std::string(transfer.errorBuffer)
                                : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
        Remove(transfer);
        request->Finish(WebRequest::Result::ConnectionError, std::move(error));
        return;
    }
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    request->responseCode_ = code;
    Remove(transfer);
    if (code >= 400) {
        std::string error =
            request->statusLine_.empty() ? "HTTP " + std::to_string(code) : request->statusLine_;
        request->Finish(WebRequest::Result::ProtocolError, std::move(error));
    } else {
        request->Finish(WebRequest::Result::Success, {});
    }
}

void WebClient::Step() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    const auto budgetEnd = Clock::now() + kStepBudget;
    while (true) {
        const std::uint64_t before = bytesReceived_;
        curl_multi_perform(multi, &running);
        // Repeats while rounds bring in body data, until nothing is running or the time budget is
        // spent. The test comes after the call, so a step performs at least one round.
        if (running == 0 || bytesReceived_ == before || Clock::now() >= budgetEnd) break;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Finish() cleans up the easy handle, after which msg is no longer valid; the result is
        // therefore passed by value.
        if (transfer) Finish(*transfer, msg->data.result);
    }
    const auto now = Clock::now();
    const auto stall = std::chrono::duration<double>(settings_.stallTimeoutSeconds);
    // Stalled transfers are collected first because Remove() erases from the list that the loop
    // above walks.
    std::vector<Transfer*> stalled;
    for (auto& t : transfers_) {
        if (now - t->lastActivity > stall) stalled.push_back(t.get());
    }
    for (Transfer* t : stalled) {
        auto request = t->request;
        Remove(*t);
        request->Finish(
            WebRequest::Result::ConnectionError,
            "Stalled: no data received for " + FormatSeconds(settings_.stallTimeoutSeconds) + " seconds");
    }
}

// Returns whether transfers remain after the step, so a result of false means there is nothing
// left to pump.
bool WebClient::Pump(std::chrono::milliseconds timeout) {
    if (!Wait(timeout)) return false;
    Step();
    return !transfers_.empty();
}

bool WebClient::Wait(std::chrono::milliseconds timeout) {
    if (transfers_.empty()) return false;
    if (timeout.count() > 0) {
        // Returns early when a socket has something to do. The result of Wait() says only that
        // transfers exist, not that data came in.
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(timeout.count()), nullptr);
    }
    return true;
}

}  // namespace engine
