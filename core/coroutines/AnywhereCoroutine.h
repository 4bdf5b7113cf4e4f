// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <type_traits>

#include "core/commands/ICoroutineCommand.h"
#include "core/commands/YieldCommand.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"

// The one routine host for code that has no live object of its own to run routines on. Made on first use
// on an object of its own, kept across scene loads. Commands started here are recycled once their routine
// and follow-up have ended; a caller must not hold on to one beyond that.
class AnywhereCoroutine final : public engine::MonoBehaviour {
  public:
    // The registered host; a new one when none is registered or its object has been destroyed.
    static AnywhereCoroutine* Instance();

    // Starts the routine unchanged; nothing is pooled.
    engine::RoutineHandle Run(engine::Routine routine);
    CoroutineCommandPtr Run(std::function<engine::Routine()> function);
    template <class A1>
    CoroutineCommandPtr Run(A1 a1, std::type_identity_t<std::function<engine::Routine(A1)>> function) {
        return Run(YieldCommand::Obtain<A1>(std::move(a1), std::move(function)));
    }
    template <class A1, class A2>
    CoroutineCommandPtr Run(A1 a1, A2 a2,
                            std::type_identity_t<std::function<engine::Routine(A1, A2)>> function) {
        return Run(YieldCommand::Obtain<A1, A2>(std::move(a1), std::move(a2), std::move(function)));
    }
    template <class A1, class A2, class A3>
    CoroutineCommandPtr Run(A1 a1, A2 a2, A3 a3,
                            std::type_identity_t<std::function<engine::Routine(A1, A2, A3)>> function) {
        return Run(YieldCommand::Obtain<A1, A2, A3>(std::move(a1), std::move(a2), std::move(a3),
                                                    std::move(function)));
    }
    template <class A1, class A2, class A3, class A4>
    CoroutineCommandPtr Run(A1 a1, A2 a2, A3 a3, A4 a4,
                            std::type_identity_t<std::function<engine::Routine(A1, A2, A3, A4)>> function) {
        return Run(YieldCommand::Obtain<A1, A2, A3, A4>(std::move(a1), std::move(a2), std::move(a3),
                                                        std::move(a4), std::move(function)));
    }
    CoroutineCommandPtr Run(CoroutineCommandPtr command);

    // Waits that are already running; chain what follows with ThenExecute or ThenExecuteForYield.
    CoroutineCommandPtr YieldForSeconds(float seconds);
    CoroutineCommandPtr YieldForFrame();
    CoroutineCommandPtr YieldForFixedUpdate();
    CoroutineCommandPtr YieldUntilTrue(std::function<bool()> condition);

    void Awake() override;

  private:
    static engine::Routine RunCoroutine(CoroutineCommandPtr command);
    engine::Routine YieldForFixedUpdateCoroutine();

    static inline engine::Ref<AnywhereCoroutine> _instance;
    engine::FixedStep _waitForFixedUpdate{};
};
