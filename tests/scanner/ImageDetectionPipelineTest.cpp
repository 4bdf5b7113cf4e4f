// SPDX-License-Identifier: MIT
#include "scanner/ImageDetectionPipeline.h"

#include <gtest/gtest.h>

#include "engine/camera/SyntheticCameraSource.h"
#include "engine/device/Permissions.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "tools/contenthash/ContentHash.h"
#include "tools/contenthash/SyntheticScene.h"

namespace {

// Runs the scan component on synthetic cameras with a simulated clock and checks what it
// announces, when it pauses and how many loops it keeps. The fixture builds a hash table of ten
// drawn cards, wraps a camera source in a texture and attaches a pipeline whose callbacks write
// into the fixture. Nothing moves until a test unpauses the pipeline and steps the runtime, so
// each test sets up its camera and callbacks first. The camera permission is shared outside the
// fixture and is set again around each test.
struct Announced {
    std::string label;
    std::vector<std::string> runnerUps;
};

class PipelineTest : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        // At 30 frames a second, StepFrames(30) is one simulated second and the limit of 30 * 20
        // frames is twenty.
        runtime.clock().SetTargetFrameRate(30);
        engine::Permissions::SetCameraPermission(true);
        for (int i = 0; i < 10; ++i) {
            // Labels count from 1 and the index from 0, so images[4] is the card "pl1_5_en".
            images.push_back({"pl1_" + std::to_string(i + 1) + "_en",
                              contenthash::DrawSampleCard(300U + static_cast<std::uint32_t>(i))});
        }
        auto matcher = std::make_shared<scanner::HashMatcher>();
        matcher->LoadHashTable(contenthash::BuildHashTable(images));
        hashes = matcher;
    }
    // One test refuses the camera. The permission is static state that outlives the fixture, so it
    // is granted again here.
    void TearDown() override { engine::Permissions::SetCameraPermission(true); }

    // The camera outlives the scan object, which stops it when the runtime tears the scene down.
    engine::camera::WebCamTexture& Camera(std::unique_ptr<engine::camera::CameraSource> source) {
        // The vector holds pointers, so a returned reference stays valid when a later camera makes
        // the vector grow.
        cameras.push_back(std::make_unique<engine::camera::WebCamTexture>(std::move(source)));
        return *cameras.back();
    }

    // Wires everything the component needs before the first frame is stepped. The pipeline is left
    // paused, and a test starts the scan with SetScannerPause(false). The callbacks capture the
    // fixture, so the sound count and the announcements can be read after any step.
    scanner::ImageDetectionPipeline& MakePipeline(engine::camera::WebCamTexture& camera) {
        auto* object = engine::GameObject::Create("scan");
        auto& pipeline = object->AddComponent<scanner::ImageDetectionPipeline>();
        pipeline.videoTexture = &camera;
        pipeline.hashMatcher = hashes;
        pipeline.playCardScannedSound = [this] { ++sounds; };
        pipeline.AddCardScannedListener(
            [this](const std::string& label, const std::vector<std::string>& runnerUps) {
                announced.push_back({label, runnerUps});
            });
        return pipeline;
    }

    engine::LogCapture log;
    // Members are destroyed in reverse order, so this must stay above runtime: the scene then goes
    // first and can still stop its camera.
    std::vector<std::unique_ptr<engine::camera::WebCamTexture>> cameras;
    engine::Runtime runtime;
    std::vector<contenthash::LabelledImage> images;
    std::shared_ptr<const scanner::HashMatcher> hashes;
    std::vector<Announced> announced;
    int sounds = 0;
};

TEST_P(PipelineTest, CardHeldInViewIsAnnouncedOnceAfterThreeAgreeingPasses) {
    engine::camera::SyntheticCameraOptions options;
    options.seed = 9;
    options.rotation = GetParam();
    auto& camera = Camera(std::make_unique<engine::camera::SyntheticCameraSource>(images[4].rgba, options));
    auto& pipeline = MakePipeline(camera);
    pipeline.SetScannerPause(false);

    // Stops at the first announcement, or fails after 600 frames. The ASSERT also guards the read
    // of announced[0] below.
    ASSERT_TRUE(runtime.StepUntil([&] { return !announced.empty(); }, 30 * 20));
    EXPECT_EQ(announced[0].label, "pl1_5_en");
    EXPECT_TRUE(log.Contains("Object classified as: pl1_5_en"));
    EXPECT_EQ(sounds, 1);
    // An announcement pauses the scanner and makes it wait for the card to leave the view. That is
    // what keeps the list at one entry over the next 90 frames, while the loop itself goes on
    // running.
    EXPECT_TRUE(pipeline.scannerIsPaused());
    EXPECT_TRUE(pipeline.isWaitingForClear());
    // While the card is on screen nothing more is announced.
    runtime.StepFrames(30 * 3);
    EXPECT_EQ(announced.size(), 1U);
    EXPECT_EQ(pipeline.runningLoops(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rotations, PipelineTest, testing::Values(0, 90, 270));

// TEST_F takes no parameter, so the rotation is set by hand; GetParam may only be called in a
// TEST_P.
TEST_F(PipelineTest, DisablingAndEnablingLeavesOneLoop) {
    engine::camera::SyntheticCameraOptions options;
    options.rotation = 0;
    auto& camera = Camera(std::make_unique<engine::camera::SyntheticCameraSource>(images[1].rgba, options));
    auto& pipeline = MakePipeline(camera);
    pipeline.SetScannerPause(false);
    runtime.StepFrames(30);
    EXPECT_EQ(pipeline.runningLoops(), 1);
    pipeline.SetEnabled(false);
    runtime.StepFrames(2);
    // These three calls come with no frame between them, so a loop that is stopped and one that is
    // started meet in the same frame. A restart that did not account for the old loop would leave
    // two running. The scan must also still work afterwards, which the announcement proves.
    pipeline.SetEnabled(true);
    pipeline.SetEnabled(false);
    pipeline.SetEnabled(true);
    ASSERT_TRUE(runtime.StepUntil([&] { return !announced.empty(); }, 30 * 20));
    EXPECT_EQ(pipeline.runningLoops(), 1);
    EXPECT_EQ(announced[0].label, "pl1_2_en");
}

TEST_F(PipelineTest, RefusedCameraStartsNoLoop) {
    // Must come before the scan is unpaused, because SetUp has granted the permission.
    engine::Permissions::SetCameraPermission(false);
    engine::camera::SyntheticCameraOptions options;
    auto& camera = Camera(std::make_unique<engine::camera::SyntheticCameraSource>(images[1].rgba, options));
    auto& pipeline = MakePipeline(camera);
    pipeline.SetScannerPause(false);
    runtime.StepFrames(60);
    EXPECT_EQ(pipeline.runningLoops(), 0);
    EXPECT_FALSE(camera.isPlaying());
}

TEST_F(PipelineTest, HintPlaysOnceAfterTenSecondsOfUnpausedScanning) {
    engine::camera::SyntheticCameraOptions options;
    options.withCard = false;
    auto& camera = Camera(std::make_unique<engine::camera::SyntheticCameraSource>(cv::Mat(), options));
    auto& pipeline = MakePipeline(camera);
    std::vector<bool> hint;
    pipeline.setHintActive = [&](bool active) {
        // Records changes only, so repeated calls with the same value leave one entry and the
        // expected lists don't depend on the number of frames.
        if (hint.empty() || hint.back() != active) hint.push_back(active);
    };
    runtime.StepSeconds(2);  // paused: the hint stays off
    pipeline.SetScannerPause(false);
    // The two paused seconds don't count: 2 + 9.5 would already be past ten. Only after one more
    // second, at 10.5 unpaused, does the hint come on.
    runtime.StepSeconds(9.5);
    EXPECT_EQ(hint, (std::vector<bool>{false}));
    runtime.StepSeconds(1);
    EXPECT_EQ(hint, (std::vector<bool>{false, true}));
    // A pause resets the timer; the hint does not play again.
    pipeline.SetScannerPause(true);
    runtime.StepFrames(2);
    pipeline.SetScannerPause(false);
    // Twelve seconds is longer than the first wait, so a hint that could play again would add a
    // second true to the list.
    runtime.StepSeconds(12);
    EXPECT_EQ(hint, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(announced.empty());
}

}  // namespace
