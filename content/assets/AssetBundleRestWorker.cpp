// SPDX-License-Identifier: MIT
#include "content/assets/AssetBundleRestWorker.h"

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

bool AssetBundleRestWorker::AcceptTry(const engine::WebRequest& request) {
    if (!RestWorkerBase::AcceptTry(request)) return false;
    const auto& info = *bundleInfo;
    auto accepted =
        packages::AcceptDownloadedPackage(info.bundleName, info.bundleHash, info.bundleCRC, request.data());
    bundle_ = accepted.value_or(nullptr);
    failure_ = accepted.error();
    return static_cast<bool>(accepted);
}

bool AssetBundleRestWorker::AnsweredWithoutSending() {
    const auto& info = *bundleInfo;
    auto cached = packages::OpenCachedPackage(info.bundleName, info.bundleHash, info.bundleCRC);
    if (!cached) return false;
    bundle_ = std::move(cached);
    fromCache_ = true;
    return true;
}

void AssetBundleRestWorker::Sent() {
    if (hasError) {
        bundle_.reset();
        return;
    }
    if (!packages::PackageCache::ClearOtherCachedVersions(bundleInfo->bundleName, bundleInfo->bundleHash))
        engine::Debug::Log("Unable to clear the caches");
}

}  // namespace content
