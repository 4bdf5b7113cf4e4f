// SPDX-License-Identifier: MIT
#include "ui/shell/LegalTextWorker.h"

#include "engine/log/Log.h"
#include "ui/shell/PrivacyAndTOUManager.h"

// Downloads one legal text with retries. Make builds the worker together with its first request,
// AcceptTry judges each answer, and WaitAfterFailedTry sets the pause that follows a refused one.
// Text gives the result once the worker has succeeded.
std::shared_ptr<LegalTextWorker> LegalTextWorker::Make(std::string url) {
    std::shared_ptr<LegalTextWorker> worker(new LegalTextWorker(std::move(url)));
    worker->CreateWebRequest();
    return worker;
}

void LegalTextWorker::CreateWebRequest() {
    www = engine::WebRequest::Get(url);
    www->SetTimeout(PrivacyAndTOUManager::kRequestTimeout);
}

std::string LegalTextWorker::Text() const {
    const std::string* data = GetData();
    return WasSuccessful() && data ? *data : std::string();
}

bool LegalTextWorker::AcceptTry(const engine::WebRequest& request) {
    if (!RestWorkerBase::AcceptTry(request)) {
        engine::Debug::LogError("Error downloading config: " + request.error());
        return false;
    }
    // A request that succeeded but brought an empty body still counts as a failed try, with its
    // own failure text.
    if (!request.data().empty()) return true;
    failure_ = "no text";
    return false;
}

std::optional<float> LegalTextWorker::WaitAfterFailedTry(int tryIndex) const {
    // Tries count from 0, so the wait grows by half a second each time.
    return static_cast<float>(tryIndex) * 0.5f;
}
