// SPDX-License-Identifier: MIT
#include "ui/scan/PhoneCamera.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "engine/camera/CameraSourceSpec.h"
#include "engine/camera/SyntheticCameraSource.h"
#include "engine/device/Permissions.h"
#include "engine/files/AppFolders.h"
#include "engine/log/LogCapture.h"
#include "engine/render/RgbaImage.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/scan/PhoneCameraView.h"

namespace {

using engine::Vector2;
using engine::camera::WebCamDevice;
using engine::camera::WebCamTexture;
using engine::packages::Color32;
using engine::packages::Texture2D;

constexpr const char* kCamera = "synthetic:pl1_5_en";

// cv::Mat takes rows first, so the card is 252 wide and 352 high, with four channels per pixel.
// The rectangle leaves 20 pixels at the left and right (20 + 212 + 20 = 252) but fills only the
// upper part, so top and bottom differ.
cv::Mat Card() {
    cv::Mat card(352, 252, CV_8UC4, cv::Scalar(30, 90, 200, 255));
    cv::rectangle(card, {20, 20, 212, 150}, cv::Scalar(240, 220, 60, 255), cv::FILLED);
    return card;
}

// The texture owns the source it is given. The card stays the same; only the reported rotation and
// mirroring vary.
std::unique_ptr<WebCamTexture> Synthetic(int rotation, bool mirrored) {
    engine::camera::SyntheticCameraOptions options;
    options.rotation = rotation;
    options.mirrored = mirrored;
    return std::make_unique<WebCamTexture>(
        std::make_unique<engine::camera::SyntheticCameraSource>(Card(), options));
}

class PhoneCameraTest : public widgets_test::WidgetTest {
  protected:
    PhoneCameraTest() {
        engine::Permissions::SetCameraPermission(true);
        // An empty error means the source was accepted. The loader ignores the name it is passed
        // and hands back the drawn card.
        EXPECT_EQ(engine::camera::UseCameraSource(kCamera, [](const std::string&) { return Card(); }).error(),
                  "");
    }
    ~PhoneCameraTest() override {
        engine::camera::ResetCameraSource();
        // Granted again because one test withdraws it, and the setting would carry over to the
        // next one.
        engine::Permissions::SetCameraPermission(true);
    }

    // The preview after its first frame, when it has taken the camera of the device list.
    PhoneCamera& Started() {
        PhoneCamera& camera = ui::scan::BuildPhoneCamera(canvasRect->gameObject());
        runtime.Step();
        return camera;
    }

    // Lives as long as the test, so messages logged by the preview can be searched afterwards.
    engine::LogCapture log;
};

// Front-facing devices are skipped and a later back-facing one replaces an earlier one: of front,
// back, back2, front2 the choice is back2. With no back-facing device, camAvailable stays false
// and backCamera null.
TEST_F(PhoneCameraTest, TheLastBackFacingDeviceIsTakenAtTheScreensSize) {
    const struct {
        std::vector<WebCamDevice> devices;
        std::string taken;
    } cases[] = {
        {{}, ""},
        {{{"front", true, "/dev/video0"}}, ""},
        {{{"back", false, "/dev/video1"}}, "back"},
        {{{"front", true, "/dev/video0"},
          {"back", false, "/dev/video1"},
          {"back2", false, "/dev/video2"},
          {"front2", true, "/dev/video3"}},
         "back2"},
    };
    for (const auto& c : cases) {
        // A new component for each case, so a camera chosen earlier cannot pass for the result of
        // this list.
        auto& camera = engine::GameObject::Create("camera")->AddComponent<PhoneCamera>();
        camera.SetupBackCamera(c.devices);
        EXPECT_EQ(camera.camAvailable, !c.taken.empty()) << c.taken;
        ASSERT_EQ(camera.backCamera != nullptr, !c.taken.empty());
        if (!camera.backCamera) continue;
        EXPECT_EQ(camera.backCamera->deviceName(), c.taken);
        EXPECT_EQ(camera.backCamera->requestedWidth(), engine::Screen::width());
        EXPECT_EQ(camera.backCamera->requestedHeight(), engine::Screen::height());
    }
}

TEST_F(PhoneCameraTest, TheCameraPlaysOnceTheEnableDelayHasPassed) {
    PhoneCamera& camera = Started();
    ASSERT_TRUE(camera.camAvailable);
    EXPECT_EQ(camera.backCamera->deviceName(), kCamera);
    EXPECT_EQ(camera.rotateAmount, 90);
    // The two steps enclose the delay: at 0.4 seconds the camera is still off, and at 0.6 it plays
    // and the background is visible.
    runtime.StepSeconds(0.4);
    EXPECT_FALSE(camera.backCamera->isPlaying());
    EXPECT_FALSE(camera.background->gameObject().activeSelf());

    runtime.StepSeconds(0.2);
    ASSERT_TRUE(camera.backCamera->isPlaying());
    EXPECT_TRUE(camera.background->gameObject().activeSelf());
    // One more frame lets the preview hand a picture to the background before its texture is read.
    runtime.Step();
    const auto& shown = camera.background->texture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), camera.backCamera->width());
    EXPECT_EQ(shown->height(), camera.backCamera->height());
    // Both sizes are cast before dividing; integer division would cut the fraction off the ratio.
    EXPECT_FLOAT_EQ(camera.fitter->aspectRatio(), static_cast<float>(camera.backCamera->width()) /
                                                      static_cast<float>(camera.backCamera->height()));

    // Switching off works at once, without a frame, and also drops the texture so no stale picture
    // remains. Switching on goes through the whole delay again.
    camera.SetEnabled(false);
    EXPECT_FALSE(camera.backCamera->isPlaying());
    EXPECT_FALSE(camera.background->gameObject().activeSelf());
    EXPECT_EQ(camera.background->texture(), nullptr);
    camera.SetEnabled(true);
    runtime.StepSeconds(0.6);
    EXPECT_TRUE(camera.backCamera->isPlaying());
}

TEST_F(PhoneCameraTest, SwitchedOffDuringTheDelayOrRefusedTheCameraStaysOff) {
    PhoneCamera& camera = Started();
    camera.SetEnabled(false);
    // One second is well past the delay, so a start that was still pending when the preview was
    // switched off would have shown itself by now.
    runtime.StepSeconds(1);
    EXPECT_FALSE(camera.backCamera->isPlaying());

    // Withdrawn before the preview is enabled: the delay runs out as usual, but without permission
    // neither camera nor background comes on.
    engine::Permissions::SetCameraPermission(false);
    camera.SetEnabled(true);
    runtime.StepSeconds(1);
    EXPECT_FALSE(camera.backCamera->isPlaying());
    EXPECT_FALSE(camera.background->gameObject().activeSelf());
}

// Any of the rotations 90, 180 and 270 lays the parent across the screen, turned by the negative
// angle; 0 leaves it filling its own parent. Mirroring is independent of that and only flips the y
// scale of the background to -1.
TEST_F(PhoneCameraTest, ATurnedCameraLaysItsParentAcrossTheScreen) {
    const struct {
        int rotation;
        bool mirrored;
        bool across;
        engine::Vector3 scale;
    } cases[] = {
        {90, true, true, {1, -1, 1}},
        {270, false, true, {1, 1, 1}},
        {180, false, true, {1, 1, 1}},
        {0, true, false, {1, -1, 1}},
    };
    for (const auto& c : cases) {
        PhoneCamera& camera = Started();
        // Swapped in while the delay is running, so this camera is the one that gets started and
        // whose rotation is applied.
        camera.backCamera = Synthetic(c.rotation, c.mirrored);
        runtime.StepSeconds(0.6);
        ASSERT_TRUE(camera.backCamera->isPlaying());
        const engine::RectTransform& parent = *camera.rotatedParent;
        if (c.across) {
            EXPECT_EQ(parent.anchorMin(), (Vector2{0.5f, 0})) << c.rotation;
            EXPECT_EQ(parent.anchorMax(), (Vector2{0.5f, 1})) << c.rotation;
            EXPECT_EQ(parent.localRotation(),
                      engine::Quaternion::Euler(0, 0, static_cast<float>(-c.rotation)));
            // The x anchors coincide, so the width is given outright: a screen 1000 high yields
            // 1200. The y anchors span the whole parent, so a height of 0 here means no difference
            // from it.
            EXPECT_EQ(parent.sizeDelta(), (Vector2{1.2f * static_cast<float>(engine::Screen::height()), 0}));
        } else {
            EXPECT_EQ(parent.anchorMin(), (Vector2{0, 0}));
            EXPECT_EQ(parent.anchorMax(), (Vector2{1, 1}));
            // With anchors at opposite corners, a zero size difference makes the parent exactly as
            // large as the area around it.
            EXPECT_EQ(parent.sizeDelta(), (Vector2{0, 0}));
        }
        EXPECT_EQ(camera.background->transform().localScale(), c.scale) << c.rotation;
        engine::Destroy(camera.gameObject());
        runtime.Step();
    }
}

TEST_F(PhoneCameraTest, ADetectedCardPausesTheVoteUntilTheNextScanIsReady) {
    PhoneCamera& camera = Started();
    std::vector<std::string> announced;
    camera.AddCardScannedListener(
        [&](const std::string& label, const std::vector<std::string>&) { announced.push_back(label); });
    // The first entry decides the vote. The second carries a larger number and is still not
    // announced.
    const scanner::ResultList result{{"pl1_5_en", 3}, {"pl1_6_en", 9}};
    for (int i = 0; i < 3; ++i) camera.classHistory.RegisterClassification(result);
    ASSERT_EQ(announced, (std::vector<std::string>{"pl1_5_en"}));
    EXPECT_TRUE(log.Contains("CardDetected callback hit on pl1_5_en"));
    EXPECT_EQ(camera.lastDetectedCard, "pl1_5_en");
    EXPECT_TRUE(camera.waitingForClear);
    EXPECT_FALSE(camera.classHistory.AllowCallbacks());

    // Three votes were enough for an announcement above; during the pause the same number has no
    // effect.
    for (int i = 0; i < 3; ++i) camera.classHistory.RegisterClassification({{"pl1_6_en", 3}});
    EXPECT_EQ(announced.size(), 1U);
    camera.ReadyNextScan();
    EXPECT_FALSE(camera.waitingForClear);
    EXPECT_TRUE(camera.classHistory.AllowCallbacks());
    // A label that was not used during the pause, so its announcement can only come from votes
    // registered after ReadyNextScan.
    for (int i = 0; i < 3; ++i) camera.classHistory.RegisterClassification({{"pl1_7_en", 3}});
    EXPECT_EQ(announced, (std::vector<std::string>{"pl1_5_en", "pl1_7_en"}));
}

// Only the first entry counts, and its limit of 0.9 is inclusive: 0.9 passes and 0.89 does not. A
// "has card" at 0.99 in second place does not help, and an empty list means no card.
TEST_F(PhoneCameraTest, ACardIsInFrameWhenTheFirstLabelSaysSoSurelyEnough) {
    const struct {
        PhoneCamera::Probabilities probabilities;
        bool inFrame;
    } cases[] = {
        {{}, false},
        {{{"has card", 0.95f}}, true},
        {{{"has card", 0.9f}}, true},
        {{{"has card", 0.89f}}, false},
        {{{"no card", 0.99f}, {"has card", 0.99f}}, false},
    };
    PhoneCamera& camera = Started();
    for (const auto& c : cases)
        EXPECT_EQ(camera.isCardInFrame(c.probabilities), c.inFrame)
            << (c.probabilities.empty() ? "empty" : c.probabilities[0].First);
}

TEST_F(PhoneCameraTest, TheSnapIsTheCentredSquareOfThePicture) {
    PhoneCamera& camera = Started();
    camera.backCamera = Synthetic(0, false);
    runtime.StepSeconds(0.6);
    const int w = camera.backCamera->width(), h = camera.backCamera->height();
    // The picture must be wider than high, otherwise the horizontal offset would be zero and
    // centring would go untested.
    ASSERT_GT(w, h);
    const std::vector<std::uint8_t> bytes = camera.backCamera->GetPixels32();
    Texture2D snap("snap", h, h);
    camera.TakeTextureSnap(snap);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {h - 1, h - 1}, {h / 2, 7}}) {
        // Skips y full rows, then the left margin of (w - h) / 2, then x pixels, at four bytes
        // each. For a picture of 640 by 480 the margin is 80, so snap pixel (0, 0) starts at byte
        // 320.
        const std::size_t at = (static_cast<std::size_t>(y) * w + (w - h) / 2 + x) * 4;
        EXPECT_EQ(snap.GetPixel(x, y), (Color32{bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]}));
    }
    // One row short of the square. The target has to match the picture's height in both
    // directions, and a mismatch throws instead of cropping.
    Texture2D wrong("wrong", h, h - 1);
    EXPECT_THROW(camera.TakeTextureSnap(wrong), std::invalid_argument);
}

TEST_F(PhoneCameraTest, PixelsAreTurnedOnAWorker) {
    PhoneCamera& camera = Started();
    // Differs from the 90 seen after start-up, so the result shows that the current value is used.
    camera.rotateAmount = 30;
    scanner::TextureTools::Pixels pixels;
    // The red channel numbers the pixels 0 to 8, so a pixel that ends up in the wrong place is
    // noticed.
    for (int i = 0; i < 9; ++i) pixels.push_back({static_cast<std::uint8_t>(i), 0, 0, 255});
    const auto task = camera.RotateAsync(pixels, 3, 3);
    // The task finishes on another thread, so frames are stepped until it reports done, with a
    // bound that keeps a stuck task from hanging the test.
    ASSERT_TRUE(runtime.StepUntil([&] { return task->IsDone(); }, 100));
    ASSERT_FALSE(task->failed());
    EXPECT_EQ(task->result(), scanner::TextureTools::RotateImageMatrix(pixels, 3, 3, 30));
}

TEST_F(PhoneCameraTest, SaveToFileWritesSnapPngIntoTheDataFolder) {
    engine::testing::TempFolder data;
    // Sends the file to a temporary folder; the override is global and is cleared at the end.
    engine::AppFolders::SetDataFolderOverride(data.path());
    PhoneCamera& camera = Started();
    // Width and height differ, so swapping them while writing would be caught.
    Texture2D picture("picture", 5, 3);
    picture.SetPixel(1, 1, {200, 10, 10, 255});
    ASSERT_TRUE(camera.SaveToFile(picture));
    const auto saved = engine::render::ReadPng(data / "snap.png");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->width, 5);
    EXPECT_EQ(saved->height, 3);

    // Bytes that do not decode to a picture make the save return false with a log line; no
    // exception reaches the caller.
    EXPECT_FALSE(camera.SaveToFile(Texture2D("broken", std::string("not a picture"))));
    EXPECT_TRUE(log.Contains("Snapshot not saved: the texture has no picture"));
    engine::AppFolders::SetDataFolderOverride({});
}

}  // namespace
