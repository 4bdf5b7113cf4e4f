// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Runtime.h"

namespace engine::test {

struct Host : MonoBehaviour {};

// Counts how many routine frames holding one were destroyed, finished or not.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

using Steps = std::vector<std::string>;

// A runtime at 30 frames per second with one host object, as most routine tests want.
class RoutineFixture : public ::testing::Test {
  protected:
    Runtime runtime;
    GameObject* hostObject = nullptr;
    Host* host = nullptr;

    void SetUp() override {
        runtime.clock().SetTargetFrameRate(30);
        hostObject = GameObject::Create("host");
        host = &hostObject->AddComponent<Host>();
    }
    bool Running(RoutineHandle h) { return runtime.routines().IsRunning(h); }
    bool StepUntilDone(RoutineHandle h, int maxFrames = 1000) {
        return runtime.StepUntil([&] { return !Running(h); }, maxFrames);
    }
};

}  // namespace engine::test
