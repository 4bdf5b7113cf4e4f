// SPDX-License-Identifier: MIT
#include "core/commandrunner/CoroutineCommandRunner.h"

#include "core/util/Waits.h"
#include "engine/routine/RoutineScheduler.h"

namespace Oxel::Coroutines {

// Starts commands as routines on the host component and remembers each handle while the run lasts.
// The Yield methods wrap a wait in a pooled command and pass it to Runner::Run, which binds the
// command to the host, starts RunCoroutine and records the handle. RunCoroutine awaits the
// command's function, forgets the handle and recycles the command. Without runImmediately, a
// command or a scope, the argument is returned unstarted.
CoroutineCommandPtr CoroutineCommandRunner::Runner::Run(CoroutineCommandPtr command, bool runImmediately) {
    if (!runImmediately || !command || !scope) return command;
    // Must come before the start: a run that ends within its first step recycles the command and
    // clears the binding, so binding afterwards would leave a runner attached to a pooled command.
    command->BindRunner(scope);
    const engine::RoutineHandle handle = scope->MonoBehaviour::StartRoutine(RunCoroutine(command));
    // A run may end within its first step; then there is nothing left to remember.
    auto* scheduler = engine::RoutineScheduler::Current();
    if (scheduler && scheduler->IsRunning(handle)) _coroutines[command.get()] = handle;
    return command;
}

// Ends the command, then its routine. When an executing command is bound to this runner, its Stop
// comes back here through StopOnRunner: the nested call finds the flag lowered, erases the entry
// and stops the routine, and the outer call then finds no entry and returns. The code after the
// lookup therefore does the work in the nested call, or for a command that was not executing.
void CoroutineCommandRunner::Runner::Stop(const CoroutineCommandPtr& command) {
    if (!command) return;
    command->Stop();
    auto it = _coroutines.find(command.get());
    if (it == _coroutines.end()) return;
    const engine::RoutineHandle handle = it->second;
    // The stopped routine will not reach the erase in RunCoroutine, so the entry has to go here.
    _coroutines.erase(it);
    if (scope) scope->MonoBehaviour::StopRoutine(handle);
}

// False too for null, for a command not yet started and for one that ended within its first step.
bool CoroutineCommandRunner::Runner::IsRunning(const CoroutineCommandPtr& command) const {
    return _coroutines.count(command.get()) > 0;
}

engine::Routine CoroutineCommandRunner::Runner::RunCoroutine(CoroutineCommandPtr command) {
    co_await command->ExecuteForYield();
    // The map is keyed by address, so the entry must go before Recycle lets the pool hand the same
    // object out for another run.
    _coroutines.erase(command.get());
    command->Recycle();
}

void CoroutineCommandRunner::Stop(const CoroutineCommandPtr& command) {
    _runner.Stop(command);
}

engine::RoutineHandle CoroutineCommandRunner::StartRoutine(engine::Routine routine) {
    return MonoBehaviour::StartRoutine(std::move(routine));
}

void CoroutineCommandRunner::StopRoutine(engine::RoutineHandle handle) {
    MonoBehaviour::StopRoutine(handle);
}

CoroutineCommandPtr CoroutineCommandRunner::Run(YieldCommandDelegate<> function, bool runImmediately) {
    return _runner.Run(YieldCommand::Obtain(std::move(function)), runImmediately);
}

// Also starts a command that an earlier call returned unstarted because runImmediately was false.
CoroutineCommandPtr CoroutineCommandRunner::Run(CoroutineCommandPtr command, bool runImmediately) {
    return _runner.Run(std::move(command), runImmediately);
}

CoroutineCommandPtr CoroutineCommandRunner::Yield(WaitInstruction instruction, bool runImmediately) {
    return _runner.Run(
        YieldCommand::Obtain<WaitInstruction>(std::move(instruction), &YieldForInstructionCoroutine),
        runImmediately);
}

CoroutineCommandPtr CoroutineCommandRunner::YieldForSeconds(float seconds, bool runImmediately) {
    return _runner.Run(YieldCommand::Obtain<float>(seconds, &core::WaitSecondsOrFrame), runImmediately);
}

CoroutineCommandPtr CoroutineCommandRunner::YieldForFrame(bool runImmediately) {
    return YieldForFrames(1, runImmediately);
}

CoroutineCommandPtr CoroutineCommandRunner::YieldForFrames(int frames, bool runImmediately) {
    return _runner.Run(YieldCommand::Obtain<int>(frames, &YieldForFramesCoroutine), runImmediately);
}

CoroutineCommandPtr CoroutineCommandRunner::YieldForFixedUpdate(bool runImmediately) {
    // This routine reads a member of the runner, hence the captured this; the runner must outlive
    // the run. The other waits carry what they need as an argument.
    return _runner.Run(YieldCommand::Obtain([this] { return YieldForFixedUpdateCoroutine(); }),
                       runImmediately);
}

CoroutineCommandPtr CoroutineCommandRunner::YieldUntilTrue(std::function<bool()> condition,
                                                           bool runImmediately) {
    return _runner.Run(
        YieldCommand::Obtain<std::function<bool()>>(std::move(condition), &core::WaitUntilTrue),
        runImmediately);
}

// Awaits whichever alternative the variant holds, each branch giving co_await its concrete type.
// The instruction is taken by value, so it lives in the routine's frame and the pointers into it
// stay valid across the suspension.
engine::Routine CoroutineCommandRunner::YieldForInstructionCoroutine(WaitInstruction instruction) {
    if (auto* wait = std::get_if<engine::NextFrame>(&instruction)) {
        co_await *wait;
    } else if (auto* seconds = std::get_if<engine::Seconds>(&instruction)) {
        co_await *seconds;
    } else if (auto* realtime = std::get_if<engine::SecondsRealtime>(&instruction)) {
        co_await *realtime;
    } else if (auto* fixed = std::get_if<engine::FixedStep>(&instruction)) {
        co_await *fixed;
    } else if (auto* endOfFrame = std::get_if<engine::EndOfFrame>(&instruction)) {
        co_await *endOfFrame;
    } else if (auto* until = std::get_if<engine::Until>(&instruction)) {
        co_await *until;
    }
}

engine::Routine CoroutineCommandRunner::YieldForFramesCoroutine(int frames) {
    // A count of 3 waits for three frames in turn; zero or a negative count skips the loop and
    // ends without waiting.
    for (int waited = 0; waited < frames; ++waited) co_await engine::NextFrame{};
}

engine::Routine CoroutineCommandRunner::YieldForFixedUpdateCoroutine() {
    co_await _waitForFixedUpdate;
}

}  // namespace Oxel::Coroutines
