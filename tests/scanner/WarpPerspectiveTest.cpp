// SPDX-License-Identifier: MIT
#include "scanner/WarpPerspective.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "tools/contenthash/SyntheticScene.h"

using scanner::WarpPerspective;

namespace {

// Checks the path from a camera frame to a straightened card crop. The small tests pin the
// geometry steps with fixed numbers: corner order, card height, rectangle corners and bounds.
// StraighteningTest then draws a tilted card with FrameWithCard, runs the full call and compares
// its crop with the one WholeFrameCard makes by warping the entire frame. The last tests take
// frames that must be refused and check what the outputs hold then. In the table below, expected
// is read just for rows whose found is true.
struct OrderCase {
    const char* name;
    std::vector<cv::Point> polygon;
    bool found;
    std::vector<cv::Point2f> expected;  // top-left, bottom-left, bottom-right, top-right
};

class OrderPointsTest : public testing::TestWithParam<OrderCase> {};

TEST_P(OrderPointsTest, OrdersCornersOrRefuses) {
    const auto& c = GetParam();
    const auto result = WarpPerspective::OrderPoints(c.polygon);
    // This has to end the test on a mismatch, because dereferencing an empty optional below would
    // be undefined.
    ASSERT_EQ(result.has_value(), c.found);
    if (c.found) {
        EXPECT_EQ(*result, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderPointsTest,
    testing::Values(
        OrderCase{
            "Axis", {{10, 10}, {10, 50}, {40, 50}, {40, 10}}, true, {{10, 10}, {10, 50}, {40, 50}, {40, 10}}},
        OrderCase{"Rotated",
                  {{40, 12}, {8, 10}, {12, 52}, {44, 50}},
                  true,
                  {{8, 10}, {12, 52}, {44, 50}, {40, 12}}},
        // Two corners on one column with the other two strictly to one side still split two and two.
        OrderCase{"SharedLeftX",
                  {{10, 50}, {30, 5}, {10, 10}, {40, 60}},
                  true,
                  {{10, 10}, {10, 50}, {40, 60}, {30, 5}}},
        // On equal rows the second of the pair in polygon order is the top one.
        OrderCase{"EqualRowsLeft",
                  {{10, 20}, {12, 20}, {50, 60}, {50, 5}},
                  true,
                  {{12, 20}, {10, 20}, {50, 60}, {50, 5}}},
        OrderCase{"ThreeOnOneColumn", {{10, 10}, {10, 30}, {10, 50}, {40, 30}}, false, {}}),
    [](const auto& info) { return info.param.name; });

TEST(WarpPerspectiveTest, AspectRatioMakesCardHeightFromWidth) {
    // The given height of 10 plays no part: 100 * 88/63 is 139.68, cut down to 139, while x, y and
    // width are kept.
    EXPECT_EQ(WarpPerspective::CorrectAspectRatio({3, 4, 100, 10}), cv::Rect(3, 4, 100, 139));
    EXPECT_EQ(WarpPerspective::CorrectAspectRatio({0, 0, 630, 1}).height, 880);
}

TEST(WarpPerspectiveTest, RectCornersRunTopLeftBottomLeftBottomRightTopRight) {
    // The far corners are origin plus size, 1 + 10 = 11 and 2 + 20 = 22, so they lie one past the
    // last pixel of the rectangle.
    const auto corners = WarpPerspective::RectToVectorOfVectorOfPointF({1, 2, 10, 20});
    ASSERT_EQ(corners.size(), 1U);
    EXPECT_EQ(corners[0], (WarpPerspective::PointFList{{1, 2}, {1, 22}, {11, 22}, {11, 2}}));
}

TEST(WarpPerspectiveTest, PointsOnTheFarEdgeAreOutOfBounds) {
    // Mat takes rows before columns, so this image is 10 wide and 20 high, and (9, 19) is its last
    // pixel.
    const cv::Mat image(20, 10, CV_8UC4);
    EXPECT_TRUE(WarpPerspective::AllPointsInBounds({{{0, 0}, {9, 19}}}, image));
    EXPECT_FALSE(WarpPerspective::AllPointsInBounds({{{0, 0}, {10, 5}}}, image));
    EXPECT_FALSE(WarpPerspective::AllPointsInBounds({{{0, 20}}}, image));
    EXPECT_FALSE(WarpPerspective::AllPointsInBounds({{{-1, 0}}}, image));
}

cv::Mat FrameWithCard(const std::array<cv::Point2f, 4>& corners, cv::Size size = {640, 480}) {
    contenthash::SceneOptions options;
    options.frameSize = size;
    options.corners = corners;
    options.textured = false;
    return contenthash::CameraFrame(contenthash::RenderUprightScene(contenthash::DrawSampleCard(3), options),
                                    0);
}

// The whole frame flipped and warped, then cut: what the card must equal.
cv::Mat WholeFrameCard(cv::Mat frame) {
    cv::Mat edges;
    WarpPerspective::ProcessOriginalImage(frame, edges);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(edges, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    std::size_t largest = 0;
    int best = 0;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        // Contours are ranked by the area of their bounding box, and the strict comparison keeps
        // the first of equals. The index expression below also stores the winner in largest.
        if (cv::boundingRect(contours[i]).area() > best)
            best = cv::boundingRect(contours[largest = i]).area();
    }
    std::vector<cv::Point> polygon;
    // The tolerance is a tenth of the outline's length, so an outline of 300 by 419 has a
    // perimeter of 1438 and loses deviations up to about 144 pixels, which leaves the main
    // corners.
    cv::approxPolyDP(contours[largest], polygon, cv::arcLength(contours[largest], true) * 0.1F, true);
    const cv::Rect target = WarpPerspective::CorrectAspectRatio(cv::boundingRect(polygon));
    // Source and target points are paired by index, so both lists must run in the same corner
    // order or the map would twist or mirror the card.
    const cv::Mat m = cv::getPerspectiveTransform(*WarpPerspective::OrderPoints(polygon),
                                                  WarpPerspective::RectToVectorOfVectorOfPointF(target)[0]);
    cv::warpPerspective(frame, frame, m, frame.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        cv::Scalar::all(0));
    // The crop is a view into the whole frame; clone gives the card its own pixels.
    return frame(target).clone();
}

class StraighteningTest : public testing::TestWithParam<float> {};

TEST_P(StraighteningTest, CardEqualsTheWholeFrameWarpAndLeavesTheFrameAlone) {
    const cv::Mat frame = FrameWithCard(contenthash::CardCorners({640, 480}, 300, GetParam(), 0.05F));
    const cv::Mat before = frame.clone();
    cv::Mat card;
    std::vector<std::vector<cv::Point>> polygon;
    ASSERT_TRUE(WarpPerspective::GetPerspectiveCorrectedCroppedCard(frame, card, polygon));
    ASSERT_EQ(polygon.size(), 1U);
    EXPECT_EQ(polygon[0].size(), 4U);
    EXPECT_EQ(card.type(), CV_8UC4);
    EXPECT_EQ(card.rows, static_cast<int>(static_cast<float>(card.cols) * 1.3968254F));
    // A largest difference of 0 means that not one channel value of the input was changed.
    EXPECT_EQ(cv::norm(frame, before, cv::NORM_INF), 0);

    // Passing a Mat by value copies only its header, so without the clone the in-place warp would
    // write into the pixels of before.
    const cv::Mat reference = WholeFrameCard(before.clone());
    ASSERT_EQ(reference.size(), card.size());
    cv::Mat diff;
    cv::absdiff(card, reference, diff);
    // The two maps differ in rounding only: at most one step of one channel, in very few pixels.
    EXPECT_LE(cv::norm(diff, cv::NORM_INF), 1);
    // countNonZero takes a single channel, so reshape lays the four channels side by side and
    // differing values are counted, not pixels. A card of 300 by 419 has 125700 pixels and may
    // have 125 such values.
    EXPECT_LE(cv::countNonZero(diff.reshape(1)), card.total() / 1000);
}

INSTANTIATE_TEST_SUITE_P(Tilts, StraighteningTest, testing::Values(0.0F, 8.0F, -12.0F, 16.0F));

TEST(WarpPerspectiveTest, CardWhoseCorrectedHeightPassesTheBottomIsNotFound) {
    // Wide and short: made 88/63 times as high as wide it reaches below the frame.
    const std::array<cv::Point2f, 4> corners{cv::Point2f(100, 200), cv::Point2f(500, 200),
                                             cv::Point2f(500, 470), cv::Point2f(100, 470)};
    // The card is 400 wide and starts at row 200, so its corrected height of about 558 would end
    // near row 758 of 480.
    cv::Mat frame = FrameWithCard(corners);
    cv::Mat card;
    std::vector<std::vector<cv::Point>> polygon;
    EXPECT_FALSE(WarpPerspective::GetPerspectiveCorrectedCroppedCard(frame, card, polygon));
    EXPECT_TRUE(card.empty());
}

TEST(WarpPerspectiveTest, BlankFrameHasNoContour) {
    cv::Mat frame(48, 64, CV_8UC4, cv::Scalar(80, 80, 80, 255));
    // One row is a single step off in one channel, so the frame is not perfectly uniform and must
    // still yield no contour.
    frame.row(0).setTo(cv::Scalar(81, 80, 80, 255));
    cv::Mat card;
    // Starts filled, so that the check below proves the call empties the list instead of leaving
    // an old outline in it.
    std::vector<std::vector<cv::Point>> polygon{{{1, 1}}};
    EXPECT_FALSE(WarpPerspective::GetPerspectiveCorrectedCroppedCard(frame, card, polygon));
    EXPECT_TRUE(polygon.empty());
}

TEST(WarpPerspectiveTest, OutlineThatIsNotFourCornersIsNotFound) {
    cv::Mat upright(480, 640, CV_8UC4, cv::Scalar(20, 20, 20, 255));
    const std::vector<cv::Point> triangle{{320, 60}, {520, 400}, {120, 400}};
    cv::fillConvexPoly(upright, triangle, cv::Scalar(240, 240, 240, 255));
    cv::Mat frame;
    // Flips top to bottom, because the scene is drawn upright and the call under test expects the
    // rows of a camera frame in reverse order.
    cv::flip(upright, frame, 0);
    cv::Mat card;
    std::vector<std::vector<cv::Point>> polygon;
    EXPECT_FALSE(WarpPerspective::GetPerspectiveCorrectedCroppedCard(frame, card, polygon));
    // Unlike the blank frame, this refusal still hands back the outline it found.
    ASSERT_EQ(polygon.size(), 1U);
    EXPECT_NE(polygon[0].size(), 4U);
}

}  // namespace
