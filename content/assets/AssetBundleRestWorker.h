// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "content/assets/AssetBundleObject.h"
#include "content/network/RestWorkerBase.h"

namespace content {

// The worker of one content package: the cached version when it is there, else up to three downloads
// that must pass the package checks; afterwards the other cached versions of the package are removed.
class AssetBundleRestWorker : public RestWorkerBase {
  public:
    static std::shared_ptr<AssetBundleRestWorker> Make(std::shared_ptr<AssetBundleObject> bundleInfo,
                                                       WorkerHandler callback, WorkerProgress progress = {});

    void CreateWebRequest() override;
    engine::Routine Send() override;

    // The package the finished request delivered; none after a failure.
    const std::shared_ptr<engine::packages::AssetBundle>& GetAssetBundle() const { return bundle_; }
    // Why the last try failed: the request's error or the check that refused its bytes.
    const std::string& failure() const { return failure_; }
    bool fromCache() const { return fromCache_; }

    std::shared_ptr<AssetBundleObject> bundleInfo;

  private:
    explicit AssetBundleRestWorker(std::shared_ptr<AssetBundleObject> info);
    void LogTry(const engine::WebRequest& request) const;

    std::shared_ptr<engine::packages::AssetBundle> bundle_;
    std::string failure_;
    bool fromCache_ = false;
};

}  // namespace content
