// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "engine/camera/CameraSource.h"
#include "engine/camera/CameraSourceSpec.h"
#include "engine/log/Log.h"

namespace engine::camera {

// Supplies camera pictures from image files, and the conversion to 8-bit RGBA that the other
// sources share. Both classes read through ReadPicture on the caller's thread. ImageSource loads
// its file in Open and announces it once, while FolderSource only lists its files in Open and
// reads each when its turn comes in Update. Open must succeed before a folder is updated, since
// Update divides by the number of files.
cv::Mat RgbaFromDecoded(const cv::Mat& decoded) {
    if (decoded.empty()) return {};
    cv::Mat eight = decoded;
    if (decoded.depth() != CV_8U) {
        // Maps the full 16-bit range onto 8 bits: 65535 / 257 is exactly 255. Other depths keep
        // their values, and convertTo clamps what does not fit.
        const double scale = decoded.depth() == CV_16U ? 1.0 / 257.0 : 1.0;
        decoded.convertTo(eight, CV_8U, scale);
    }
    cv::Mat rgba;
    switch (eight.channels()) {
        case 1:
            cv::cvtColor(eight, rgba, cv::COLOR_GRAY2RGBA);
            break;
        case 3:
            cv::cvtColor(eight, rgba, cv::COLOR_BGR2RGBA);
            break;
        case 4:
            cv::cvtColor(eight, rgba, cv::COLOR_BGRA2RGBA);
            break;
        default:
            return {};
    }
    return rgba;
}

namespace {

// Makes both ways imread can fail, an empty picture and an exception, look the same to callers: an
// empty picture.
cv::Mat ReadPicture(const std::string& path) {
    try {
        return RgbaFromDecoded(cv::imread(path, cv::IMREAD_COLOR));
    } catch (const cv::Exception&) {
        return {};
    }
}

class ImageSource : public CameraSource {
  public:
    explicit ImageSource(std::string path) : path_(std::move(path)) {}

    Result<void> Open() override {
        picture_ = ReadPicture(path_);
        fresh_ = !picture_.empty();
        if (picture_.empty()) return Fail("the picture " + path_ + " could not be read");
        return {};
    }
    void Close() override {}
    // True on the first call after a successful Open, then false, so the picture is handed over
    // once.
    bool Update(double) override { return std::exchange(fresh_, false); }
    const cv::Mat& Picture() override { return picture_; }

  private:
    std::string path_;
    cv::Mat picture_;
    bool fresh_ = false;
};

class FolderSource : public CameraSource {
  public:
    FolderSource(std::string path, double secondsPerImage)
        : path_(std::move(path)), secondsPerImage_(secondsPerImage > 0 ? secondsPerImage : 1.0) {}

    Result<void> Open() override {
        files_.clear();
        std::error_code ec;
        for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && IsImagePath(it->path().string()))
                files_.push_back(it->path().string());
        }
        if (ec) return Fail("the folder " + path_ + " could not be read");
        if (files_.empty()) return Fail("the folder " + path_ + " holds no pictures");
        // A directory is listed in no particular order. Sorting the strings compares character by
        // character, so "10.png" comes before "2.png".
        std::sort(files_.begin(), files_.end());
        shown_ = -1;
        startTime_ = -1;
        return {};
    }
    void Close() override {}

    bool Update(double time) override {
        // Time counts from the first Update, so the folder starts at its first picture however
        // long the engine has run.
        if (startTime_ < 0) startTime_ = time;
        // With three files of one second each and a start at 10, time 14.5 gives step 4 and index
        // 1. A late call skips pictures instead of working through them.
        const auto step = static_cast<std::int64_t>(std::floor((time - startTime_) / secondsPerImage_));
        const int index = static_cast<int>(step % static_cast<std::int64_t>(files_.size()));
        if (index == shown_) return false;
        // Marked as shown before reading, so a damaged file is tried and logged once per turn and
        // not on every frame.
        shown_ = index;
        cv::Mat next = ReadPicture(files_[index]);
        if (next.empty()) {
            // A damaged picture keeps the previous one on screen; the rest of the folder still plays.
            Debug::LogWarning("Camera picture could not be read: " + files_[index]);
            return false;
        }
        picture_ = std::move(next);
        return true;
    }
    const cv::Mat& Picture() override { return picture_; }

  private:
    std::string path_;
    double secondsPerImage_;
    std::vector<std::string> files_;
    int shown_ = -1;
    double startTime_ = -1;
    cv::Mat picture_;
};

}  // namespace

std::unique_ptr<CameraSource> MakeImageSource(std::string path) {
    return std::make_unique<ImageSource>(std::move(path));
}

std::unique_ptr<CameraSource> MakeFolderSource(std::string path, double secondsPerImage) {
    return std::make_unique<FolderSource>(std::move(path), secondsPerImage);
}

}  // namespace engine::camera
