// SPDX-License-Identifier: MIT
#include "engine/camera/WebCamTexture.h"

#include <gtest/gtest.h>

#include "engine/camera/CameraSourceSpec.h"
#include "engine/device/Permissions.h"
#include "engine/log/LogCapture.h"
#include "engine/routine/Runtime.h"
#include "tests/engine/camera/CameraTestPictures.h"
#include "tests/support/TempFolder.h"

namespace engine::camera {
namespace {

using engine::testing::TempFolder;
using engine::testing::WriteText;
using testing::SamePixels;
using testing::Solid;
using testing::WriteRgba;

// Follows a WebCamTexture from Play to Stop over still pictures and folders of pictures. Play
// starts the source, but a picture only arrives when the Runtime is stepped, so the tests step
// before they look at sizes, pixels or didUpdateThisFrame. Reasons for not starting go to the log,
// and the texture then simply does not play. Camera permission, the chosen source and the device
// folder are shared beyond one test, so TearDown puts them back.
class WebCamTextureTest : public ::testing::Test {
  protected:
    void SetUp() override { SetDeviceFolder((dir / "dev").string()); }
    void TearDown() override {
        // One test refuses the permission; left that way, cameras in later tests would stay off.
        Permissions::SetCameraPermission(true);
        ResetCameraSource();
        SetDeviceFolder("/dev");
    }
    std::string At(const char* name) const { return (dir / name).string(); }

    TempFolder dir;
    Runtime runtime;
};

TEST_F(WebCamTextureTest, ReadBackIsBottomRowFirst) {
    // Three rows of distinct colours, two pixels wide.
    cv::Mat picture(3, 2, CV_8UC4);
    picture.row(0).setTo(cv::Scalar(255, 0, 0, 255));
    picture.row(1).setTo(cv::Scalar(0, 255, 0, 255));
    picture.row(2).setTo(cv::Scalar(0, 0, 255, 255));
    // One odd pixel at the right end of the top row shows that columns keep their order while rows
    // are reversed.
    picture.at<cv::Vec4b>(0, 1) = cv::Vec4b(1, 2, 3, 255);
    WriteRgba(dir / "rows.png", picture);

    WebCamTexture texture(MakeImageSource(At("rows.png")));
    texture.Play();
    runtime.Step();
    ASSERT_TRUE(texture.didUpdateThisFrame());
    ASSERT_EQ(texture.width(), 2);
    ASSERT_EQ(texture.height(), 3);
    const std::vector<std::uint8_t> expected = {
        0,   0,   255, 255, 0, 0,   255, 255,  // bottom row
        0,   255, 0,   255, 0, 255, 0,   255,  //
        255, 0,   0,   255, 1, 2,   3,   255,  // top row
    };
    EXPECT_EQ(texture.GetPixels32(), expected);
    // picture() keeps the top row first; only the GetPixels32 copy is turned over.
    EXPECT_TRUE(SamePixels(texture.picture(), picture));

    // A still picture arrives once; later frames keep it without an update.
    runtime.Step();
    EXPECT_FALSE(texture.didUpdateThisFrame());
    EXPECT_EQ(texture.GetPixels32(), expected);
}

TEST_F(WebCamTextureTest, PlaceholderBeforeTheFirstPicture) {
    WriteRgba(dir / "a.png", Solid(4, 4, {200, 100, 50}));
    WebCamTexture texture(MakeImageSource(At("a.png")));
    EXPECT_FALSE(texture.isPlaying());
    EXPECT_EQ(texture.width(), 16);
    EXPECT_EQ(texture.height(), 16);
    // The placeholder can be read like any picture: 16 by 16 pixels of 4 bytes, 1024 in all.
    EXPECT_EQ(texture.GetPixels32().size(), 16u * 16u * 4u);
    texture.Play();
    EXPECT_TRUE(texture.isPlaying());
    runtime.Step();
    EXPECT_EQ(texture.width(), 4);
    texture.Stop();
    EXPECT_FALSE(texture.isPlaying());
}

TEST_F(WebCamTextureTest, StoppedTextureTakesNoMorePictures) {
    WriteRgba(dir / "frames" / "a.png", Solid(4, 4, {200, 0, 0}));
    WriteRgba(dir / "frames" / "b.png", Solid(4, 4, {0, 200, 0}));
    WebCamTexture texture(MakeFolderSource(At("frames")));
    texture.Play();
    runtime.Step();
    texture.Stop();
    runtime.StepSeconds(1.5);
    // The red a.png came with the single step before Stop; the green b.png must not replace it
    // however long the loop runs on.
    EXPECT_EQ(texture.picture().at<cv::Vec4b>(0, 0), cv::Vec4b(200, 0, 0, 255));
}

TEST_F(WebCamTextureTest, FolderPlaysInNameOrderAndLoops) {
    // b.png is written before a.png so that creation order cannot pass for name order.
    WriteRgba(dir / "frames" / "b.png", Solid(4, 4, {0, 200, 0}));
    WriteRgba(dir / "frames" / "a.png", Solid(4, 4, {200, 0, 0}));
    WriteRgba(dir / "frames" / "c.jpg", Solid(4, 4, {0, 0, 200}));
    WriteText(dir / "frames" / "notes.txt", "not a picture");
    WebCamTexture texture(MakeFolderSource(At("frames"), 0.5));
    texture.Play();
    std::vector<int> order;  // which channel is bright, per new picture
    // 120 steps are two seconds at 60 frames a second, enough for pictures at about 0, 0.5, 1 and
    // 1.5 seconds; the limit ends the loop if they stop coming.
    for (int i = 0; i < 4 * 30 && order.size() < 4; ++i) {
        runtime.Step();
        if (!texture.didUpdateThisFrame()) continue;
        const cv::Vec4b px = texture.picture().at<cv::Vec4b>(0, 0);
        // Compares with 128 instead of the exact 200 because the JPEG picture loses a little in
        // encoding.
        order.push_back(px[0] > 128 ? 0 : px[1] > 128 ? 1 : px[2] > 128 ? 2 : -1);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(WebCamTextureTest, DamagedPictureInAFolderKeepsThePreviousOne) {
    WriteRgba(dir / "frames" / "a.png", Solid(4, 4, {200, 0, 0}));
    WriteText(dir / "frames" / "b.png", "damaged");
    WebCamTexture texture(MakeFolderSource(At("frames"), 0.5));
    LogCapture log;
    texture.Play();
    runtime.Step();
    // 0.6 seconds passes the change to b.png at 0.5 but not the next one at 1.0, so the red seen
    // below was kept and not loaded again.
    runtime.StepSeconds(0.6);
    EXPECT_TRUE(texture.isPlaying());
    EXPECT_TRUE(log.Contains("Camera picture could not be read: " + At("frames") + "/b.png"));
    EXPECT_EQ(texture.picture().at<cv::Vec4b>(0, 0), cv::Vec4b(200, 0, 0, 255));
}

TEST_F(WebCamTextureTest, SourcesThatCannotStartLeaveItStopped) {
    std::filesystem::create_directories(dir / "empty");
    WriteText(dir / "bad.png", "damaged");
    struct Case {
        std::unique_ptr<CameraSource> source;
        std::string error;
    };
    // The array is not const because each source is a unique_ptr that the loop moves into its
    // texture.
    Case cases[] = {
        {MakeImageSource(At("bad.png")),
         "Camera camera could not start: the picture " + At("bad.png") + " could not be read"},
        {MakeFolderSource(At("empty")),
         "Camera camera could not start: the folder " + At("empty") + " holds no pictures"},
    };
    for (auto& c : cases) {
        LogCapture log;
        WebCamTexture texture(std::move(c.source));
        texture.Play();
        EXPECT_FALSE(texture.isPlaying());
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
    }
}

TEST_F(WebCamTextureTest, RefusedPermissionKeepsTheCameraOff) {
    WriteRgba(dir / "a.png", Solid(4, 4, {200, 100, 50}));
    Permissions::SetCameraPermission(false);
    LogCapture log;
    WebCamTexture texture(MakeImageSource(At("a.png")), "Back Camera");
    texture.Play();
    // The step gives a picture the chance to arrive, so the checks below show that none does.
    runtime.Step();
    EXPECT_FALSE(texture.isPlaying());
    EXPECT_FALSE(texture.didUpdateThisFrame());
    EXPECT_EQ(texture.width(), 16);
    EXPECT_TRUE(log.Contains("Camera permission refused: Back Camera stays off"));

    Permissions::SetCameraPermission(true);
    // The same texture can be played again: the permission is asked at each Play, not remembered
    // from the refused one.
    texture.Play();
    runtime.Step();
    EXPECT_TRUE(texture.isPlaying());
    EXPECT_EQ(texture.width(), 4);
}

TEST_F(WebCamTextureTest, OpensTheChosenSourceByDeviceName) {
    // Unequal sides show a swap of width and height, and 5 by 3 is far from the 1920 by 1080 asked
    // for below.
    WriteRgba(dir / "a.png", Solid(5, 3, {200, 100, 50}));
    ASSERT_EQ(UseCameraSource(At("a.png")).error(), "");
    const auto devices = WebCamTexture::devices();
    ASSERT_EQ(devices.size(), 1u);
    WebCamTexture texture(devices[0].name, 1920, 1080);
    texture.Play();
    runtime.Step();
    EXPECT_TRUE(texture.isPlaying());
    EXPECT_EQ(texture.width(), 5);
    EXPECT_EQ(texture.height(), 3);
    EXPECT_EQ(texture.videoRotationAngle(), 0);
    EXPECT_FALSE(texture.videoVerticallyMirrored());
}

TEST_F(WebCamTextureTest, UnknownDeviceNameIsAnError) {
    // Capturing starts before the texture is built, so the message is caught whether the
    // constructor or Play logs it.
    LogCapture log;
    WebCamTexture texture("Front Camera");
    texture.Play();
    EXPECT_FALSE(texture.isPlaying());
    EXPECT_TRUE(log.Contains("No camera named Front Camera"));
}

TEST_F(WebCamTextureTest, TextureOutlivingItsRuntimeStopsSafely) {
    WriteRgba(dir / "a.png", Solid(4, 4, {200, 100, 50}));
    // Held by pointer so that it can outlive the inner Runtime and be destroyed at a chosen
    // moment.
    auto texture = std::make_unique<WebCamTexture>(MakeImageSource(At("a.png")));
    {
        Runtime inner;
        texture->Play();
        // Only the inner Runtime is stepped, and the picture arrives, so the playback hangs on
        // that one.
        inner.Step();
        EXPECT_EQ(texture->width(), 4);
    }
    // The texture is still playing when its Runtime is already gone; destroying it must cope with
    // that, and the outer Runtime must still step afterwards.
    texture.reset();
    runtime.Step();
}

}  // namespace
}  // namespace engine::camera
