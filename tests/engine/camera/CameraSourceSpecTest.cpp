// SPDX-License-Identifier: MIT
#include "engine/camera/CameraSourceSpec.h"

#include <gtest/gtest.h>

#include "engine/camera/WebCamTexture.h"
#include "engine/log/LogCapture.h"
#include "engine/routine/Runtime.h"
#include "tests/engine/camera/CameraTestPictures.h"
#include "tests/support/TempFolder.h"

namespace engine::camera {
namespace {

using engine::testing::TempFolder;
using engine::testing::WriteText;
using Kind = CameraSourceSpec::Kind;

// Checks how a source text becomes a camera, in two stages. ParseCameraSource only sorts the text
// into a kind with a path or a card key, while UseCameraSource also makes it the current choice,
// which WebCamTexture::devices() then lists and a texture opens by name. The fixture lays out one
// sample of several kinds in a temporary folder and points the device folder at a "dev" subfolder,
// so the machine's real cameras play no part. The choice and the device folder outlast a test, so
// TearDown puts both back.
class CameraSourceSpecTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::WriteRgba(dir / "still.png", testing::Solid(8, 6, {10, 20, 30}));
        // The upper-case extension checks that pictures are recognised whatever the case of the
        // suffix.
        testing::WriteRgba(dir / "CARD.JPG", testing::Solid(8, 6, {10, 20, 30}));
        WriteText(dir / "clip.mp4", "not really a video");
        std::filesystem::create_directories(dir / "frames");
        SetDeviceFolder((dir / "dev").string());
    }
    void TearDown() override {
        SetDeviceFolder("/dev");
        ResetCameraSource();
    }
    std::string At(const char* name) const { return (dir / name).string(); }

    TempFolder dir;
};

TEST_F(CameraSourceSpecTest, KindsOfSources) {
    struct Case {
        std::string text;
        Kind kind;
        std::string path;
        std::string cardKey;
    };
    // A synthetic source leaves path empty even when its key is a picture file; the text after the
    // colon goes into cardKey unchanged.
    const Case cases[] = {
        {At("still.png"), Kind::Image, At("still.png"), ""},
        {At("CARD.JPG"), Kind::Image, At("CARD.JPG"), ""},
        {At("clip.mp4"), Kind::Video, At("clip.mp4"), ""},
        {At("frames"), Kind::Folder, At("frames"), ""},
        {"synthetic:sv1-025", Kind::Synthetic, "", "sv1-025"},
        {"synthetic:" + At("still.png"), Kind::Synthetic, "", At("still.png")},
        {"/dev/null", Kind::Device, "/dev/null", ""},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCameraSource(c.text);
        // Stops here on a failed parse, because the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.error();
        const CameraSourceSpec& spec = *parsed;
        EXPECT_EQ(spec.kind, c.kind) << c.text;
        EXPECT_EQ(spec.path, c.path) << c.text;
        EXPECT_EQ(spec.cardKey, c.cardKey) << c.text;
    }
}

TEST_F(CameraSourceSpecTest, DeviceIndexNamesAVideoNodeOfTheDeviceFolder) {
    // An empty plain file is enough: parsing looks for the node by name and does not ask whether
    // it can capture.
    WriteText(dir / "dev" / "video2", "");
    const auto spec = ParseCameraSource("2");
    ASSERT_TRUE(spec) << spec.error();
    EXPECT_EQ(spec->kind, Kind::Device);
    EXPECT_EQ(spec->path, At("dev") + "/video2");
}

TEST_F(CameraSourceSpecTest, RefusedSources) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The 20-digit number does not fit a signed 64-bit integer, yet must be reported as not found,
    // just like the small index 3, with its digits intact.
    const Case cases[] = {
        {"", "Camera source is empty"},
        {"synthetic:", "Camera source synthetic: names no card"},
        {At("missing.png"), "Camera source not found: " + At("missing.png")},
        {"3", "Camera source not found: 3"},
        {"12345678901234567890", "Camera source not found: 12345678901234567890"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCameraSource(c.text);
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_EQ(parsed.error(), c.error) << c.text;
    }
}

TEST_F(CameraSourceSpecTest, ChosenSourceIsTheOnlyCamera) {
    // An empty error text stands for success, and comparing it prints the reason when the choice
    // is refused.
    ASSERT_EQ(UseCameraSource(At("still.png")).error(), "");
    const auto devices = WebCamTexture::devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, At("still.png"));
    EXPECT_FALSE(devices[0].isFrontFacing);

    ResetCameraSource();
    // With the choice gone the list comes from the device folder again, which has no nodes in this
    // test.
    EXPECT_TRUE(WebCamTexture::devices().empty());
}

TEST_F(CameraSourceSpecTest, SyntheticCardComesFromTheProviderWhenTheCameraStarts) {
    Runtime runtime;
    std::vector<std::string> asked;
    bool contentLoaded = false;
    // Captures the two locals by reference, so flipping contentLoaded later changes what the
    // provider answers, and asked shows when it was called.
    const auto provider = [&](const std::string& key) {
        asked.push_back(key);
        return contentLoaded && key == "sv1-025" ? testing::TwoToneCard() : cv::Mat();
    };
    ASSERT_EQ(UseCameraSource("synthetic:sv1-025", provider).error(), "");
    // Choosing a source that has a provider must not call it yet, since the card content may be
    // loaded only later.
    EXPECT_TRUE(asked.empty());
    {
        LogCapture log;
        WebCamTexture texture("synthetic:sv1-025");
        texture.Play();
        EXPECT_FALSE(texture.isPlaying());
        EXPECT_TRUE(log.Contains(
            "Camera synthetic:sv1-025 could not start: No card picture for camera source synthetic:sv1-025"));
    }
    // The choice is not made again: a new texture on the same source asks the provider afresh and
    // now gets a card.
    contentLoaded = true;
    WebCamTexture texture("synthetic:sv1-025");
    texture.Play();
    EXPECT_TRUE(texture.isPlaying());
    EXPECT_EQ(asked.back(), "sv1-025");
}

TEST_F(CameraSourceSpecTest, SyntheticKeyWithoutProviderMustBeAPicture) {
    // With no provider to wait for, the key can only be a picture file, so a bad one is refused at
    // once instead of when the camera starts.
    EXPECT_EQ(UseCameraSource("synthetic:nope").error(), "No card picture for camera source synthetic:nope");
    EXPECT_TRUE(WebCamTexture::devices().empty());
    ASSERT_EQ(UseCameraSource("synthetic:" + At("still.png")).error(), "");
    // A refused choice leaves the earlier one in place.
    EXPECT_EQ(UseCameraSource("synthetic:nope").error(), "No card picture for camera source synthetic:nope");
    ASSERT_EQ(WebCamTexture::devices().size(), 1u);
    EXPECT_EQ(WebCamTexture::devices()[0].name, "synthetic:" + At("still.png"));
}

TEST_F(CameraSourceSpecTest, SyntheticCardFallsBackToAPictureFile) {
    Runtime runtime;
    // The provider answers with an empty picture, so the key has to be read as a file path
    // instead.
    ASSERT_EQ(
        UseCameraSource("synthetic:" + At("still.png"), [](const std::string&) { return cv::Mat(); }).error(),
        "");
    WebCamTexture texture("synthetic:" + At("still.png"));
    texture.Play();
    EXPECT_TRUE(texture.isPlaying());
}

TEST_F(CameraSourceSpecTest, ANonCaptureDeviceIsRefused) {
    // The same text parses as a device in KindsOfSources; the refusal comes from UseCameraSource,
    // and nothing is left chosen.
    EXPECT_EQ(UseCameraSource("/dev/null").error(), "Camera source is not a video capture device: /dev/null");
    EXPECT_TRUE(WebCamTexture::devices().empty());
}

}  // namespace
}  // namespace engine::camera
