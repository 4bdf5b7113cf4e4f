// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "content/network/RestWorkerBase.h"

namespace content {

// A plain GET of one address (the content manifest).
class RestWorker : public RestWorkerBase {
  public:
    // postWorker is kept for callers' sake; every RestWorker sends a GET.
    static std::shared_ptr<RestWorker> Make(std::string uri, bool postWorker, WorkerHandler callback,
                                            WorkerProgress progress = {});

    void CreateWebRequest() override;

    std::string uri;

  protected:
    explicit RestWorker(std::string uri);
};

}  // namespace content
