// SPDX-License-Identifier: MIT
#pragma once

#include "core/commandrunner/CoroutineCommandRunner.h"
#include "engine/object/Object.h"

namespace Oxel::Coroutines {

// The library's own runner on an object of its own, made on first use and kept across scene loads.
class AnywhereCoroutine final : public CoroutineCommandRunner {
  public:
    static AnywhereCoroutine* Instance();

    void Awake() override;
    void Start() override {}
    void OnDestroy() override;

  private:
    static inline engine::Ref<AnywhereCoroutine> _instance;
};

}  // namespace Oxel::Coroutines
