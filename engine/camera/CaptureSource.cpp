// SPDX-License-Identifier: MIT
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include <opencv2/videoio.hpp>

#include "engine/camera/CameraSource.h"

namespace engine::camera {
namespace {

// Reads a device or a video on its own thread and keeps only the latest picture, so a slow device
// or a long decode never holds up a frame.
class CaptureSource : public CameraSource {
  public:
    // Plays a device or a video file through OpenCV on a reader thread. Open starts the thread,
    // which publishes each converted picture in latest_ and raises sequence_; Update takes it on
    // the caller's thread when sequence_ differs from taken_. The mutex guards what both threads
    // touch, and changed_ wakes waiters on either side. picture_ belongs to the caller's thread
    // alone, so Picture needs no lock.
    CaptureSource(std::string path, bool isDevice, int requestedWidth, int requestedHeight)
        : path_(std::move(path)),
          isDevice_(isDevice),
          requestedWidth_(requestedWidth),
          requestedHeight_(requestedHeight) {}
    ~CaptureSource() override { Close(); }

    Result<void> Open() override {
        // The old reader must be joined first: assigning to a joinable std::thread ends the
        // program, and the flags below are written without the lock.
        Close();
        stop_ = false;
        error_.clear();
        done_ = false;
        reader_ = std::thread([this] { Read(); });
        return {};
    }

    // stop_ is set under the lock so that a reader about to wait cannot miss it. The join happens
    // outside the lock, because the reader needs the mutex to finish. A second call finds nothing
    // to join and does no harm.
    void Close() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        if (reader_.joinable()) reader_.join();
    }

    bool Update(double) override {
        std::lock_guard lock(mutex_);
        if (sequence_ == taken_) return false;
        taken_ = sequence_;
        // Swapping hands over the picture without copying pixels. If the reader went from picture
        // 2 to 5 since the last call, only 5 is taken, and 3 and 4 are dropped.
        cv::swap(picture_, latest_);
        return true;
    }
    const cv::Mat& Picture() override { return picture_; }

    std::string TakeError() override {
        std::lock_guard lock(mutex_);
        return std::exchange(error_, {});
    }

    // Only waits; Update still has to take the picture. It returns true after a plain timeout too,
    // since a picture may yet come, and false once the reader has given up.
    bool WaitForPicture(std::chrono::milliseconds timeout) override {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [this] { return sequence_ != taken_ || !error_.empty() || done_; });
        return !done_;
    }

  private:
    // The error and done_ change together under the lock, so a woken waiter sees both.
    void Fail(std::string why) {
        {
            std::lock_guard lock(mutex_);
            error_ = std::move(why);
            done_ = true;
        }
        changed_.notify_all();
    }

    // Serves as both the pause between pictures and the stop check: Close cuts the wait short, and
    // a time already past returns at once.
    bool Stopping(std::chrono::steady_clock::time_point until) {
        std::unique_lock lock(mutex_);
        return changed_.wait_until(lock, until, [this] { return stop_; });
    }

    static bool ReadInto(cv::VideoCapture& capture, cv::Mat& frame) {
        try {
            return capture.isOpened() && capture.read(frame) && !frame.empty();
        } catch (const cv::Exception&) {
            return false;
        }
    }

    void Read() {
        {
            std::lock_guard lock(mutex_);
            done_ = false;
        }
        cv::VideoCapture capture;
        try {
            if (isDevice_) {
                capture.open(path_, cv::CAP_V4L2);
                if (requestedWidth_ > 0) capture.set(cv::CAP_PROP_FRAME_WIDTH, requestedWidth_);
                if (requestedHeight_ > 0) capture.set(cv::CAP_PROP_FRAME_HEIGHT, requestedHeight_);
            } else {
                // Only file backends: the camera-library backends would scan the USB bus for a file name.
                capture.open(path_, cv::CAP_FFMPEG);
                if (!capture.isOpened()) capture.open(path_, cv::CAP_OPENCV_MJPEG);
            }
        } catch (const cv::Exception&) {
        }
        if (!capture.isOpened()) return Fail(path_ + " could not be opened");
        double fps = isDevice_ ? 0 : capture.get(cv::CAP_PROP_FPS);
        // Written as a negated range so that NaN, which fails every comparison, also falls back to
        // 30.
        if (!isDevice_ && !(fps > 0 && fps < 1000)) fps = 30;
        // A video at 25 pictures a second gets 40 ms for each. A device gets zero, as its own
        // blocking read sets the pace.
        const auto period = fps > 0 ? std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(1.0 / fps))
                                    : std::chrono::steady_clock::duration::zero();
        auto next = std::chrono::steady_clock::now();
        cv::Mat frame;
        while (!Stopping(next)) {
            bool ok = ReadInto(capture, frame);
            if (!ok && !isDevice_) {
                // A video loops: back to its start, or open anew where the backend cannot seek.
                capture.set(cv::CAP_PROP_POS_FRAMES, 0);
                ok = ReadInto(capture, frame);
                if (!ok) {
                    capture.release();
                    capture.open(path_, cv::CAP_FFMPEG);
                    if (!capture.isOpened()) capture.open(path_, cv::CAP_OPENCV_MJPEG);
                    ok = ReadInto(capture, frame);
                }
            }
            // A device gets one try, while a video has by now been rewound and reopened. Fail also
            // ends the thread's work, so only a new Open starts reading again.
            if (!ok)
                return Fail(path_ +
                            (isDevice_ ? " stopped delivering pictures" : " holds no readable pictures"));
            // Converted before taking the lock, so that Update never waits for the conversion.
            cv::Mat rgba = RgbaFromDecoded(frame);
            {
                std::lock_guard lock(mutex_);
                latest_ = std::move(rgba);
                ++sequence_;
            }
            changed_.notify_all();
            next += period;
            // After a slow read the schedule restarts from now. Without this, a video that fell a
            // second behind would race through its pictures to catch up.
            if (next < std::chrono::steady_clock::now()) next = std::chrono::steady_clock::now();
        }
    }

    std::string path_;
    bool isDevice_;
    int requestedWidth_;
    int requestedHeight_;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    bool done_ = false;
    std::string error_;
    cv::Mat latest_;
    std::uint64_t sequence_ = 0;
    std::uint64_t taken_ = 0;
    cv::Mat picture_;
};

}  // namespace

std::unique_ptr<CameraSource> MakeVideoSource(std::string path) {
    return std::make_unique<CaptureSource>(std::move(path), false, 0, 0);
}

std::unique_ptr<CameraSource> MakeDeviceSource(std::string path, int requestedWidth, int requestedHeight) {
    return std::make_unique<CaptureSource>(std::move(path), true, requestedWidth, requestedHeight);
}

}  // namespace engine::camera
