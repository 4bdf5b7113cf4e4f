// SPDX-License-Identifier: MIT
#include "content/network/RestProgress.h"

#include "content/network/RestWorkerBase.h"

namespace content {

// Reads progress live from the shared worker, so nothing here is cached.
float RestProgress::CurrentProgress() const {
    return worker ? worker->GetProgress() : 1.0f;
}

}  // namespace content
