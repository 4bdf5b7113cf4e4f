// SPDX-License-Identifier: MIT
#include "engine/packages/Asset.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace engine::packages {

TextAsset::TextAsset(std::string n, std::string bytes) : bytes_(std::move(bytes)) {
    name = std::move(n);
}

Texture2D::Texture2D(std::string n, std::string encoded) : encoded_(std::move(encoded)) {
    name = std::move(n);
}

void Texture2D::Decode() const {
    if (decoded_) return;
    decoded_ = true;
    if (encoded_.empty()) {
        error_ = "Texture " + name + " has no image data";
        return;
    }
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
    if (image.depth() != CV_8U) image.convertTo(image, CV_8U, image.depth() == CV_16U ? 1.0 / 257 : 1.0);
    cv::Mat rgba;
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
        const std::uint8_t* row = rgba_.data() + static_cast<std::size_t>(height_ - 1 - y) * width_ * 4;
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

void Texture2D::Release() {
    std::lock_guard lock(mutex_);
    rgba_.clear();
    rgba_.shrink_to_fit();
    width_ = height_ = 0;
    decoded_ = false;
}

Sprite::Sprite(std::string n, std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {
    name = std::move(n);
}

AudioClip::AudioClip(std::string n, std::string data) : data_(std::move(data)) {
    name = std::move(n);
}

}  // namespace engine::packages
