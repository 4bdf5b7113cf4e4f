// SPDX-License-Identifier: MIT
#include "content/network/RestWorkerBase.h"

#include "content/network/NetworkHandler.h"
#include "content/network/RestMonitor.h"
#include "content/network/RestProgress.h"
#include "engine/log/Log.h"

namespace content {

// Runs one download as a coroutine: Send makes the tries, judges and logs each one, waits between
// them and settles hasError, failure_ and finished_ before calling Sent. Handle is a separate step
// that passes the finished worker to its callback, so it belongs after Send and before Clear,
// which drops the response. Cancel only sets a flag and aborts a request in flight; Send reads the
// flag at its start, after a failed try and after a wait.
RestWorkerBase::~RestWorkerBase() {
    Clear();
}

float RestWorkerBase::GetProgress() const {
    if (www) return www->downloadProgress();
    return finished_ ? 1.0f : 0.0f;
}

void RestWorkerBase::Clear() {
    // Send may still hold its own pointer to this request, so dropping www alone would not stop
    // it.
    if (www && !www->IsDone()) www->Abort();
    www.reset();
}

void RestWorkerBase::Cancel() {
    cancelRest = true;
    if (www && www->isSent() && !www->IsDone()) www->Abort();
}

void RestWorkerBase::SendProgressUpdates() {
    if (!wwwPogress) return;
    NetworkHandler::StartHosted(wwwPogress(std::make_shared<RestProgress>(shared_from_this())));
}

void RestWorkerBase::Handle() {
    if (wwwCallback) wwwCallback(*this);
}

void RestWorkerBase::LogTry(const engine::WebRequest& request) const {
    Oxel::NetworkSystem::RestRequestData record;
    record.requestUrl = request.url();
    record.requestDomain = Oxel::NetworkSystem::UriHost(request.url());
    record.requestMethod = request.method();
    record.responseTime = static_cast<float>(request.elapsedSeconds());
    record.responseCode = std::to_string(request.responseCode());
    // AcceptTry sets failure_, so Send must call it before LogTry.
    record.responseError = failure_;
    record.responseSize = static_cast<std::int64_t>(request.downloadedBytes());
    record.dateTime = std::chrono::system_clock::now();
    Oxel::NetworkSystem::RestMonitor::Instance().LogRequestData(std::move(record));
}

bool RestWorkerBase::AcceptTry(const engine::WebRequest& request) {
    failure_ = request.error();
    return !request.isNetworkError() && !request.isHttpError();
}

std::optional<float> RestWorkerBase::WaitAfterFailedTry(int tryIndex) const {
    if (tryIndex >= kTries - 1) return std::nullopt;
    return static_cast<float>(tryIndex) + 0.5f;
}

engine::Routine RestWorkerBase::Send() {
    auto self = shared_from_this();
    // A worker cancelled before its start sends and logs nothing, but Sent still runs so that a
    // subclass sees the end.
    if (cancelRest) {
        hasError = true;
        finished_ = true;
        Sent();
        co_return;
    }
    isSending = true;
    bool succeeded = AnsweredWithoutSending();
    std::string failedUrl;
    for (int i = 0; !succeeded && i < kTries; ++i) {
        // The first try uses a request built beforehand, if there is one.
        if (!www) CreateWebRequest();
        // The local pointer keeps the request alive across the await, even if Clear resets www
        // meanwhile.
        auto request = www;
        request->Send();
        co_await request;
        succeeded = AcceptTry(*request);
        LogTry(*request);
        if (succeeded) break;
        failedUrl = request->url();
        // Checked after acceptance, so a try that was accepted still counts as a success despite a
        // late cancel.
        if (cancelRest) break;
        const std::optional<float> wait = WaitAfterFailedTry(i);
        // Leaving before Clear keeps the failed request in www, where the callback can read its
        // status and error.
        if (!wait) break;
        Clear();
        co_await engine::Seconds{*wait};
        // The index test covers an override that returns a wait even after the last try; otherwise
        // a request would be built and never sent.
        if (cancelRest || i == kTries - 1) break;
        CreateWebRequest();
    }
    hasError = !succeeded;
    if (succeeded) {
        // AcceptTry copies the request's error whatever the result, and earlier tries may have
        // left a text.
        failure_.clear();
    } else {
        engine::Debug::LogWarning("<color=cyan>Request failed: " + failedUrl + " : " + failure_ + "</color>");
    }
    isSending = false;
    finished_ = true;
    Sent();
}

std::string RestWorkerBase::GetResponseStatus() const {
    const std::int64_t code = GetresponseCode();
    return "Response code = " + std::to_string(code) + "\n" +
           (code >= 200 && code <= 299 ? "Success\n\n" : "Fail\n\n");
}

std::string RestWorkerBase::GetResponseBody() const {
    const std::string* data = GetData();
    return "Response Body = " + (data ? *data : std::string());
}

std::string RestWorkerBase::PrintByteArray(const std::string& bytes) {
    std::string out = "new byte[] { ";
    // Unsigned, so byte 0xFF prints as 255 and not as a negative number.
    for (unsigned char b : bytes) out += std::to_string(b) + ", ";
    return out + "}";
}

}  // namespace content
