// SPDX-License-Identifier: MIT
#include "scanner/DHash.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace {

using scanner::DHash;

// 8 rows of 9 grey values each.
cv::Mat GreyRows(const std::vector<std::array<std::uint8_t, 9>>& rows) {
    // Nine values in a row give eight neighbouring pairs, which is one byte of hash for each of
    // the eight rows.
    cv::Mat grey(8, 9, CV_8UC1);
    for (int y = 0; y < 8; ++y) {
        // The row index wraps around the rows given: a single row fills all eight, and two rows
        // alternate.
        for (int x = 0; x < 9; ++x)
            grey.at<std::uint8_t>(y, x) = rows[static_cast<std::size_t>(y) % rows.size()][x];
    }
    cv::Mat rgba;
    cv::cvtColor(grey, rgba, cv::COLOR_GRAY2RGBA);
    return rgba;
}

struct DHashCase {
    const char* name;
    std::array<std::uint8_t, 9> row;
    std::uint8_t expected;
};

class DHashRowTest : public testing::TestWithParam<DHashCase> {};

TEST_P(DHashRowTest, EveryByteIsOneRowOfComparisons) {
    DHash hasher;
    const auto hash = hasher.Compute(GreyRows({GetParam().row}));
    for (const auto b : hash) EXPECT_EQ(b, GetParam().expected);
}

// Bit k is set when value k + 1 is greater than value k. In FirstPairOnly 10 < 20 sets bit 0,
// giving 0x01; in LastPairOnly the sole rise is 20 < 25 in pair 7, giving 0x80. Equal neighbours
// leave the bit clear, as Flat shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, DHashRowTest,
    testing::Values(DHashCase{"Rising", {10, 20, 30, 40, 50, 60, 70, 80, 90}, 0xFF},
                    DHashCase{"Flat", {50, 50, 50, 50, 50, 50, 50, 50, 50}, 0x00},
                    DHashCase{"FirstPairOnly", {10, 20, 20, 20, 20, 20, 20, 20, 20}, 0x01},
                    DHashCase{"LastPairOnly", {90, 80, 70, 60, 50, 40, 30, 20, 25}, 0x80}),
    [](const auto& info) { return info.param.name; });

TEST(DHashTest, ByteZeroIsTheTopRow) {
    DHash hasher;
    const auto hash = hasher.Compute(GreyRows({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}}));
    EXPECT_EQ(hash[0], 0xFF);
    EXPECT_EQ(hash[1], 0x00);
}

TEST(DHashTest, UniformGreyLargeImageHashesToZero) {
    DHash hasher;
    const cv::Mat img(300, 200, CV_8UC4, cv::Scalar(128, 128, 128, 255));
    EXPECT_EQ(hasher.Compute(img), DHash::Hash{});
}

// The first argument's length decides how much is compared. The one-byte 0xFF against 0x00 gives 8
// and the other seven bytes are ignored; the other way round the second hash runs out and Compare
// throws.
TEST(DHashTest, CompareCountsDifferingBitsOverTheFirstHash) {
    const std::vector<std::uint8_t> a{0x00, 0xFF, 0x0F, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> complement;
    for (auto b : a) complement.push_back(static_cast<std::uint8_t>(~b));
    EXPECT_EQ(DHash::Compare(a, a), 0);
    EXPECT_EQ(DHash::Compare(a, complement), 64);
    const std::vector<std::uint8_t> shortOne{0xFF};
    EXPECT_EQ(DHash::Compare(shortOne, a), 8);
    EXPECT_THROW(DHash::Compare(a, shortOne), std::out_of_range);
}

}  // namespace
