// SPDX-License-Identifier: MIT
#include "content/network/RestWorkerBase.h"

#include "content/network/NetworkHandler.h"
#include "content/network/RestMonitor.h"
#include "content/network/RestProgress.h"
#include "engine/log/Log.h"

namespace content {

RestWorkerBase::~RestWorkerBase() {
    Clear();
}

float RestWorkerBase::GetProgress() const {
    if (www) return www->downloadProgress();
    return finished_ ? 1.0f : 0.0f;
}

void RestWorkerBase::Clear() {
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

void RestWorkerBase::LogTry() const {
    Oxel::NetworkSystem::RestRequestData record;
    record.requestUrl = www->url();
    record.requestDomain = Oxel::NetworkSystem::UriHost(www->url());
    record.requestMethod = www->method();
    record.responseTime = static_cast<float>(www->elapsedSeconds());
    record.responseCode = std::to_string(www->responseCode());
    record.responseError = www->error();
    record.responseSize = static_cast<std::int64_t>(www->downloadedBytes());
    record.dateTime = std::chrono::system_clock::now();
    Oxel::NetworkSystem::RestMonitor::Instance().LogRequestData(std::move(record));
}

engine::Routine RestWorkerBase::Send() {
    auto self = shared_from_this();
    if (cancelRest) {
        hasError = true;
        finished_ = true;
        co_return;
    }
    isSending = true;
    bool succeeded = false;
    std::string failedUrl;
    std::string failedError;
    for (int i = 0; i < kTries; ++i) {
        if (!www) CreateWebRequest();
        auto request = www;
        request->Send();
        co_await request;
        LogTry();
        if (!request->isNetworkError() && !request->isHttpError()) {
            succeeded = true;
            break;
        }
        failedUrl = request->url();
        failedError = request->error();
        if (i == kTries - 1 || cancelRest) break;
        Clear();
        co_await engine::Seconds{static_cast<float>(i) + 0.5f};
        if (cancelRest) break;
        CreateWebRequest();
    }
    hasError = !succeeded;
    if (!succeeded) {
        engine::Debug::LogWarning("<color=cyan>Request failed: " + failedUrl + " : " + failedError +
                                  "</color>");
    }
    isSending = false;
    finished_ = true;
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
    for (unsigned char b : bytes) out += std::to_string(b) + ", ";
    return out + "}";
}

}  // namespace content
