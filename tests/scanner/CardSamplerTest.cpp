// SPDX-License-Identifier: MIT
#include "scanner/CardSampler.h"

#include <gtest/gtest.h>

#include <random>

#include <opencv2/imgproc.hpp>

#include "engine/camera/SyntheticCameraSource.h"
#include "engine/log/LogCapture.h"
#include "scanner/ClassifyCard.h"
#include "scanner/HashMatcher.h"
#include "tools/contenthash/ContentHash.h"
#include "tools/contenthash/SyntheticScene.h"

namespace {

using scanner::CardSampler;
using scanner::HashMatcher;
using scanner::WarpPerspective;

// Checks that a card sampled straight from an unturned camera frame has the same pixels, hashes
// and ranking as one cut from a frame that was turned first. Turned and WarpPerspective build the
// reference, CardSampler gets the raw frame with the turn's flag, and Differing compares the two.
// The flag -1 means no turn, and the tests run through all four flags. The canvas is shared
// between calls, so each card is sampled over whatever an earlier call left there.
const int kFlags[] = {-1, cv::ROTATE_90_CLOCKWISE, cv::ROTATE_180, cv::ROTATE_90_COUNTERCLOCKWISE};

// The clone makes flag -1 return pixels of their own and keeps a half turn from writing into the
// input. A quarter turn swaps the sides, so a frame 97 wide and 61 high comes back 61 wide and 97
// high.
cv::Mat Turned(const cv::Mat& frame, int flag) {
    cv::Mat turned = frame.clone();
    if (flag >= 0) cv::rotate(frame, turned, flag);
    return turned;
}

// Counts differing channel values, not pixels: reshape(1) spreads the four channels out because
// countNonZero takes single-channel data, so one pixel with three wrong channels counts as 3. A
// size or type mismatch gives -1, which fails a comparison with 0 instead of letting absdiff
// throw.
int Differing(const cv::Mat& a, const cv::Mat& b) {
    if (a.size() != b.size() || a.type() != b.type()) return -1;
    cv::Mat diff;
    cv::absdiff(a, b, diff);
    return cv::countNonZero(diff.reshape(1));
}

// Every pixel against cv::warpPerspective of the turned frame, for maps that reach past the frame's edges
// (the border), cards narrower and lower than the warp's blocks, and each turn.
TEST(CardSamplerTest, EveryPixelIsTheWarpOfTheTurnedFrame) {
    std::mt19937 rng(11);
    cv::Mat frame(61, 97, CV_8UC4);
    // The upper bound of randu is exclusive, so 256 is needed for bytes to reach 255.
    cv::randu(frame, cv::Scalar::all(0), cv::Scalar::all(256));
    // The tilt is small enough to keep the perspective divisor positive. For the point (46, 199),
    // the far corner of the 47x200 card, the matrix's last row gives at least 1 - 0.004 * (46 +
    // 199) = 0.02.
    std::uniform_real_distribution<double> jitter(-0.3, 0.3), offset(-20, 90), tilt(-0.004, 0.004);
    // Width by height: one below, on and one above 64x16, then 130x40, which leaves a remainder of
    // 2 columns and 8 rows after two whole blocks each way.
    const cv::Size sizes[] = {{5, 3}, {63, 15}, {64, 16}, {65, 17}, {130, 40}, {47, 200}};
    cv::Mat canvas;
    for (int flag : kFlags) {
        const cv::Mat turned = Turned(frame, flag);
        for (const auto& size : sizes) {
            for (int trial = 0; trial < 4; ++trial) {
                WarpPerspective::CardPlacement placement{
                    cv::Rect(0, 0, size.width, size.height),
                    cv::Matx33d(0.5 + jitter(rng), jitter(rng), offset(rng), jitter(rng), 0.5 + jitter(rng),
                                offset(rng), tilt(rng), tilt(rng), 1)};
                cv::Mat expected;
                WarpPerspective::WarpCard(turned, placement, expected);
                // The same placement goes to both sides, but the sampler gets the unturned frame,
                // so it has to account for the turn itself. Null instead of grids asks for every
                // pixel of the card.
                const cv::Mat card = CardSampler::Sample(frame, flag, placement, nullptr, canvas);
                EXPECT_EQ(Differing(card, expected), 0)
                    << "flag " << flag << " size " << size << " trial " << trial;
            }
        }
    }
}

// The grey of the turned frame, top row first, for sizes on and off the turn's 8x8 blocks.
TEST(CardSamplerTest, UprightGreyIsTheGreyOfTheTurnedFrame) {
    // 97x61 leaves 1 column and 5 rows beyond whole 8x8 blocks, 13x7 and 5x3 are lower than one
    // block, and 1280x720 divides evenly into 160 by 90 blocks.
    const cv::Size sizes[] = {{97, 61}, {64, 16}, {8, 8}, {13, 7}, {5, 3}, {1, 1}, {1280, 720}};
    cv::Mat grey;
    for (const auto& size : sizes) {
        cv::Mat frame(size, CV_8UC4);
        cv::randu(frame, cv::Scalar::all(0), cv::Scalar::all(256));
        for (int flag : kFlags) {
            cv::Mat expected;
            // The row flip has to follow the turn. Flipping first would make a clockwise quarter
            // turn come out as a counterclockwise one.
            cv::flip(Turned(frame, flag), expected, 0);
            cv::cvtColor(expected, expected, cv::COLOR_RGBA2GRAY);
            CardSampler::UprightGrey(frame, flag, grey);
            EXPECT_EQ(Differing(grey, expected), 0) << "size " << size << " flag " << flag;
        }
    }
}

// Frames of a held card as the camera delivers them, through the way the worker used to go (turn the
// frame, warp the whole card, hash it) and through the sampler: the same outline, the same card, the same
// hashes from only the pixels the hashes read, the same ranking.
TEST(CardSamplerTest, CameraFramesGiveTheSameCardHashesAndRanking) {
    engine::LogCapture log;
    std::vector<contenthash::LabelledImage> images;
    for (int i = 0; i < 6; ++i) {
        images.push_back({"cs_" + std::to_string(i + 1) + "_en",
                          contenthash::DrawSampleCard(700U + static_cast<std::uint32_t>(i))});
    }
    HashMatcher matcher;
    matcher.LoadHashTable(contenthash::BuildHashTable(images));
    int sparse = 0, found = 0;
    cv::Mat canvas;
    // Two sizes, four rotations and three seeds make 24 views, 12 for each camera size; the
    // minimum counts at the end are measured against these.
    for (const cv::Size camera : {cv::Size(640, 480), cv::Size(1280, 720)}) {
        for (int rotation : {0, 90, 180, 270}) {
            for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                engine::camera::SyntheticCameraOptions options;
                options.width = camera.width;
                options.height = camera.height;
                options.rotation = rotation;
                // Adding the rotation gives each view of one camera size its own scene seed: 1 to
                // 3, 91 to 93, 181 to 183 and 271 to 273.
                options.seed = seed + static_cast<std::uint64_t>(rotation);
                options.mirrored = seed == 2;
                engine::camera::SyntheticCameraSource source(images[seed % images.size()].rgba, options);
                ASSERT_TRUE(source.Open().ok());
                cv::Mat frame;
                cv::flip(source.RenderFrame(static_cast<std::int64_t>(seed)), frame, 0);
                const std::string name = std::to_string(camera.width) + " rotation " +
                                         std::to_string(rotation) + " seed " + std::to_string(seed);
                // The rotation is negated here just as it is for ClassifyFrame below, so the
                // reference and the classifier undo the same turn.
                const int flag = rotation == 0 ? -1 : scanner::GetFlagForRotation(-rotation);

                cv::Mat wholeCard;
                std::vector<std::vector<cv::Point>> wholePolygon, polygon;
                const bool wholeFound = WarpPerspective::GetPerspectiveCorrectedCroppedCard(
                    Turned(frame, flag), wholeCard, wholePolygon);
                cv::Mat edges;
                CardSampler::UprightGrey(frame, flag, edges);
                WarpPerspective::CloseEdges(edges);
                // The edges are already upright, so the placement needs the turned size: a 640x480
                // frame with a quarter turn is 480x640 here.
                const auto placement =
                    WarpPerspective::PlaceCard(edges, CardSampler::TurnedSize(frame.size(), flag), polygon);
                // Stops the test on a mismatch, because the placement is dereferenced below on the
                // strength of wholeFound alone.
                ASSERT_EQ(placement.has_value(), wholeFound) << name;
                EXPECT_EQ(polygon, wholePolygon) << name;
                const auto ranked = scanner::ClassifyFrame(frame, -rotation, matcher, false);
                ASSERT_EQ(ranked.has_value(), wholeFound) << name;
                if (!wholeFound) continue;
                ++found;

                // This call leaves the complete card in the canvas. Without the noise written over
                // it further down, a pixel that the sparse call forgot to sample would still hold
                // the right value.
                EXPECT_EQ(Differing(CardSampler::Sample(frame, flag, *placement, nullptr, canvas), wholeCard),
                          0)
                    << name;
                const auto grids = HashMatcher::PixelsHashed(placement->target.size());
                if (!grids) continue;
                ++sparse;
                // Pixels the hashes do not read hold noise: they must not matter.
                cv::randu(canvas, cv::Scalar::all(0), cv::Scalar::all(256));
                const auto expected = HashMatcher::ComputeCardHashes(wholeCard);
                const auto actual = HashMatcher::ComputeCardHashes(
                    CardSampler::Sample(frame, flag, *placement, &*grids, canvas));
                EXPECT_EQ(Differing(actual.fullCard, expected.fullCard), 0) << name;
                EXPECT_EQ(Differing(actual.illustration, expected.illustration), 0) << name;
                EXPECT_EQ(actual.illustrationD, expected.illustrationD) << name;
                EXPECT_EQ(*ranked, matcher.FindBestMatch(expected)) << name;
            }
        }
    }
    // Views without a card or without grids are skipped above, so these minimums keep the test
    // from passing with next to nothing compared.
    EXPECT_GE(found, 20);
    EXPECT_GE(sparse, 12) << "the larger frames' cards are hashed from their sampled pixels";
}

TEST(CardSamplerTest, SmallCardsAreHashedFromEveryPixel) {
    EXPECT_FALSE(HashMatcher::PixelsHashed({64, 400}).has_value());
    EXPECT_FALSE(HashMatcher::PixelsHashed({300, 200}).has_value()) << "its illustration is 63 rows";
    const auto grids = HashMatcher::PixelsHashed({621, 867});
    ASSERT_TRUE(grids.has_value());
    std::size_t pixels = 0;
    // A grid is each of its rows crossed with each of its columns. A pixel shared by two grids
    // counts twice, so the sum cannot understate the work; the limit is 538407 / 20 = 26920
    // pixels, about 5% of the card.
    for (const auto& g : *grids) pixels += g.rows.size() * g.cols.size();
    EXPECT_LT(pixels, 621U * 867U / 20U);
}

}  // namespace
