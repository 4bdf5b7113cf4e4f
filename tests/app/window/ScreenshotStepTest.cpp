// SPDX-License-Identifier: MIT
#include "app/window/Screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/cli/ScriptRunner.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/render/RgbaImage.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObjects.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Runs the screenshot script step from script text to finished file. The fixture fills a 60 x 40
// screen with one blue box and binds the "screenshot" command to ScreenshotStep; Run then parses a
// script, hands its steps to a ScriptRunner and steps the runtime until the runner has finished.
// The tests judge the outcome by the PNG read back, or by the runner's failure text and the
// runtime's exit code.
class ScreenshotStepTest : public ::testing::Test {
  protected:
    ScreenshotStepTest() {
        engine::Screen::SetSize(60, 40);
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto& canvas = engine::CreateUIObject("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        auto& box = engine::CreateUIObject("Box", &canvas.gameObject());
        // Anchors at opposite corners with no size delta stretch the box over the whole canvas, so
        // the pixel sampled by a test is blue whatever the screen size.
        box.SetAnchorMin({0, 0});
        box.SetAnchorMax({1, 1});
        box.SetSizeDelta({0, 0});
        box.gameObject().AddComponent<engine::Image>().SetColor(engine::Color(0, 0, 1));
        // The rest of the line is passed on as one file name, which is why a name with a space in
        // it works.
        ScriptRunner::SetHandler("screenshot", [](const ScriptStep& step, std::string& error) {
            return ScreenshotStep(step.rest, error);
        });
    }
    // The screen size outlives the fixture, so it is put back for tests that run later in the same
    // process.
    ~ScreenshotStepTest() override {
        runtime.Shutdown();
        engine::Screen::SetSize(1080, 1920);
        fs::remove_all(folder);
    }

    // The steps are assigned before the first runtime step, so the runner never starts with an
    // empty script.
    ScriptRunner& Run(const std::string& script) {
        auto& runner = engine::GameObject::Create("Runner")->AddComponent<ScriptRunner>();
        runner.steps = ParseScript(script).steps;
        runtime.StepUntil([&] { return runner.finished(); }, 100);
        return runner;
    }

    // The process id keeps test processes running side by side from deleting each other's files.
    const fs::path folder = fs::temp_directory_path() / ("screenshot-step-" + std::to_string(::getpid()));
    engine::Runtime runtime;
};

TEST_F(ScreenshotStepTest, WritesWhatTheScreenShowsAsPng) {
    const fs::path file = folder / "shot one.png";
    ScriptRunner& runner = Run("screenshot " + file.string() + "\n");
    EXPECT_EQ(runner.failure(), "");
    const auto image = engine::render::ReadPng(file);
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 60);
    EXPECT_EQ(image->height, 40);
    EXPECT_EQ(image->At(30, 20), (engine::render::Rgba{0, 0, 255, 255}));
}

TEST_F(ScreenshotStepTest, MissingFileNameFailsTheLine) {
    engine::LogCapture log;
    ScriptRunner& runner = Run("wait 0\nscreenshot\n");
    EXPECT_EQ(runner.failure(), "script line 2: screenshot needs a file name");
    EXPECT_EQ(runtime.exitCode(), 1);
}

TEST_F(ScreenshotStepTest, UnwritablePlaceFailsTheLineWithTheReason) {
    engine::LogCapture log;
    // A file where a folder should be.
    const fs::path blocker = folder / "file";
    { std::ofstream(blocker) << "x"; }
    ScriptRunner& runner = Run("screenshot " + (blocker / "shot.png").string() + "\n");
    EXPECT_EQ(runner.failure(),
              "script line 1: Cannot create the folder " + blocker.string() + ": Not a directory");
    EXPECT_EQ(runtime.exitCode(), 1);
}

TEST_F(ScreenshotStepTest, WriteScreenshotReportsWhereItWrote) {
    engine::LogCapture log;
    const fs::path file = folder / "direct.png";
    ASSERT_TRUE(WriteScreenshot(file));
    EXPECT_TRUE(log.Contains("Screenshot written to " + file.string()));
}

}  // namespace
}  // namespace app
