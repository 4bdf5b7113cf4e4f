// SPDX-License-Identifier: MIT
#include "content/assets/AssetBundleRestWorker.h"

#include "content/network/RestMonitor.h"
#include "engine/log/Log.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageLoader.h"

namespace content {

namespace packages = engine::packages;

AssetBundleRestWorker::AssetBundleRestWorker(std::shared_ptr<AssetBundleObject> info)
    : bundleInfo(std::move(info)) {}

std::shared_ptr<AssetBundleRestWorker> AssetBundleRestWorker::Make(
    std::shared_ptr<AssetBundleObject> bundleInfo, WorkerHandler callback, WorkerProgress progress) {
    std::shared_ptr<AssetBundleRestWorker> worker(new AssetBundleRestWorker(std::move(bundleInfo)));
    worker->CreateWebRequest();
    worker->wwwCallback = std::move(callback);
    worker->wwwPogress = std::move(progress);
    return worker;
}

void AssetBundleRestWorker::CreateWebRequest() {
    www = engine::WebRequest::Get(bundleInfo->bundlePath);
}

void AssetBundleRestWorker::LogTry(const engine::WebRequest& request) const {
    Oxel::NetworkSystem::RestRequestData record;
    record.requestUrl = request.url();
    record.requestDomain = Oxel::NetworkSystem::UriHost(request.url());
    record.requestMethod = request.method();
    record.responseTime = static_cast<float>(request.elapsedSeconds());
    record.responseCode = std::to_string(request.responseCode());
    record.responseError = failure_;
    record.responseSize = static_cast<std::int64_t>(request.downloadedBytes());
    record.dateTime = std::chrono::system_clock::now();
    Oxel::NetworkSystem::RestMonitor::Instance().LogRequestData(std::move(record));
}

engine::Routine AssetBundleRestWorker::Send() {
    auto self = shared_from_this();
    const auto& info = *bundleInfo;
    if (cancelRest) {
        hasError = true;
        co_return;
    }
    isSending = true;
    bool succeeded = false;
    if (auto cached = packages::OpenCachedPackage(info.bundleName, info.bundleHash, info.bundleCRC)) {
        bundle_ = cached.bundle;
        fromCache_ = true;
        succeeded = true;
    }
    for (int i = 0; !succeeded && i < kTries; ++i) {
        if (!www) CreateWebRequest();
        auto request = www;
        request->Send();
        co_await request;
        if (request->isNetworkError() || request->isHttpError()) {
            failure_ = request->error();
        } else {
            // A download that fails the checks counts as a failed try.
            auto accepted = packages::AcceptDownloadedPackage(info.bundleName, info.bundleHash,
                                                              info.bundleCRC, request->data());
            bundle_ = accepted.bundle;
            failure_ = accepted.error;
            succeeded = static_cast<bool>(accepted);
        }
        LogTry(*request);
        if (succeeded || i == kTries - 1 || cancelRest) break;
        Clear();
        co_await engine::Seconds{static_cast<float>(i) + 0.5f};
        if (cancelRest) break;
        CreateWebRequest();
    }
    hasError = !succeeded;
    if (succeeded) {
        failure_.clear();
        if (!packages::PackageCache::ClearOtherCachedVersions(info.bundleName, info.bundleHash))
            engine::Debug::Log("Unable to clear the caches");
    } else {
        bundle_.reset();
        engine::Debug::LogWarning("<color=cyan>Request failed: " + info.bundlePath + " : " + failure_ +
                                  "</color>");
    }
    isSending = false;
}

}  // namespace content
