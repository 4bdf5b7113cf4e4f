// SPDX-License-Identifier: MIT
#include "engine/web/WebRequest.h"

#include <strings.h>

#include "engine/web/WebClient.h"

namespace engine {
namespace {

// Carries one request from building to its outcome. Send passes it to the current runtime's
// client, or ends it at once through Finish if it was aborted beforehand or there is no client.
// Finish records the result and end time that progress and elapsed time then read.
std::string FindHeader(const std::vector<std::pair<std::string, std::string>>& headers,
                       const std::string& name) {
    // Searched from the back, so the last of several headers with the same name wins.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (strcasecmp(it->first.c_str(), name.c_str()) == 0) return it->second;
    }
    return {};
}

}  // namespace

WebRequest::WebRequest(std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), "POST"));
    request->body_ = std::move(body);
    if (!contentType.empty()) request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

// Setting "content-type" after "Content-Type" replaces the value but keeps the first spelling and
// position, so no name is held twice.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
    for (auto& [n, v] : requestHeaders_) {
        if (strcasecmp(n.c_str(), name.c_str()) == 0) {
            v = std::move(value);
            return;
        }
    }
    requestHeaders_.emplace_back(std::move(name), std::move(value));
}

std::string WebRequest::GetRequestHeader(const std::string& name) const {
    return FindHeader(requestHeaders_, name);
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    return FindHeader(responseHeaders_, name);
}

std::shared_ptr<WebRequest> WebRequest::Send() {
    // Needs a shared_ptr owner, which Get and Post provide.
    auto self = shared_from_this();
    if (sent_) return self;
    sent_ = true;
    // Set before the early failures below, so elapsedSeconds has a start to measure from.
    started_ = std::chrono::steady_clock::now();
    if (abortRequested_) {
        Finish(Result::ConnectionError, "Request aborted");
        return self;
    }
    WebClient* client = WebClient::Current();
    if (!client) {
        Finish(Result::ConnectionError, "No runtime to send web requests on");
        return self;
    }
    client->Start(self);
    return self;
}

void WebRequest::Abort() {
    // Kept even without a client, so a later Send fails instead of starting a transfer.
    abortRequested_ = true;
    if (client_) client_->Abort(*this);
}

float WebRequest::downloadProgress() const {
    if (IsDone()) return 1.0f;
    if (expectedLength_ <= 0) return 0.0f;
    // 512 bytes of an expected 2048 give 0.25; data beyond the expected length stays at 1.
    const double p = static_cast<double>(data_.size()) / static_cast<double>(expectedLength_);
    return static_cast<float>(p < 1.0 ? p : 1.0);
}

double WebRequest::elapsedSeconds() const {
    if (!sent_) return 0;
    const auto end = IsDone() ? ended_ : std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - started_).count();
}

void WebRequest::Finish(Result result, std::string error) {
    // The first outcome stands; a later call changes neither the error nor the end time.
    if (IsDone()) return;
    result_ = result;
    error_ = std::move(error);
    ended_ = std::chrono::steady_clock::now();
    client_ = nullptr;
}

}  // namespace engine
