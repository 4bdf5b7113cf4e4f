// SPDX-License-Identifier: MIT
#include "scanner/EdgeDetector.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "tools/contenthash/ContentHash.h"
#include "tools/contenthash/SyntheticScene.h"

namespace {

using scanner::EdgeDetector;

// Holds EdgeDetector to OpenCV's own result, pixel for pixel, for a 3x3 blur followed by Canny.
// OpenCvEdges is the reference, Noise and CameraGrey supply the images, and Differing counts the
// mismatches. One detector serves many calls in each test, so anything left over from an earlier
// image would show up as a difference.
cv::Mat OpenCvEdges(const cv::Mat& grey, int low, int high) {
    cv::Mat edges;
    cv::blur(grey, edges, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
    cv::Canny(edges, edges, low, high, 3, false);
    return edges;
}

// A mismatch in size or type gives -1, which cannot pass for the 0 that the tests expect.
int Differing(const cv::Mat& a, const cv::Mat& b) {
    if (a.size() != b.size() || a.type() != b.type()) return -1;
    return cv::countNonZero(a != b);
}

cv::Mat Noise(cv::Size size, int levels, int seed) {
    // Few grey levels make equal gradients side by side, where a strict and a loose comparison differ.
    cv::Mat grey(size, CV_8UC1);
    // Setting the generator's state makes the noise depend on the seed alone, not on which tests
    // ran before.
    cv::theRNG().state = static_cast<std::uint64_t>(seed);
    cv::randu(grey, 0, levels);
    // Spreads the levels over the grey range: 3 levels become 0, 127 and 254, 2 become 0 and 255,
    // and 256 stay as they are. The max avoids a division by zero for a single level.
    grey *= 255 / std::max(levels - 1, 1);
    return grey;
}

cv::Mat CameraGrey(cv::Size size, int seed) {
    contenthash::SceneOptions options;
    options.frameSize = size;
    options.seed = static_cast<std::uint32_t>(seed);
    options.corners = contenthash::CardCorners(size, size.height * 0.7F, 6, 0.05F);
    options.noiseSigma = 3;
    options.blurSigma = 0.7;
    cv::Mat grey;
    cv::cvtColor(contenthash::RenderUprightScene(contenthash::DrawSampleCard(seed), options), grey,
                 cv::COLOR_RGBA2GRAY);
    return grey;
}

TEST(EdgeDetectorTest, EveryPixelIsOpenCvsBlurAndCanny) {
    struct Case {
        const char* name;
        cv::Mat grey;
        int low, high;
    };
    // Canny takes the smaller threshold as the low one, so 255 and 50 in swapped order must act
    // like 50 and 255. The one-row and two-column images are too small to hold a full 3x3
    // neighbourhood.
    const Case cases[] = {
        {"camera scene", CameraGrey({1280, 720}, 7), 50, 255},
        {"turned camera scene", CameraGrey({720, 1280}, 3), 50, 255},
        {"noise", Noise({97, 61}, 256, 1), 50, 255},
        {"few levels", Noise({64, 48}, 3, 2), 50, 255},
        {"two levels", Noise({33, 35}, 2, 3), 20, 100},
        {"everything starts an edge", Noise({40, 30}, 5, 4), 0, 0},
        {"nothing starts an edge", Noise({40, 30}, 256, 5), 50, 5000},
        {"thresholds swapped", Noise({40, 30}, 4, 6), 255, 50},
        {"smallest of our own", Noise({3, 3}, 2, 7), 10, 20},
        {"one row", Noise({17, 1}, 2, 8), 10, 20},
        {"two columns", Noise({2, 9}, 2, 9), 10, 20},
        {"flat", cv::Mat(20, 30, CV_8UC1, cv::Scalar(128)), 50, 255},
    };
    EdgeDetector detector;
    for (const auto& c : cases) {
        cv::Mat ours;
        detector.BlurredCanny(c.grey, ours, c.low, c.high);
        EXPECT_EQ(Differing(ours, OpenCvEdges(c.grey, c.low, c.high)), 0) << c.name;
    }
}

TEST(EdgeDetectorTest, WorksInPlaceOnAViewAndAcrossSizes) {
    EdgeDetector detector;
    const cv::Mat big = CameraGrey({320, 240}, 5);
    const cv::Mat view = big(cv::Rect(13, 7, 250, 190));
    // The view's rows are 250 pixels wide but lie 320 apart, so code that treated the image as one
    // unbroken block would read the wrong pixels.
    ASSERT_FALSE(view.isContinuous());
    cv::Mat ours;
    detector.BlurredCanny(view, ours, 50, 255);
    // A view is an image of its own: what lies around it is not read (cv::blur would read it).
    EXPECT_EQ(Differing(ours, OpenCvEdges(view.clone(), 50, 255)), 0) << "view";

    // A smaller image after a larger one, then the first size again: nothing of the last call stays.
    const cv::Mat small = Noise({31, 23}, 3, 10);
    detector.BlurredCanny(small, ours, 50, 255);
    EXPECT_EQ(Differing(ours, OpenCvEdges(small, 50, 255)), 0) << "smaller";
    const cv::Mat again = Noise({31, 23}, 256, 11);
    detector.BlurredCanny(again, ours, 50, 255);
    EXPECT_EQ(Differing(ours, OpenCvEdges(again, 50, 255)), 0) << "same size again";

    // Source and result share storage here, so a row must not be overwritten while later rows
    // still need its grey values. The clone keeps big intact for the reference.
    cv::Mat inPlace = big.clone();
    detector.BlurredCanny(inPlace, inPlace, 50, 255);
    EXPECT_EQ(Differing(inPlace, OpenCvEdges(big, 50, 255)), 0) << "in place";
}

}  // namespace
