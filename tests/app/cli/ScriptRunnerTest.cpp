// SPDX-License-Identifier: MIT
#include "app/cli/ScriptRunner.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"

namespace app {
namespace {

// Covers the script text parser and the component that plays the parsed steps frame by frame.
// ParseScript gives each step its line number, verb, split arguments and raw rest of line. The
// fixture hands those steps to a ScriptRunner, and the tests then step a Runtime and read the
// runner's state and the exit code. A failed step ends the run with a message naming its line.
TEST(ParseScript, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    const auto parsed = ParseScript("# start\n\nwait 1\r\n  tap  Consent Accept \ntype hello  world\n");
    ASSERT_EQ(parsed.steps.size(), 3u);
    EXPECT_EQ(parsed.steps[0].line, 3);
    EXPECT_EQ(parsed.steps[0].verb, "wait");
    EXPECT_EQ(parsed.steps[0].args, std::vector<std::string>{"1"});
    EXPECT_EQ(parsed.steps[1].line, 4);
    EXPECT_EQ(parsed.steps[1].args, (std::vector<std::string>{"Consent", "Accept"}));
    // The rest keeps both inner spaces, which splitting into arguments would lose.
    EXPECT_EQ(parsed.steps[2].rest, "hello  world");
}

class ScriptRun : public ::testing::Test {
  protected:
    ScriptRunner& Run(const std::string& text) {
        auto* host = engine::GameObject::Create("ScriptRunner");
        auto& runner = host->AddComponent<ScriptRunner>();
        // Steps are filled in before any frame is run, since the runner starts on the first one.
        runner.steps = ParseScript(text).steps;
        return runner;
    }
    engine::Runtime runtime;
};

TEST_F(ScriptRun, WaitForFindsAnObjectShownLater) {
    auto& runner = Run("wait-for Late 5\nquit\n");
    runtime.StepFrames(10);
    EXPECT_FALSE(runner.finished());
    engine::GameObject::Create("Late");
    runtime.StepUntil([&] { return runner.finished(); }, 10);
    EXPECT_EQ(runner.failure(), "");
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(runtime.exitCode(), 0);
}

TEST_F(ScriptRun, AStepThatCannotBeDoneEndsTheRunWithStatusOneNamingItsLine) {
    struct Case {
        std::string script;
        std::string failure;
    };
    const Case cases[] = {
        {"wait 0.1\nwait-for Nobody 0.5\n", "script line 2: no active object named 'Nobody' within 0.5 s"},
        {"\nfly away\n", "script line 2: unknown step 'fly'"},
        {"wait soon\n", "script line 1: wait needs one number of seconds"},
    };
    for (const auto& c : cases) {
        // Each case has its own Runtime, so an exit code cannot carry over from the script before.
        engine::Runtime local;
        engine::LogCapture log;
        auto* host = engine::GameObject::Create("ScriptRunner");
        auto& runner = host->AddComponent<ScriptRunner>();
        runner.steps = ParseScript(c.script).steps;
        local.StepUntil([&] { return runner.finished(); }, 1000);
        EXPECT_EQ(runner.failure(), c.failure);
        EXPECT_TRUE(log.Contains(c.failure));
        EXPECT_EQ(local.exitCode(), 1);
    }
}

TEST_F(ScriptRun, WaitTakesGameSeconds) {
    // At 30 frames a second, one game second lasts 30 frames. The first frame only starts the
    // wait, so 30 steps fall just short and three more are enough to finish it.
    runtime.clock().SetTargetFrameRate(30);
    auto& runner = Run("wait 1\n");
    // The wait starts on the first frame, when the runner starts.
    runtime.StepFrames(30);
    EXPECT_FALSE(runner.finished());
    runtime.StepFrames(3);
    EXPECT_TRUE(runner.finished());
}

}  // namespace
}  // namespace app
