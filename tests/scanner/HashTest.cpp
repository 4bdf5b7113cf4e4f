// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "scanner/IllustrationCrop.h"
#include "scanner/ImageHasher.h"
#include "scanner/SavedHash.h"
#include "tests/support/TempFolder.h"

namespace {

// Pins down the crop window, the bit distance and the byte form that card hashes rest on. The crop
// is checked by size and by its start address inside the card, so it must be a view of the card's
// own pixels, not a copy. Hashes then go from picture to a 1 x 8 matrix, to bytes, to a file and
// back.
TEST(IllustrationCropTest, WindowOfA630By880Card) {
    const cv::Mat card(880, 630, CV_8UC4, cv::Scalar::all(0));
    const cv::Mat window = scanner::IllustrationCrop::CropOutIllustration(card);
    EXPECT_EQ(window.cols, 529);
    EXPECT_EQ(window.rows, 279);
    EXPECT_EQ(window.data, card.ptr(124, 50));
}

TEST(ImageHasherTest, PHashComparesIdenticalAtZeroAndComplementAt64) {
    cv::Mat img(64, 64, CV_8UC4, cv::Scalar(0, 0, 0, 255));
    cv::circle(img, {20, 30}, 12, cv::Scalar(255, 200, 100, 255), cv::FILLED);
    const cv::Mat hash = scanner::ImageHasher::ComputeHash(img, false);
    ASSERT_EQ(hash.rows, 1);
    ASSERT_EQ(hash.cols, 8);
    cv::Mat complement;
    // Inverting 8 bytes flips all 64 bits, which gives the largest distance two hashes can have.
    cv::bitwise_not(hash, complement);
    EXPECT_EQ(scanner::ImageHasher::CompareHash(hash, hash), 0);
    EXPECT_EQ(scanner::ImageHasher::CompareHash(hash, complement), 64);
}

TEST(ImageHasherTest, BytesRoundTripThroughAHashMatrix) {
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 250};
    auto saved = scanner::ImageHasher::BytesToSavedHash(bytes);
    EXPECT_FALSE(saved.IsManaged);
    EXPECT_EQ(scanner::ImageHasher::HashMatToBytes(saved.HashMat), bytes);
    saved.Dispose();
    EXPECT_TRUE(saved.HashMat.empty());
    // Seven bytes are refused with an exception, not padded.
    EXPECT_THROW(scanner::ImageHasher::BytesToHashMat(std::vector<std::uint8_t>(7)), std::invalid_argument);
}

TEST(SavedHashTest, SavesAndLoadsTheRawBytes) {
    engine::testing::TempFolder folder;
    const auto root = folder.path();
    std::filesystem::create_directories(root / "sub");
    const std::vector<std::uint8_t> bytes{9, 8, 7, 6, 5, 4, 3, 2};
    // The file is the eight bare bytes with no header, and Save adds the .bytes ending to the
    // name.
    scanner::ImageHasher::BytesToSavedHash(bytes).Save(root, "sub", "one");
    EXPECT_EQ(std::filesystem::file_size(root / "sub" / "one.bytes"), 8U);
    const auto loaded = scanner::SavedHash::Load(root / "sub" / "one.bytes");
    EXPECT_EQ(scanner::ImageHasher::HashMatToBytes(loaded.HashMat), bytes);
}

}  // namespace
