// SPDX-License-Identifier: MIT
#include "core/coroutines/AnywhereCoroutine.h"

#include "core/commands/BaseCommandImpl.h"
#include "core/util/SoleInstance.h"
#include "core/util/Waits.h"

// Runs routines and commands on one shared host object. The waits and the forms of Run that build
// a command end in Run(CoroutineCommandPtr), which starts RunCoroutine on the host. A plain
// command's routine follow-up arrives there through RunOnRoutineHost.
AnywhereCoroutine* AnywhereCoroutine::Instance() {
    return core::HostOnItsOwnObject(_instance, "AnywhereCoroutine");
}

void AnywhereCoroutine::Awake() {
    core::RegisterHostOrDestroyObject(_instance, this);
}

engine::RoutineHandle AnywhereCoroutine::Run(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

CoroutineCommandPtr AnywhereCoroutine::Run(std::function<engine::Routine()> function) {
    return Run(YieldCommand::Obtain(std::move(function)));
}

CoroutineCommandPtr AnywhereCoroutine::Run(CoroutineCommandPtr command) {
    // RunCoroutine dereferences the command, so null must stop here.
    if (!command) return nullptr;
    StartRoutine(RunCoroutine(command));
    return command;
}

CoroutineCommandPtr AnywhereCoroutine::YieldForSeconds(float seconds) {
    return Run<float>(seconds, &core::WaitSecondsOrFrame);
}

CoroutineCommandPtr AnywhereCoroutine::YieldForFrame() {
    // Zero seconds uses the same float command type as a timed wait, so both draw on one pool.
    return YieldForSeconds(0);
}

CoroutineCommandPtr AnywhereCoroutine::YieldForFixedUpdate() {
    return Run([this] { return YieldForFixedUpdateCoroutine(); });
}

CoroutineCommandPtr AnywhereCoroutine::YieldUntilTrue(std::function<bool()> condition) {
    return Run<std::function<bool()>>(std::move(condition), &core::WaitUntilTrue);
}

engine::Routine AnywhereCoroutine::RunCoroutine(CoroutineCommandPtr command) {
    // This await covers the follow-up as well. Recycling before it ended would clear links the
    // command has yet to read.
    co_await command->ExecuteForYield();
    command->Recycle();
}

engine::Routine AnywhereCoroutine::YieldForFixedUpdateCoroutine() {
    co_await _waitForFixedUpdate;
}

namespace Commands {

void RunOnRoutineHost(std::shared_ptr<ICoroutineCommand> command) {
    AnywhereCoroutine::Instance()->Run(std::move(command));
}

}  // namespace Commands
