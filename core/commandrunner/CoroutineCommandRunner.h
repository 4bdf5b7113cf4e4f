// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <unordered_map>

#include "core/commandrunner/ICoroutineCommand.h"
#include "core/commandrunner/WaitInstruction.h"
#include "core/commandrunner/YieldCommand.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"

namespace Oxel::Coroutines {

// Starts routine commands now or later, remembers the ones it runs, and stops them on request. Every
// operation that returns a command takes run-immediately last: false hands back an obtained command that
// a later Run with true starts.
class CoroutineCommandRunner : public engine::MonoBehaviour,
                               public ICoroutineCommandRunner,
                               public IUnmanagedCoroutineRunner {
  public:
    // The routines this runner started, by command. Commands are told apart by identity: their ids are
    // unique only within one closed command type.
    class Runner {
      public:
        explicit Runner(CoroutineCommandRunner& scope) : scope(&scope) {}

        CoroutineCommandPtr Run(CoroutineCommandPtr command, bool runImmediately);
        void Stop(const CoroutineCommandPtr& command);
        bool IsRunning(const CoroutineCommandPtr& command) const;
        int RunningCount() const { return static_cast<int>(_coroutines.size()); }

        engine::Ref<CoroutineCommandRunner> scope;

      private:
        engine::Routine RunCoroutine(CoroutineCommandPtr command);

        std::unordered_map<const ICoroutineCommand*, engine::RoutineHandle> _coroutines;
    };

    CoroutineCommandRunner() : _runner(*this) {}

    void Stop(const CoroutineCommandPtr& command) override;
    engine::RoutineHandle StartRoutine(engine::Routine routine) override;
    void StopRoutine(engine::RoutineHandle handle) override;
    IUnmanagedCoroutineRunner& unmanaged() { return *this; }

    CoroutineCommandPtr Run(YieldCommandDelegate<> function, bool runImmediately);
    CoroutineCommandPtr Run(CoroutineCommandPtr command, bool runImmediately);
    CoroutineCommandPtr Yield(WaitInstruction instruction, bool runImmediately);
    CoroutineCommandPtr YieldForSeconds(float seconds, bool runImmediately);
    CoroutineCommandPtr YieldForFrame(bool runImmediately);
    CoroutineCommandPtr YieldForFrames(int frames, bool runImmediately);
    CoroutineCommandPtr YieldForFixedUpdate(bool runImmediately);
    CoroutineCommandPtr YieldUntilTrue(std::function<bool()> condition, bool runImmediately);

    const Runner& runner() const { return _runner; }

  private:
    static engine::Routine YieldForInstructionCoroutine(WaitInstruction instruction);
    static engine::Routine YieldForFramesCoroutine(int frames);
    engine::Routine YieldForFixedUpdateCoroutine();

    Runner _runner;
    engine::FixedStep _waitForFixedUpdate{};
};

}  // namespace Oxel::Coroutines
