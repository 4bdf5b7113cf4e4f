// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraSource.h"
#include "engine/camera/WebCamDevices.h"

namespace engine {
class Runtime;
}

namespace engine::camera {

// The live picture of one camera. While playing it takes the source's latest picture once a frame
// (before Update) on the main thread; a slow device never holds a frame up. Before the first picture it
// is 16 x 16 black, as phone cameras report.
class WebCamTexture {
  public:
    static std::vector<WebCamDevice> devices();

    // A camera of devices() by name, asked for the given size (sources with a size of their own keep it).
    WebCamTexture(std::string deviceName, int requestedWidth = 0, int requestedHeight = 0);
    explicit WebCamTexture(std::unique_ptr<CameraSource> source, std::string deviceName = "camera");
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;
    WebCamTexture& operator=(const WebCamTexture&) = delete;

    // Needs the camera permission; a source that cannot start logs why and leaves it stopped.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    const std::string& deviceName() const { return deviceName_; }
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }
    int width() const { return picture_.cols; }
    int height() const { return picture_.rows; }
    // Degrees the picture must turn clockwise to stand upright.
    int videoRotationAngle() const { return source_ ? source_->videoRotationAngle() : 0; }
    bool videoVerticallyMirrored() const { return source_ ? source_->videoVerticallyMirrored() : false; }
    bool didUpdateThisFrame() const { return updated_; }

    // RGBA32, bottom row first: width x height pixels, 4 bytes each.
    std::vector<std::uint8_t> GetPixels32() const;
    // The same into a buffer that keeps its storage when the size stays.
    void GetPixels32(std::vector<std::uint8_t>& into) const;
    // RGBA, top row first, for drawing.
    const cv::Mat& picture() const { return picture_; }

    // Takes the latest picture; the frame hook calls it, tools without a frame loop may call it.
    void Poll(double time);

  private:
    void Attach();
    void Detach();

    std::string deviceName_;
    int requestedWidth_ = 0;
    int requestedHeight_ = 0;
    std::unique_ptr<CameraSource> source_;
    bool ownSource_ = false;  // made from the device list: made anew at each Play
    bool playing_ = false;
    bool updated_ = false;
    cv::Mat picture_;
    Runtime* runtime_ = nullptr;
    int hookId_ = 0;
    int waiterId_ = 0;
};

}  // namespace engine::camera
