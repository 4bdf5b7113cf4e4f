// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <opencv2/videoio.hpp>

#include "engine/camera/CameraSource.h"
#include "engine/camera/WebCamTexture.h"
#include "engine/log/LogCapture.h"
#include "engine/routine/Runtime.h"
#include "tests/support/TempFolder.h"

namespace engine::camera {
namespace {

using engine::testing::TempFolder;

// Runs the video file and device sources through a WebCamTexture while a Runtime is stepped.
// Pictures and failures both surface during the steps after Play, so the tests step until a
// condition holds, with a limit that keeps a failure from looping forever. A source that cannot
// open ends playback and logs its reason under the texture's name.
TEST(CaptureSourceTest, VideoFilePlaysThroughTheFrameLoop) {
    TempFolder dir;
    const std::string path = (dir / "clip.avi").string();
    {
        // The writer lives in its own block so that the clip is finished and closed before the
        // source opens it.
        cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25, cv::Size(64, 48));
        if (!writer.isOpened()) GTEST_SKIP() << "no video writer in this OpenCV";
        for (int i = 0; i < 5; ++i) writer.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar(0, 40 * i, 200)));
    }
    Runtime runtime;
    WebCamTexture texture(MakeVideoSource(path));
    texture.Play();
    ASSERT_TRUE(runtime.StepUntil([&] { return texture.didUpdateThisFrame(); }, 10000));
    EXPECT_EQ(texture.width(), 64);
    EXPECT_EQ(texture.height(), 48);
    const cv::Vec4b px = texture.picture().at<cv::Vec4b>(10, 10);
    EXPECT_GT(px[0], 150);  // the red written as BGR arrives as RGBA
    EXPECT_EQ(px[3], 255);
    // It loops past its fifth picture.
    int pictures = 1;
    // The count starts at 1 for the picture already seen, and && raises it only on frames with an
    // update. It ends at the ninth picture, which a clip of five can only reach by starting over.
    ASSERT_TRUE(runtime.StepUntil([&] { return texture.didUpdateThisFrame() && ++pictures > 8; }, 100000));
    EXPECT_TRUE(texture.isPlaying());
    texture.Stop();
}

TEST(CaptureSourceTest, DeviceThatCannotOpenStopsWithItsReason) {
    TempFolder dir;
    Runtime runtime;
    LogCapture log;
    const std::string path = (dir / "video0").string();
    // The path names a node that was never created, so opening has to fail.
    WebCamTexture texture(MakeDeviceSource(path, 640, 480), "USB Camera");
    texture.Play();
    ASSERT_TRUE(runtime.StepUntil([&] { return !texture.isPlaying(); }, 10000));
    EXPECT_TRUE(log.Contains("Camera USB Camera stopped: " + path + " could not be opened"));
}

TEST(CaptureSourceTest, BrokenVideoStopsWithItsReason) {
    TempFolder dir;
    const std::string path = (dir / "clip.mp4").string();
    engine::testing::WriteText(path, "not a video");
    Runtime runtime;
    LogCapture log;
    WebCamTexture texture(MakeVideoSource(path));
    texture.Play();
    ASSERT_TRUE(runtime.StepUntil([&] { return !texture.isPlaying(); }, 10000));
    // "camera" is the name logged for a texture that was given none.
    EXPECT_TRUE(log.Contains("Camera camera stopped: " + path + " could not be opened"));
}

}  // namespace
}  // namespace engine::camera
