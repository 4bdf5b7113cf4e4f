// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace content {

class RestWorkerBase;

// What a caller's progress routine reads while its download runs.
class RestProgress {
  public:
    explicit RestProgress(std::shared_ptr<RestWorkerBase> worker) : worker(std::move(worker)) {}

    // 0 to 1; 1 when there is no worker.
    float CurrentProgress() const;

    std::shared_ptr<RestWorkerBase> worker;
};

}  // namespace content
