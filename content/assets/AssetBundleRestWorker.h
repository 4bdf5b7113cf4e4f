// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "content/assets/AssetBundleObject.h"
#include "content/network/RestWorkerBase.h"

namespace content {

// The worker of one content package: the cached version when it is there, else up to three downloads
// that must pass the package checks; afterwards, on a worker thread, a download is cached and the other
// cached versions of the package are removed.
class AssetBundleRestWorker : public RestWorkerBase {
  public:
    static std::shared_ptr<AssetBundleRestWorker> Make(std::shared_ptr<AssetBundleObject> bundleInfo,
                                                       WorkerHandler callback, WorkerProgress progress = {});

    void CreateWebRequest() override;

    // The package the finished request delivered; none after a failure.
    const std::shared_ptr<engine::packages::AssetBundle>& GetAssetBundle() const { return bundle_; }
    bool fromCache() const { return fromCache_; }

    std::shared_ptr<AssetBundleObject> bundleInfo;

  protected:
    // The cached version of the package, when it is there and passes the checks.
    bool AnsweredWithoutSending() override;
    // A download that fails the package checks counts as a failed try; failure() names the check.
    bool AcceptTry(const engine::WebRequest& request) override;
    // After a success, on a worker thread, a download is cached and the other cached versions go.
    void Sent() override;

  private:
    explicit AssetBundleRestWorker(std::shared_ptr<AssetBundleObject> info);

    std::shared_ptr<engine::packages::AssetBundle> bundle_;
    // The accepted download's bytes, until they are handed to the cache.
    std::shared_ptr<const std::string> downloaded_;
    bool fromCache_ = false;
};

}  // namespace content
