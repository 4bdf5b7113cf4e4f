// SPDX-License-Identifier: MIT
#include "engine/camera/WebCamTexture.h"

#include <algorithm>
#include <cstring>

#include "engine/camera/CameraSourceSpec.h"
#include "engine/device/Permissions.h"
#include "engine/log/Log.h"
#include "engine/routine/Runtime.h"

namespace engine::camera {
namespace {

// Keeps the latest picture of one camera in a buffer that can be read at any time. Play finds or
// reuses a source, opens it and, through Attach, hooks Poll into the current runtime's frame. Poll
// copies a new picture in, and Stop unhooks before it closes the source. Both constructors start
// from this opaque black picture, so sizes and pixels can be read before the first frame. An
// exception or error met in Poll ends in Stop.
cv::Mat Placeholder() {
    return cv::Mat(16, 16, CV_8UC4, cv::Scalar(0, 0, 0, 255));
}

}  // namespace

std::vector<WebCamDevice> WebCamTexture::devices() {
    return CameraDevices();
}

// Only stores the request; the name is looked up in Play, so an unknown camera shows up there and
// not here.
WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight)
    : deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight),
      ownSource_(true),
      picture_(Placeholder()) {}

// ownSource_ stays false, so each Play reopens this same source instead of searching the device
// list.
WebCamTexture::WebCamTexture(std::unique_ptr<CameraSource> source, std::string deviceName)
    : deviceName_(std::move(deviceName)), source_(std::move(source)), picture_(Placeholder()) {}

WebCamTexture::~WebCamTexture() {
    Stop();
}

void WebCamTexture::Play() {
    if (playing_) return;
    if (!Permissions::HasCameraPermission()) {
        Debug::LogWarning("Camera permission refused: " + deviceName_ + " stays off");
        return;
    }
    if (ownSource_) {
        const auto list = devices();
        // When two cameras share a name, the first in the list is taken.
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const WebCamDevice& d) { return d.name == deviceName_; });
        if (it == list.end()) {
            Debug::LogError("No camera named " + deviceName_);
            return;
        }
        auto made = MakeCameraSource(*it, requestedWidth_, requestedHeight_);
        if (!made) {
            Debug::LogError("Camera " + deviceName_ + " could not start: " + made.error());
            return;
        }
        source_ = std::move(*made);
    }
    if (!source_) return;
    Result<void> opened;
    // Open can fail by its result or by an exception; both end up in one error, so Play itself
    // does not throw for it.
    try {
        opened = source_->Open();
    } catch (const std::exception& e) {
        opened = Fail(e.what());
    }
    if (!opened) {
        Debug::LogError("Camera " + deviceName_ + " could not start: " + opened.error());
        return;
    }
    // Set only after a successful Open, so Stop never closes a source that failed to open.
    playing_ = true;
    Attach();
}

void WebCamTexture::Stop() {
    if (!playing_) return;
    playing_ = false;
    updated_ = false;
    // The hooks go first, since the idle waiter must not wait on a closed source. The last picture
    // stays readable after the stop.
    Detach();
    if (source_) source_->Close();
}

void WebCamTexture::Attach() {
    runtime_ = Runtime::Current();
    // Without a runtime the texture still counts as playing, and Poll has to be called by hand.
    if (!runtime_) return;
    hookId_ = runtime_->AddHook(FramePhase::BeforeUpdate, [this] { Poll(runtime_->clock().unscaledTime()); });
    // The waiter holds a bare pointer. It stays valid because source_ is replaced only while
    // stopped, after Detach has removed the waiter.
    CameraSource* source = source_.get();
    waiterId_ = runtime_->AddIdleWaiter(
        [source](std::chrono::milliseconds timeout) { return source->WaitForPicture(timeout); });
}

void WebCamTexture::Detach() {
    // A runtime that is gone took its hooks with it.
    if (runtime_ && Runtime::Current() == runtime_) {
        runtime_->RemoveHook(hookId_);
        runtime_->RemoveIdleWaiter(waiterId_);
    }
    runtime_ = nullptr;
    hookId_ = waiterId_ = 0;
}

void WebCamTexture::Poll(double time) {
    // Cleared first, so the flag covers just the latest poll.
    updated_ = false;
    if (!playing_ || !source_) return;
    try {
        if (source_->Update(time)) {
            const cv::Mat& next = source_->Picture();
            // An empty picture or one that is not 4-channel 8-bit is skipped, and the previous
            // picture stays.
            if (!next.empty() && next.type() == CV_8UC4) {
                next.copyTo(picture_);
                updated_ = true;
            }
        }
    } catch (const std::exception& e) {
        Debug::LogError("Camera " + deviceName_ + " failed: " + e.what());
        Stop();
        return;
    }
    // Asked after the picture was taken, so a picture that arrives together with an error is still
    // kept.
    std::string error = source_->TakeError();
    if (!error.empty()) {
        Debug::LogError("Camera " + deviceName_ + " stopped: " + error);
        Stop();
    }
}

std::vector<std::uint8_t> WebCamTexture::GetPixels32() const {
    std::vector<std::uint8_t> out;
    GetPixels32(out);
    return out;
}

void WebCamTexture::GetPixels32(std::vector<std::uint8_t>& into) const {
    const std::size_t rowBytes = static_cast<std::size_t>(picture_.cols) * 4;
    into.resize(rowBytes * static_cast<std::size_t>(picture_.rows));
    for (int y = 0; y < picture_.rows; ++y) {
        // Flips the rows: with 480 rows, row 0 goes to 479 and row 479 to 0.
        std::memcpy(into.data() + rowBytes * static_cast<std::size_t>(picture_.rows - 1 - y), picture_.ptr(y),
                    rowBytes);
    }
}

}  // namespace engine::camera
