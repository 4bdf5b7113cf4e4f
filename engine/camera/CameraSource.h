// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <opencv2/core.hpp>

#include "engine/base/Result.h"

namespace engine::camera {

// Where a camera texture's pictures come from. Used on the main thread only; sources that read a slow
// device or decode a video do it on their own thread and hand over the latest picture in Update.
class CameraSource {
  public:
    virtual ~CameraSource() = default;

    // Fails with why the source could not start.
    virtual Result<void> Open() = 0;
    virtual void Close() = 0;
    // Once a frame with the engine's unscaled time; true when a new picture is there.
    virtual bool Update(double time) = 0;
    // The current picture: 8-bit RGBA, top row first; empty before the first one.
    virtual const cv::Mat& Picture() = 0;

    virtual int videoRotationAngle() const { return 0; }
    virtual bool videoVerticallyMirrored() const { return false; }
    // A failure met after Open (a device that went away); handed out once.
    virtual std::string TakeError() { return {}; }
    // Blocks up to the timeout for a picture from a reader thread; false when none can come that way.
    virtual bool WaitForPicture(std::chrono::milliseconds) { return false; }
};

// A still picture, shown for as long as the camera plays.
std::unique_ptr<CameraSource> MakeImageSource(std::string path);
// The pictures of a folder in name order, each for secondsPerImage, looping.
std::unique_ptr<CameraSource> MakeFolderSource(std::string path, double secondsPerImage = 1.0);
// A video file, played at its own rate and looping.
std::unique_ptr<CameraSource> MakeVideoSource(std::string path);
// A V4L2 device, asked for the given size (0 keeps the device's own).
std::unique_ptr<CameraSource> MakeDeviceSource(std::string path, int requestedWidth, int requestedHeight);

// 8-bit RGBA from what OpenCV reads (BGR, BGRA or grey, any depth).
cv::Mat RgbaFromDecoded(const cv::Mat& decoded);

}  // namespace engine::camera
