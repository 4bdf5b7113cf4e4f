// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Runtime.h"

namespace engine {
namespace {

// Runs a parent routine that waits and then awaits a child routine, and checks through a shared
// log that the pieces run in order. StartRoutine runs the parent up to its first wait, and the
// rest happens as frames are stepped.
struct Host : MonoBehaviour {};

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await NextFrame{};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await Seconds{0.1f};
    log.push_back("after wait");
    const RoutineResult child = co_await Child(log);
    log.push_back(child ? "child ok" : "child failed");
}

TEST(RoutineSmoke, WaitsAndNestedChildRunInOrder) {
    Runtime runtime;
    runtime.clock().SetTargetFrameRate(30);
    auto* go = GameObject::Create("host");
    auto& host = go->AddComponent<Host>();
    std::vector<std::string> log;
    auto handle = host.StartRoutine(Parent(log));
    EXPECT_EQ(log, std::vector<std::string>{"parent start"});
    // At 30 frames per second 0.1 s takes 3 frames and the child's wait one more, so 100 is just a
    // cap against hanging.
    runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "after wait", "child start", "child end",
                                             "child ok"}));
}

}  // namespace
}  // namespace engine
