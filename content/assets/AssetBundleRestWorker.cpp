// SPDX-License-Identifier: MIT
#include "content/assets/AssetBundleRestWorker.h"

#include "engine/log/Log.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageLoader.h"
#include "engine/routine/WorkerPool.h"

namespace content {

namespace packages = engine::packages;

namespace {

// The disk side of a load (a download written into the cache, the package's other versions removed,
// each with its flushes and folder listings) runs on a worker, so that it never holds up a frame: the
// package is in memory already, a cached file appears whole or not at all, and every cached file is
// checked again when it is opened.
void UpdateCache(std::string name, packages::Hash128 hash, std::shared_ptr<const std::string> downloaded) {
    auto work = [name = std::move(name), hash, downloaded = std::move(downloaded)] {
        if (downloaded)
            if (auto stored = packages::PackageCache::Store(name, hash, *downloaded); !stored)
                engine::Debug::LogWarning("The package " + name + " could not be cached: " + stored.error());
        if (!packages::PackageCache::ClearOtherCachedVersions(name, hash))
            engine::Debug::Log("Unable to clear the caches");
    };
    if (auto* pool = engine::WorkerPool::Current())
        pool->Submit(std::move(work));
    else
        work();
}

}  // namespace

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
        packages::OpenDownloadedPackage(info.bundleName, info.bundleHash, info.bundleCRC, request.data());
    bundle_ = accepted.value_or(nullptr);
    failure_ = accepted.error();
    if (accepted) downloaded_ = std::make_shared<const std::string>(request.data());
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
        downloaded_.reset();
        return;
    }
    UpdateCache(bundleInfo->bundleName, bundleInfo->bundleHash, std::move(downloaded_));
}

}  // namespace content
