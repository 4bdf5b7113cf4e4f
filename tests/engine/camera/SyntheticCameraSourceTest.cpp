// SPDX-License-Identifier: MIT
#include "engine/camera/SyntheticCameraSource.h"

#include <gtest/gtest.h>

#include <set>

#include <opencv2/imgproc.hpp>

#include "engine/camera/CameraSourceSpec.h"
#include "engine/camera/WebCamTexture.h"
#include "engine/routine/Runtime.h"
#include "tests/engine/camera/CameraTestPictures.h"

namespace engine::camera {
namespace {

using testing::SamePixels;
using testing::TwoToneCard;

// Checks the generated camera: a card drawn into a scene fixed by a seed, then turned and mirrored
// the way a phone sensor might deliver it. Some tests call RenderFrame and RenderUpright directly,
// others play the source through a WebCamTexture and undo the reported turn on the read-back with
// UprightFromReadBack. CardPatch then samples colours at places on the card, found from the
// corners the source reports. The two-tone card with its corner mark makes a wrong turn or
// mirroring show up as a wrong colour.
SyntheticCameraOptions Options(std::uint64_t seed, int rotation, bool mirrored = false) {
    SyntheticCameraOptions o;
    o.seed = seed;
    o.rotation = rotation;
    o.mirrored = mirrored;
    return o;
}

// What a reader of the texture does to stand the picture up: its RGBA32 read-back (bottom row first)
// taken as a matrix, turned by minus the reported angle, then flipped so that row 0 is the top.
cv::Mat UprightFromReadBack(const std::vector<std::uint8_t>& pixels, int width, int height, int rotation) {
    // The matrix only borrows the caller's buffer, which is why the const can be cast away; the
    // clone on the next line gives the turns and flips memory of their own.
    cv::Mat m(height, width, CV_8UC4, const_cast<std::uint8_t*>(pixels.data()));
    m = m.clone();
    // Brings minus the angle into 0 to 359, since % keeps the sign in C++: a reported 90 gives
    // (-90 + 360) % 360 = 270, a counterclockwise quarter turn.
    const int r = ((-rotation) % 360 + 360) % 360;
    if (r == 90) cv::rotate(m, m, cv::ROTATE_90_CLOCKWISE);
    if (r == 180) cv::rotate(m, m, cv::ROTATE_180);
    if (r == 270) cv::rotate(m, m, cv::ROTATE_90_COUNTERCLOCKWISE);
    // The flip has to follow the turn. Done first, it would reverse the sense of the turn, and 90
    // and 270 would come out swapped.
    cv::flip(m, m, 0);
    return m;
}

// Mean colour of a small patch of the card at fractions (u, v) of its width and height.
cv::Scalar CardPatch(const cv::Mat& upright, const std::array<cv::Point2f, 4>& c, double u, double v) {
    // The corners run top left, top right, bottom right, bottom left, so the bottom edge goes from
    // c[3] to c[2]. Interpolating along both edges and then between them follows the tilt of the
    // card.
    const cv::Point2f top = c[0] + (c[1] - c[0]) * static_cast<float>(u);
    const cv::Point2f bottom = c[3] + (c[2] - c[3]) * static_cast<float>(u);
    const cv::Point2f p = top + (bottom - top) * static_cast<float>(v);
    // Averages 7 by 7 pixels around the point to even out the noise. The square must lie inside
    // the picture, or OpenCV throws.
    return cv::mean(upright(cv::Rect(static_cast<int>(p.x) - 3, static_cast<int>(p.y) - 3, 7, 7)));
}

TEST(SyntheticCameraSourceTest, SameSeedSameFramesFreshNoiseEachFrame) {
    const SyntheticCameraSource a(TwoToneCard(), Options(7, 0));
    const SyntheticCameraSource b(TwoToneCard(), Options(7, 0));
    const SyntheticCameraSource other(TwoToneCard(), Options(8, 0));
    // The frame number, not the number of calls, decides the noise, so separate sources with equal
    // options agree on frame 3.
    EXPECT_TRUE(SamePixels(a.RenderFrame(3), b.RenderFrame(3)));
    EXPECT_FALSE(SamePixels(a.RenderFrame(3), a.RenderFrame(4)));
    EXPECT_FALSE(SamePixels(a.RenderFrame(3), other.RenderFrame(3)));
    // Frames differ by noise and flicker only: the scene stays where it is.
    cv::Mat diff;
    cv::absdiff(a.RenderFrame(3), a.RenderFrame(4), diff);
    // Looks at the first channel only: a mean change below 20 out of 255 leaves room for noise but
    // not for a scene that moves.
    EXPECT_LT(cv::mean(diff)[0], 20.0);
}

TEST(SyntheticCameraSourceTest, RotationFromTheSeedIsAQuarterTurn) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        // A rotation of -1 leaves the choice to the seed; 24 seeds have to bring up all four
        // quarter turns.
        const SyntheticCameraSource s(TwoToneCard(), Options(seed, -1));
        seen.insert(s.videoRotationAngle());
        // The delivered picture keeps its size whatever the turn; only the upright scene swaps
        // width and height.
        EXPECT_EQ(s.RenderFrame(0).cols, 640);
        EXPECT_EQ(s.RenderFrame(0).rows, 480);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 90, 180, 270}));
}

TEST(SyntheticCameraSourceTest, CardIsInViewWithinTheTiltBounds) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const SyntheticCameraSource s(TwoToneCard(), Options(seed, 0));
        const auto& c = s.cardCorners();
        for (const auto& p : c) {
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            // Corners are given in the upright scene, so they are held against the upright size
            // and not the delivered one.
            EXPECT_LT(p.x, s.uprightWidth());
            EXPECT_LT(p.y, s.uprightHeight());
        }
        // Upright: the top edge is above the bottom edge and the card is not tiny.
        EXPECT_LT(c[0].y + c[1].y, c[2].y + c[3].y) << seed;
        // A tenth of the view is 30720 pixels.
        EXPECT_GT(cv::contourArea(std::vector<cv::Point2f>(c.begin(), c.end())), 0.1 * 640 * 480) << seed;
    }
}

TEST(SyntheticCameraSourceTest, PictureIsTurnedAndMirroredAsReported) {
    struct Case {
        int rotation;
        bool mirrored;
        int width, height;
    };
    const Case cases[] = {{0, false, 640, 480},   {90, false, 640, 480}, {180, false, 640, 480},
                          {270, false, 640, 480}, {0, true, 640, 480},   {90, true, 640, 480},
                          {180, true, 640, 480},  {270, true, 640, 480}};
    Runtime runtime;
    for (const auto& c : cases) {
        auto source =
            std::make_unique<SyntheticCameraSource>(TwoToneCard(), Options(5, c.rotation, c.mirrored));
        // The texture takes over the source, so this plain pointer is good only while the texture
        // of this round lives.
        const SyntheticCameraSource* view = source.get();
        WebCamTexture texture(std::move(source));
        texture.Play();
        runtime.Step();
        ASSERT_TRUE(texture.didUpdateThisFrame());
        ASSERT_EQ(texture.videoRotationAngle(), c.rotation);
        ASSERT_EQ(texture.videoVerticallyMirrored(), c.mirrored);
        ASSERT_EQ(texture.width(), c.width);
        ASSERT_EQ(texture.height(), c.height);

        cv::Mat upright =
            UprightFromReadBack(texture.GetPixels32(), texture.width(), texture.height(), c.rotation);
        // Mirroring is undone last, left to right on the upright picture, because the reported
        // turn has to be taken back first.
        if (c.mirrored) cv::flip(upright, upright, 1);
        ASSERT_EQ(upright.cols, view->uprightWidth());
        ASSERT_EQ(upright.rows, view->uprightHeight());
        const auto& corners = view->cardCorners();
        // On the 176-pixel-high card the red half ends at row 88: 0.3 falls near row 53 in the
        // red, 0.7 near row 123 in the blue.
        const cv::Scalar top = CardPatch(upright, corners, 0.5, 0.3);
        const cv::Scalar bottom = CardPatch(upright, corners, 0.5, 0.7);
        // The mark covers columns 8 to 32 and rows 8 to 29 of the 126 by 176 card, so (0.16, 0.1),
        // about (20, 18), falls near its middle.
        const cv::Scalar mark = CardPatch(upright, corners, 0.16, 0.1);
        EXPECT_GT(top[0], top[2] + 60) << "red above, rotation " << c.rotation << " mirrored " << c.mirrored;
        EXPECT_GT(bottom[2], bottom[0] + 60) << "blue below, rotation " << c.rotation;
        EXPECT_GT(mark[1], mark[0] + 60) << "green mark top left, rotation " << c.rotation;
        texture.Stop();
    }
}

TEST(SyntheticCameraSourceTest, UndoingTheReportedTurnGivesTheUprightScene) {
    for (int rotation : {0, 90, 180, 270}) {
        for (bool mirrored : {false, true}) {
            const SyntheticCameraSource s(TwoToneCard(), Options(11, rotation, mirrored));
            const cv::Mat delivered = s.RenderFrame(2);
            cv::Mat flipped;
            cv::flip(delivered, flipped, 0);  // bottom row first, as read back
            // Copying from datastart to dataend works because cv::flip allocated a fresh matrix
            // without gaps between its rows.
            std::vector<std::uint8_t> readBack(flipped.datastart, flipped.dataend);
            cv::Mat upright = UprightFromReadBack(readBack, delivered.cols, delivered.rows, rotation);
            if (mirrored) cv::flip(upright, upright, 1);
            // Quarter turns and flips only move pixels, so the match can be exact, noise included.
            EXPECT_TRUE(SamePixels(upright, s.RenderUpright(2))) << rotation << " " << mirrored;
        }
    }
}

TEST(SyntheticCameraSourceTest, NewPictureAtTheCameraFrameRate) {
    Runtime runtime;
    SyntheticCameraOptions o = Options(3, 0);
    o.framesPerSecond = 10;
    WebCamTexture texture(std::make_unique<SyntheticCameraSource>(TwoToneCard(), o));
    texture.Play();
    int updates = 0;
    std::vector<std::uint8_t> last;
    int changes = 0;
    for (int i = 0; i < 60; ++i) {  // one second at 60 frames a second
        runtime.Step();
        if (!texture.didUpdateThisFrame()) continue;
        ++updates;
        auto now = texture.GetPixels32();
        // The empty start value makes the first picture count as a change; after that each update
        // must differ from the one before.
        if (now != last) ++changes;
        last = std::move(now);
    }
    // One second at 10 pictures a second gives 10, or 11 when both ends of the span bring one.
    EXPECT_GE(updates, 10);
    EXPECT_LE(updates, 11);
    EXPECT_EQ(changes, updates);
}

TEST(SyntheticCameraSourceTest, CardFreeScenesWithDecoys) {
    SyntheticCameraOptions plain = Options(4, 0);
    plain.withCard = false;
    SyntheticCameraOptions boxes = plain;
    boxes.decoys = 3;
    // An empty card picture is accepted here because withCard is off; BadOptionsRefuseToStart has
    // it refused when a card is wanted.
    SyntheticCameraSource empty(cv::Mat(), plain);
    SyntheticCameraSource decoys(cv::Mat(), boxes);
    const SyntheticCameraSource again(cv::Mat(), boxes);
    EXPECT_EQ(empty.Open().error(), "");
    EXPECT_EQ(decoys.Open().error(), "");
    EXPECT_EQ(empty.cardCorners()[2], cv::Point2f(0, 0));
    EXPECT_TRUE(SamePixels(decoys.RenderFrame(1), again.RenderFrame(1)));
    cv::Mat diff;
    // Seed and frame number are the same on both sides, so the difference comes from the boxes.
    cv::absdiff(empty.RenderFrame(1), decoys.RenderFrame(1), diff);
    EXPECT_GT(cv::mean(diff)[0], 5.0);  // the boxes cover part of the view

    // Decoys leave the card where the seed put it.
    SyntheticCameraOptions withBoxes = Options(4, 0);
    withBoxes.decoys = 3;
    const SyntheticCameraSource card(TwoToneCard(), Options(4, 0));
    const SyntheticCameraSource cardAndBoxes(TwoToneCard(), withBoxes);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(card.cardCorners()[i], cardAndBoxes.cardCorners()[i]);
}

TEST(SyntheticCameraSourceTest, BadOptionsRefuseToStart) {
    struct Case {
        cv::Mat card;
        SyntheticCameraOptions options;
        std::string error;
    };
    SyntheticCameraOptions small;
    small.width = 8;
    // 360 is refused and not wrapped round to 0, so callers have to pass a normalised angle.
    const Case cases[] = {
        {TwoToneCard(), Options(1, 45), "the rotation 45 is not 0, 90, 180 or 270"},
        {TwoToneCard(), Options(1, 360), "the rotation 360 is not 0, 90, 180 or 270"},
        {cv::Mat(), Options(1, 0), "the card picture is empty"},
        {TwoToneCard(), small, "the picture size is too small"},
    };
    for (const auto& c : cases) {
        SyntheticCameraSource s(c.card, c.options);
        const auto opened = s.Open();
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.error(), c.error);
    }
}

TEST(SyntheticCameraSourceTest, ChosenSyntheticSourceOpensThroughTheDeviceList) {
    Runtime runtime;
    ASSERT_EQ(UseCameraSource("synthetic:sv1-001", [](const std::string&) { return TwoToneCard(); }).error(),
              "");
    // The texture asks for 1280 by 720 but takes the size of the source, 640 by 480, as checked
    // below.
    WebCamTexture texture(WebCamTexture::devices().at(0).name, 1280, 720);
    texture.Play();
    runtime.Step();
    EXPECT_TRUE(texture.isPlaying());
    EXPECT_EQ(texture.width(), 640);
    EXPECT_EQ(texture.height(), 480);
    // There is no fixture to do this here, and a choice left in place would show up in later
    // tests.
    ResetCameraSource();
}

}  // namespace
}  // namespace engine::camera
