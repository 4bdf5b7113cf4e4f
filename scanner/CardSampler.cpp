// SPDX-License-Identifier: MIT
#include "scanner/CardSampler.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include <opencv2/imgproc.hpp>

namespace scanner {

namespace {

// A pixel of the frame turned by rotateFlag, fetched from the frame as given; none outside.
struct TurnedFrame {
    const cv::Mat& frame;
    int rotateFlag;
    cv::Size size;

    const std::uint8_t* At(int x, int y) const {
        if (x < 0 || y < 0 || x >= size.width || y >= size.height) return nullptr;
        int col = x, row = y;
        switch (rotateFlag) {
            case cv::ROTATE_90_CLOCKWISE:
                col = y;
                row = frame.rows - 1 - x;
                break;
            case cv::ROTATE_180:
                col = frame.cols - 1 - x;
                row = frame.rows - 1 - y;
                break;
            case cv::ROTATE_90_COUNTERCLOCKWISE:
                col = frame.cols - 1 - y;
                row = x;
                break;
            default:
                break;
        }
        return frame.ptr<std::uint8_t>(row) + static_cast<std::ptrdiff_t>(col) * 4;
    }
};

void Put(cv::Mat& patch, int row, int col, const std::uint8_t* pixel) {
    auto* out = patch.ptr<std::uint8_t>(row) + static_cast<std::ptrdiff_t>(col) * 4;
    if (pixel) {
        std::copy_n(pixel, 4, out);
    } else {
        std::fill_n(out, 4, std::uint8_t{0});  // the warp's constant border
    }
}

bool IsQuarterTurn(int rotateFlag) {
    return rotateFlag == cv::ROTATE_90_CLOCKWISE || rotateFlag == cv::ROTATE_90_COUNTERCLOCKWISE;
}

// Eight rows of eight bytes, each row a word with its first byte lowest, turned so that word j holds
// column j.
void Transpose8x8(std::uint64_t w[8]) {
    constexpr std::uint64_t kBytes = 0x00FF00FF00FF00FFULL, kPairs = 0x0000FFFF0000FFFFULL,
                            kHalves = 0x00000000FFFFFFFFULL;
    for (int i = 0; i < 8; i += 2) {
        const std::uint64_t a = w[i], b = w[i + 1];
        w[i] = (a & kBytes) | ((b << 8) & ~kBytes);
        w[i + 1] = ((a >> 8) & kBytes) | (b & ~kBytes);
    }
    for (int i : {0, 1, 4, 5}) {
        const std::uint64_t a = w[i], b = w[i + 2];
        w[i] = (a & kPairs) | ((b << 16) & ~kPairs);
        w[i + 2] = ((a >> 16) & kPairs) | (b & ~kPairs);
    }
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t a = w[i], b = w[i + 4];
        w[i] = (a & kHalves) | (b << 32);
        w[i + 4] = (a >> 32) | (b & ~kHalves);
    }
}

// out(y, x) = in(x, y) for a quarter turn counter-clockwise of the bottom-up image, and
// in(rows - 1 - x, cols - 1 - y) for one clockwise; in blocks of 8x8, whole words at a time.
void TurnQuarter(const cv::Mat& in, bool clockwise, cv::Mat& out) {
    const int rows = in.rows, cols = in.cols;
    out.create(cols, rows, CV_8UC1);
    const auto put = [&](int r, int c, std::uint8_t v) {
        if (clockwise) {
            out.at<std::uint8_t>(cols - 1 - c, rows - 1 - r) = v;
        } else {
            out.at<std::uint8_t>(c, r) = v;
        }
    };
    const int blockRows = rows / 8 * 8, blockCols = cols / 8 * 8;
    std::uint64_t w[8];
    for (int r = 0; r < blockRows; r += 8) {
        for (int c = 0; c < blockCols; c += 8) {
            for (int i = 0; i < 8; ++i) std::memcpy(&w[i], in.ptr<std::uint8_t>(r + i) + c, 8);
            Transpose8x8(w);
            for (int j = 0; j < 8; ++j) {
                if (clockwise) {
                    const std::uint64_t reversed = __builtin_bswap64(w[j]);
                    std::memcpy(out.ptr<std::uint8_t>(cols - 1 - c - j) + (rows - 8 - r), &reversed, 8);
                } else {
                    std::memcpy(out.ptr<std::uint8_t>(c + j) + r, &w[j], 8);
                }
            }
        }
        for (int c = blockCols; c < cols; ++c)
            for (int i = 0; i < 8; ++i) put(r + i, c, in.at<std::uint8_t>(r + i, c));
    }
    for (int r = blockRows; r < rows; ++r)
        for (int c = 0; c < cols; ++c) put(r, c, in.at<std::uint8_t>(r, c));
}

// The bottom-up grey image turned by rotateFlag and put top row first, into out.
void TurnUpright(const cv::Mat& bottomUp, int rotateFlag, cv::Mat& out) {
    switch (rotateFlag) {
        case cv::ROTATE_90_CLOCKWISE:
            TurnQuarter(bottomUp, true, out);
            break;
        case cv::ROTATE_90_COUNTERCLOCKWISE:
            TurnQuarter(bottomUp, false, out);
            break;
        case cv::ROTATE_180:
            cv::flip(bottomUp, out, 1);
            break;
        default:
            cv::flip(bottomUp, out, 0);
            break;
    }
}

constexpr int kChunk = 8192;  // samples per remap call: the patch stays under remap's size limit

}  // namespace

cv::Size CardSampler::TurnedSize(cv::Size frame, int rotateFlag) {
    return IsQuarterTurn(rotateFlag) ? cv::Size(frame.height, frame.width) : frame;
}

void CardSampler::UprightGrey(const cv::Mat& frame, int rotateFlag, cv::Mat& grey) {
    // Grey is per pixel, so turning the grey image gives the grey of the turned frame at a quarter of the
    // bytes moved; the turn and the flip to top row first are one pass.
    thread_local cv::Mat bottomUp;
    cv::cvtColor(frame, bottomUp, cv::COLOR_RGBA2GRAY);
    TurnUpright(bottomUp, rotateFlag, grey);
}

cv::Mat CardSampler::Sample(const cv::Mat& frame, int rotateFlag,
                            const WarpPerspective::CardPlacement& placement,
                            const std::vector<PixelGrid>* grids, cv::Mat& canvas) {
    CV_Assert(frame.type() == CV_8UC4);
    const cv::Size size = placement.target.size();
    if (canvas.rows < size.height || canvas.cols < size.width || canvas.type() != CV_8UC4) {
        canvas =
            cv::Mat::zeros(std::max(size.height, canvas.rows), std::max(size.width, canvas.cols), CV_8UC4);
    }
    cv::Mat card = canvas(cv::Rect(0, 0, size.width, size.height));
    if (size.empty()) return card;

    std::vector<PixelGrid> all;
    if (!grids) {
        PixelGrid every;
        for (int v = 0; v < size.height; ++v) every.rows.push_back(v);
        for (int u = 0; u < size.width; ++u) every.cols.push_back(u);
        all.push_back(std::move(every));
        grids = &all;
    }

    const TurnedFrame turned{frame, rotateFlag, TurnedSize(frame.size(), rotateFlag)};
    // cv::warpPerspective works in blocks of up to 1024 pixels, starting each block's rows from the
    // block's first column; the same starts give the same sums.
    const int blockRows = std::min(16, size.height);
    const int blockCols = std::min(1024 / blockRows, size.width);
    const double* M = placement.map.val;

    thread_local cv::Mat patch, xy, alpha, values;
    std::vector<cv::Point> points;
    points.reserve(kChunk);
    const auto flush = [&] {
        const int n = static_cast<int>(points.size());
        if (n == 0) return;
        patch.create(2, 2 * kChunk, CV_8UC4);
        xy.create(1, kChunk, CV_16SC2);
        alpha.create(1, kChunk, CV_16UC1);
        for (int k = 0; k < n; ++k) {
            const int u = points[static_cast<std::size_t>(k)].x, v = points[static_cast<std::size_t>(k)].y;
            const int xb = u / blockCols * blockCols, x1 = u - xb;
            const double X0 = M[0] * xb + M[1] * v + M[2];
            const double Y0 = M[3] * xb + M[4] * v + M[5];
            const double W0 = M[6] * xb + M[7] * v + M[8];
            double W = W0 + M[6] * x1;
            W = W != 0 ? cv::INTER_TAB_SIZE / W : 0;
            const double fX = std::max(static_cast<double>(INT_MIN),
                                       std::min(static_cast<double>(INT_MAX), (X0 + M[0] * x1) * W));
            const double fY = std::max(static_cast<double>(INT_MIN),
                                       std::min(static_cast<double>(INT_MAX), (Y0 + M[3] * x1) * W));
            const int X = cv::saturate_cast<int>(fX), Y = cv::saturate_cast<int>(fY);
            const int sx = cv::saturate_cast<short>(X >> cv::INTER_BITS);
            const int sy = cv::saturate_cast<short>(Y >> cv::INTER_BITS);
            Put(patch, 0, 2 * k, turned.At(sx, sy));
            Put(patch, 0, 2 * k + 1, turned.At(sx + 1, sy));
            Put(patch, 1, 2 * k, turned.At(sx, sy + 1));
            Put(patch, 1, 2 * k + 1, turned.At(sx + 1, sy + 1));
            xy.at<cv::Vec2s>(0, k) = cv::Vec2s(static_cast<short>(2 * k), 0);
            alpha.at<std::uint16_t>(0, k) = static_cast<std::uint16_t>(
                (Y & (cv::INTER_TAB_SIZE - 1)) * cv::INTER_TAB_SIZE + (X & (cv::INTER_TAB_SIZE - 1)));
        }
        // Each sample's four neighbours sit side by side in the patch, so remap blends them exactly as
        // it would in the turned frame; a neighbour outside that frame is the border's zero either way.
        cv::remap(patch(cv::Rect(0, 0, 2 * n, 2)), values, xy(cv::Rect(0, 0, n, 1)),
                  alpha(cv::Rect(0, 0, n, 1)), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(0));
        for (int k = 0; k < n; ++k) {
            card.at<cv::Vec4b>(points[static_cast<std::size_t>(k)]) = values.at<cv::Vec4b>(0, k);
        }
        points.clear();
    };
    const auto add = [&](int u, int v) {
        points.emplace_back(u, v);
        if (points.size() == static_cast<std::size_t>(kChunk)) flush();
    };
    // Card rows run along the frame's rows unless the frame is turned a quarter: then along its columns.
    // Visiting in the frame's row order keeps the fetches close together.
    const bool quarterTurn = IsQuarterTurn(rotateFlag);
    for (const auto& grid : *grids) {
        if (quarterTurn) {
            for (int u : grid.cols)
                for (int v : grid.rows) add(u, v);
        } else {
            for (int v : grid.rows)
                for (int u : grid.cols) add(u, v);
        }
    }
    flush();
    return card;
}

}  // namespace scanner
