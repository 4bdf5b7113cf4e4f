// SPDX-License-Identifier: MIT
#include "content/network/RestWorker.h"

namespace content {

// Builds a worker for one GET address whose request already exists when Make returns, so the first
// try in Send uses it and later tries call CreateWebRequest again.
RestWorker::RestWorker(std::string uri) : uri(std::move(uri)) {}

std::shared_ptr<RestWorker> RestWorker::Make(std::string uri, bool, WorkerHandler callback,
                                             WorkerProgress progress) {
    // make_shared cannot reach the protected constructor, hence the plain new.
    std::shared_ptr<RestWorker> worker(new RestWorker(std::move(uri)));
    worker->CreateWebRequest();
    worker->wwwCallback = std::move(callback);
    worker->wwwPogress = std::move(progress);
    return worker;
}

void RestWorker::CreateWebRequest() {
    www = engine::WebRequest::Get(uri);
}

}  // namespace content
