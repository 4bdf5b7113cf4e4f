// SPDX-License-Identifier: MIT
#include "engine/packages/Asset.h"

#include <algorithm>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace engine::packages {

// Holds asset contents in memory and turns encoded pictures into editable RGBA pixels on demand. A
// texture built from encoded bytes stays undecoded until a reader or editor takes the mutex and
// calls Decode, which fills the size and pixel buffer or records an error. Pixel edits then work
// on that buffer, mark the texture as changed in code and publish a new version number. Release
// drops the buffer of an unedited texture, and the next access decodes it again from the kept
// bytes.
TextAsset::TextAsset(std::string n, std::string bytes) : bytes_(std::move(bytes)) {
    name = std::move(n);
}

Texture2D::Texture2D(std::string n, std::string encoded) : encoded_(std::move(encoded)) {
    name = std::move(n);
}

// Callers hold mutex_, which is not recursive, so this must not lock it again. Const readers can
// call it because the fields it fills are mutable.
void Texture2D::Decode() const {
    if (decoded_) return;
    // Set before the work, so a failed picture is not decoded again on each access; its size stays
    // 0 and error_ stays readable.
    decoded_ = true;
    if (encoded_.empty()) {
        error_ = "Texture " + name + " has no image data";
        return;
    }
    // Wraps the encoded bytes without copying; imdecode only reads them, which makes the
    // const_cast acceptable.
    cv::Mat raw(1, static_cast<int>(encoded_.size()), CV_8UC1, const_cast<char*>(encoded_.data()));
    cv::Mat image;
    try {
        image = cv::imdecode(raw, cv::IMREAD_UNCHANGED);
    } catch (const cv::Exception& e) {
        error_ = "Texture " + name + " cannot be decoded: " + e.what();
        return;
    }
    if (image.empty()) {
        error_ = "Texture " + name + " is not a PNG or JPEG picture";
        return;
    }
    // 16-bit samples are divided by 257 to span the 8-bit range exactly: 65535 becomes 255 and
    // 32896 becomes 128.
    if (image.depth() != CV_8U) image.convertTo(image, CV_8U, image.depth() == CV_16U ? 1.0 / 257 : 1.0);
    cv::Mat rgba;
    // OpenCV decodes colour as BGR, so red and blue are swapped here; pictures without alpha
    // become opaque.
    switch (image.channels()) {
        case 1:
            cv::cvtColor(image, rgba, cv::COLOR_GRAY2RGBA);
            break;
        case 3:
            cv::cvtColor(image, rgba, cv::COLOR_BGR2RGBA);
            break;
        case 4:
            cv::cvtColor(image, rgba, cv::COLOR_BGRA2RGBA);
            break;
        default:
            error_ = "Texture " + name + " has an unsupported channel count";
            return;
    }
    width_ = rgba.cols;
    height_ = rgba.rows;
    rgba_.assign(rgba.datastart, rgba.dataend);
}

std::uint64_t Texture2D::NextPixelsVersion() {
    // One counter for all textures, so that no two textures and no two states of one share a version.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, since the atomic increment alone makes each value distinct.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Texture2D::PixelsChanged() {
    // Runs after the pixels are written. The release store pairs with the acquire load in
    // pixelsVersion(), which reads without the mutex.
    pixelsVersion_.store(NextPixelsVersion(), std::memory_order_release);
}

// Pixels are kept top row first; (x, y) counts y from the bottom row, as callers do.
std::uint8_t* Texture2D::PixelBytes(int x, int y) const {
    // Needs decoded pixels and y within the picture. In a picture 2 wide and 3 high, (1, 0) gives
    // ((3 - 1 - 0) * 2 + 1) * 4 = byte 20, in the last stored row.
    return rgba_.data() + (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
}

int Texture2D::width() const {
    std::lock_guard lock(mutex_);
    Decode();
    return width_;
}

int Texture2D::height() const {
    std::lock_guard lock(mutex_);
    Decode();
    return height_;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::lock_guard lock(mutex_);
    Decode();
    std::vector<Color32> out(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = PixelBytes(0, y);
        for (int x = 0; x < width_; ++x) {
            out[static_cast<std::size_t>(y) * width_ + x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2],
                                                             row[4 * x + 3]};
        }
    }
    return out;
}

std::vector<std::uint8_t> Texture2D::rgbaTopDown() const {
    std::lock_guard lock(mutex_);
    Decode();
    return rgba_;
}

std::string Texture2D::decodeError() const {
    std::lock_guard lock(mutex_);
    Decode();
    return error_;
}

// Starts as decoded, so Decode leaves the buffer alone, and as made in code, so Release keeps it.
// Negative sizes become 0.
Texture2D::Texture2D(std::string n, int width, int height, Format format)
    : format_(format), madeInCode_(true), decoded_(true) {
    name = std::move(n);
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    if (format_ == Format::RGB24)
        for (std::size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 255;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    std::lock_guard lock(mutex_);
    Decode();
    // Must precede the clamps: with a size of 0 the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (width_ == 0 || height_ == 0) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = PixelBytes(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    std::lock_guard lock(mutex_);
    Decode();
    // Also covers a failed decode, where a size of 0 puts every coordinate outside.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = PixelBytes(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = format_ == Format::RGB24 ? 255 : c.a;
    madeInCode_ = true;
    PixelsChanged();
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    std::lock_guard lock(mutex_);
    Decode();
    if (pixels.size() != static_cast<std::size_t>(width_) * height_) return false;
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = PixelBytes(0, y);
        for (int x = 0; x < width_; ++x) {
            const Color32& c = pixels[static_cast<std::size_t>(y) * width_ + x];
            row[4 * x] = c.r;
            row[4 * x + 1] = c.g;
            row[4 * x + 2] = c.b;
            row[4 * x + 3] = format_ == Format::RGB24 ? 255 : c.a;
        }
    }
    madeInCode_ = true;
    PixelsChanged();
    return true;
}

bool Texture2D::Resize(int width, int height) {
    std::lock_guard lock(mutex_);
    Decode();
    if (width <= 0 || height <= 0 || width_ == 0 || height_ == 0) return false;
    cv::Mat from(height_, width_, CV_8UC4, rgba_.data());
    cv::Mat to;
    // Area averaging needs both sides to shrink; 100x100 to 50x200 uses bilinear.
    const bool shrinking = width < width_ && height < height_;
    cv::resize(from, to, cv::Size(width, height), 0, 0, shrinking ? cv::INTER_AREA : cv::INTER_LINEAR);
    // The source matrix points into rgba_, so the buffer is replaced only once the scaled result
    // is complete.
    rgba_.assign(to.data, to.data + to.total() * 4);
    width_ = width;
    height_ = height;
    madeInCode_ = true;
    PixelsChanged();
    return true;
}

std::string Texture2D::EncodeToPNG() const {
    std::lock_guard lock(mutex_);
    Decode();
    if (width_ == 0 || height_ == 0) return {};
    cv::Mat rgba(height_, width_, CV_8UC4, const_cast<std::uint8_t*>(rgba_.data()));
    cv::Mat bgr;
    // imencode expects BGR order; RGB24 also drops its alpha channel here.
    cv::cvtColor(rgba, bgr, format_ == Format::RGB24 ? cv::COLOR_RGBA2BGR : cv::COLOR_RGBA2BGRA);
    std::vector<std::uint8_t> png;
    if (!cv::imencode(".png", bgr, png)) return {};
    return std::string(png.begin(), png.end());
}

void Texture2D::Release() {
    std::lock_guard lock(mutex_);
    // Edited pixels cannot be rebuilt from encoded_, so they are kept.
    if (madeInCode_) return;
    rgba_.clear();
    rgba_.shrink_to_fit();
    width_ = height_ = 0;
    decoded_ = false;
    PixelsChanged();
}

// Shares ownership of the texture, so edits made through another holder show in the sprite too.
Sprite::Sprite(std::string n, std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {
    name = std::move(n);
}

AudioClip::AudioClip(std::string n, std::string data) : data_(std::move(data)) {
    name = std::move(n);
}

}  // namespace engine::packages
