// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace engine::camera::testing {

// A card-shaped RGBA picture: red top half, blue bottom half, a white frame, a green mark top left.
inline cv::Mat TwoToneCard(int width = 126, int height = 176) {
    cv::Mat card(height, width, CV_8UC4, cv::Scalar(30, 40, 220, 255));
    card(cv::Rect(0, 0, width, height / 2)).setTo(cv::Scalar(220, 30, 30, 255));
    cv::rectangle(card, cv::Rect(0, 0, width, height), cv::Scalar(250, 250, 250, 255), 6);
    card(cv::Rect(8, 8, width / 5, height / 8)).setTo(cv::Scalar(20, 230, 20, 255));
    return card;
}

// Writes an RGBA picture as a PNG file.
inline void WriteRgba(const std::filesystem::path& path, const cv::Mat& rgba) {
    std::filesystem::create_directories(path.parent_path());
    cv::Mat bgra;
    cv::cvtColor(rgba, bgra, cv::COLOR_RGBA2BGRA);
    cv::imwrite(path.string(), bgra);
}

// A picture filled with one colour (RGB), opaque.
inline cv::Mat Solid(int width, int height, cv::Scalar rgb) {
    return cv::Mat(height, width, CV_8UC4, cv::Scalar(rgb[0], rgb[1], rgb[2], 255));
}

inline bool SamePixels(const cv::Mat& a, const cv::Mat& b) {
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

}  // namespace engine::camera::testing
