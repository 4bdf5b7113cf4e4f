// SPDX-License-Identifier: MIT
#include "engine/camera/SyntheticCameraSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace engine::camera {

// A small generator of our own, so that a seed gives the same scene with every standard library.
class SceneRandom {
  public:
    // Generates camera pictures of a card lying on a random background. The constructor checks the
    // options and BuildScene paints one floating-point scene, with decoys, card, blur and light,
    // from numbers drawn from the seed. Update only turns time into a frame number; Picture then
    // renders that frame by adding flicker and noise to the stored scene, mirroring it and turning
    // it. A bad option is kept as text in error_, which Open reports.
    explicit SceneRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        // The state moves on by a fixed odd step and wraps at 64 bits, so it passes through every
        // value before it repeats. The lines below scramble a copy and leave the state alone.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits, as many as a double holds exactly, times 2 to the power of -53: from 0 up
    // to but not including 1.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // n must be above zero, as it is the divisor.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

  private:
    std::uint64_t state_;
};

namespace {

// Derives a separate seed for each use b of the seed a. Decoys, grain, rotation and frame noise
// draw from their own streams, so adding a decoy does not move the card.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    SceneRandom r(a ^ (b * 0xD6E8FEB86659FD93ull));
    return r.Next();
}

// Returns floating-point RGB still on the 0 to 255 scale, so that later steps may go beyond that
// range without clipping.
cv::Mat CardRgb(const cv::Mat& card) {
    cv::Mat rgb;
    switch (card.channels()) {
        case 4:
            cv::cvtColor(card, rgb, cv::COLOR_RGBA2RGB);
            break;
        case 1:
            cv::cvtColor(card, rgb, cv::COLOR_GRAY2RGB);
            break;
        default:
            rgb = card;
            break;
    }
    cv::Mat out;
    rgb.convertTo(out, CV_32FC3);
    return out;
}

cv::Vec3f RandomColour(SceneRandom& r, double lo, double hi) {
    // Values in braces are evaluated from left to right, so the three draws keep their order.
    return {static_cast<float>(r.Range(lo, hi)), static_cast<float>(r.Range(lo, hi)),
            static_cast<float>(r.Range(lo, hi))};
}

}  // namespace

SyntheticCameraSource::SyntheticCameraSource(cv::Mat card, SyntheticCameraOptions options)
    : options_(options) {
    SceneRandom pick(Mix(options_.seed, 0x0707));
    rotation_ = options_.rotation;
    // A negative rotation asks for a random quarter turn, drawn from its own stream so that it
    // leaves the scene's numbers alone.
    if (rotation_ < 0) rotation_ = 90 * pick.Below(4);
    if (rotation_ % 90 != 0 || rotation_ >= 360) {
        error_ = "the rotation " + std::to_string(options_.rotation) + " is not 0, 90, 180 or 270";
        return;
    }
    if (options_.width < 16 || options_.height < 16) {
        error_ = "the picture size is too small";
        return;
    }
    if (options_.withCard && (card.empty() || card.depth() != CV_8U)) {
        error_ = "the card picture is empty";
        return;
    }
    // Reached only with valid options. After an early return scene_ stays empty, and no frame is
    // rendered.
    BuildScene(card);
}

void SyntheticCameraSource::BuildScene(const cv::Mat& card) {
    const bool quarter = rotation_ == 90 || rotation_ == 270;
    // The scene is built upright, and RenderFrame turns it at the end. For 640 x 480 at 90 degrees
    // it is painted as 480 x 640, so the turned picture has the size asked for.
    const int w = quarter ? options_.height : options_.width;
    const int h = quarter ? options_.width : options_.height;
    SceneRandom r(options_.seed);

    const cv::Mat cardRgb = options_.withCard ? CardRgb(card) : cv::Mat();
    // Without a card a random grey stands in for its mean. That takes one extra number from r, so
    // the rest of the scene differs from the one with a card.
    const cv::Scalar cardMean = options_.withCard ? cv::mean(cardRgb) : cv::Scalar::all(r.Range(0, 255));
    // A card with mean (200, 180, 160) gives 60 + 106.2 + 17.6 = 183.8, above 110, so it gets a
    // dark background.
    const double cardLight = cardMean[0] * 0.3 + cardMean[1] * 0.59 + cardMean[2] * 0.11;
    // The background stays apart from the card in brightness, as a user holds a card against a table.
    const bool darkBackground = cardLight > 110;
    const double lo = darkBackground ? 15 : 150, hi = darkBackground ? 95 : 235;

    // Background: two colours blended by a smooth random field, strokes of texture, fixed grain.
    cv::Mat field(3 + r.Below(5), 3 + r.Below(5), CV_32F);
    for (int y = 0; y < field.rows; ++y) {
        for (int x = 0; x < field.cols; ++x) field.at<float>(y, x) = static_cast<float>(r.Uniform());
    }
    cv::resize(field, field, cv::Size(w, h), 0, 0, cv::INTER_CUBIC);
    const cv::Vec3f c0 = RandomColour(r, lo, hi), c1 = RandomColour(r, lo, hi);
    cv::Mat field3;
    // Cubic enlargement can overshoot the 0 to 1 range, so the field is clamped before it is used
    // as a blend weight.
    cv::merge(std::vector<cv::Mat>(3, cv::max(cv::min(field, 1.0), 0.0)), field3);
    cv::Mat background;
    // Together with the next line this is c0 + field * (c1 - c0): with 40 and 80 in a channel, a
    // field value of 0.25 gives 50.
    cv::multiply(field3, cv::Scalar(c1[0] - c0[0], c1[1] - c0[1], c1[2] - c0[2]), background);
    background += cv::Scalar(c0[0], c0[1], c0[2]);
    const int strokes = 6 + r.Below(10);
    for (int i = 0; i < strokes; ++i) {
        const cv::Point a(r.Below(w), r.Below(h)), b(r.Below(w), r.Below(h));
        const cv::Vec3f c = RandomColour(r, lo, hi);
        const int thickness = 1 + r.Below(4);
        if (r.Below(2) == 0) {
            cv::line(background, a, b, cv::Scalar(c[0], c[1], c[2]), thickness, cv::LINE_AA);
        } else {
            cv::circle(background, a, 4 + r.Below(std::max(5, w / 6)), cv::Scalar(c[0], c[1], c[2]),
                       thickness, cv::LINE_AA);
        }
    }
    // Drawn before the grain and the card, so decoys carry the grain and the card covers them.
    DrawDecoys(background);
    cv::Mat grain(h, w, CV_32FC3);
    // This grain is part of the scene and stays the same in every frame, unlike the noise
    // RenderUpright adds.
    cv::RNG(Mix(options_.seed, 0x6a41)).fill(grain, cv::RNG::NORMAL, 0, 5);
    background += grain;

    cv::Mat scene;
    if (options_.withCard) {
        PlaceCard(card, cardRgb, r, w, h, background, scene);
    } else {
        scene = background;
    }

    const double sigma = r.Range(0, 1.5);
    // The empty size lets OpenCV derive the kernel from sigma. A very small sigma is skipped,
    // since it would change next to nothing.
    if (sigma > 0.2) cv::GaussianBlur(scene, scene, cv::Size(0, 0), sigma);

    // Light: an overall gain and a gradient across the view, as from a lamp to one side.
    const double gain = r.Range(0.75, 1.2);
    const double slope = r.Range(0, 0.3);
    const double angle = r.Range(0, 2 * std::numbers::pi);
    // Scales distances so that the longer side runs from -1 to 1. The light factor then stays
    // positive: even at slope 0.3 along the diagonal of a square view it is at least about 1 -
    // 0.42, before the gain.
    const double half = std::max(w, h) / 2.0;
    cv::Mat xs(1, w, CV_32F), ys(h, 1, CV_32F);
    for (int x = 0; x < w; ++x)
        xs.at<float>(0, x) = static_cast<float>((x - w / 2.0) * std::cos(angle) / half);
    for (int y = 0; y < h; ++y)
        ys.at<float>(y, 0) = static_cast<float>((y - h / 2.0) * std::sin(angle) / half);
    cv::Mat light = cv::repeat(xs, h, 1) + cv::repeat(ys, 1, w);
    light = (light * slope + 1) * gain;
    cv::Mat light3;
    cv::merge(std::vector<cv::Mat>(3, light), light3);
    scene = scene.mul(light3);
    scene_ = scene;
    // Drawn once here and kept, so that every frame shares the same brightness offset, noise
    // strength and flicker start.
    bias_ = r.Range(-20, 20);
    noiseSigma_ = r.Range(2, 6);
    flickerPhase_ = r.Range(0, 2 * std::numbers::pi);
}

// The card: a plane tilted up to 30 degrees, seen through a pinhole camera.
void SyntheticCameraSource::PlaceCard(const cv::Mat& card, const cv::Mat& cardRgb, SceneRandom& r, int w,
                                      int h, const cv::Mat& background, cv::Mat& scene) {
    const double aspect = static_cast<double>(card.cols) / card.rows;
    const double tilt = r.Range(0, 30) * std::numbers::pi / 180;
    const double direction = r.Range(0, 2 * std::numbers::pi);
    const double spin = r.Range(-12, 12) * std::numbers::pi / 180;
    // Splits the tilt over two axes, so the card can lean in any direction.
    const double rx = tilt * std::cos(direction), ry = tilt * std::sin(direction);
    const cv::Matx33d rotX(1, 0, 0, 0, std::cos(rx), -std::sin(rx), 0, std::sin(rx), std::cos(rx));
    const cv::Matx33d rotY(std::cos(ry), 0, std::sin(ry), 0, 1, 0, -std::sin(ry), 0, std::cos(ry));
    const cv::Matx33d rotZ(std::cos(spin), -std::sin(spin), 0, std::sin(spin), std::cos(spin), 0, 0, 0, 1);
    // The rightmost factor acts first: the card is tilted about X and Y, then spun within the
    // picture plane.
    const cv::Matx33d turn = rotZ * rotY * rotX;
    const double focal = 1.2 * std::max(w, h);
    // The card has height 1 and is centred on the origin. Its corners run top left, top right,
    // bottom right, bottom left, and the source array below must keep that order.
    const std::array<cv::Vec3d, 4> plane = {cv::Vec3d(-aspect / 2, -0.5, 0), cv::Vec3d(aspect / 2, -0.5, 0),
                                            cv::Vec3d(aspect / 2, 0.5, 0), cv::Vec3d(-aspect / 2, 0.5, 0)};
    double size = r.Range(0.5, 0.8) * h;
    // Drawn before the loop, so the number of attempts does not change the numbers that follow.
    const double along = r.Uniform(), across = r.Uniform();
    std::array<cv::Point2f, 4> corners;
    // Shrinks the card by 8 percent a try until its outline fits inside the margins.
    for (int attempt = 0; attempt < 40; ++attempt, size *= 0.92) {
        // At this distance an untilted card is size pixels high: with focal 768 and size 300 the
        // distance is 2.56, and 768 / 2.56 is 300.
        const double distance = focal / size;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (int i = 0; i < 4; ++i) {
            const cv::Vec3d p = turn * plane[i] + cv::Vec3d(0, 0, distance);
            corners[i] =
                cv::Point2f(static_cast<float>(focal * p[0] / p[2]), static_cast<float>(focal * p[1] / p[2]));
            minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
            minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
        }
        const float margin = 0.04f * static_cast<float>(std::min(w, h));
        const float roomX = static_cast<float>(w) - 2 * margin - (maxX - minX);
        const float roomY = static_cast<float>(h) - 2 * margin - (maxY - minY);
        if (roomX < 0 || roomY < 0) continue;
        // Moves the outline as a whole within the picture, which keeps its perspective shape. With
        // along at 0 it touches the left margin, near 1 the right one.
        const cv::Point2f shift(margin + roomX * static_cast<float>(along) - minX,
                                margin + roomY * static_cast<float>(across) - minY);
        for (auto& c : corners) c += shift;
        break;
    }
    // These corners belong to the upright view, before RenderFrame mirrors or turns it.
    corners_ = corners;

    const std::array<cv::Point2f, 4> source = {
        cv::Point2f(0, 0), cv::Point2f(static_cast<float>(card.cols), 0),
        cv::Point2f(static_cast<float>(card.cols), static_cast<float>(card.rows)),
        cv::Point2f(0, static_cast<float>(card.rows))};
    const cv::Mat homography = cv::getPerspectiveTransform(source.data(), corners_.data());
    cv::Mat warped, mask;
    cv::warpPerspective(cardRgb, warped, homography, cv::Size(w, h), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    // Warping a sheet of ones the same way gives the card's coverage: 1 inside, 0 outside and
    // fractions along the edge. The last line uses it as the weight between card and background.
    cv::warpPerspective(cv::Mat(card.rows, card.cols, CV_32F, cv::Scalar(1)), mask, homography,
                        cv::Size(w, h), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    cv::Mat mask3;
    cv::merge(std::vector<cv::Mat>(3, mask), mask3);
    const cv::Mat cardOverBackground = warped - background;
    scene = cardOverBackground.mul(mask3) + background;
}

void SyntheticCameraSource::DrawDecoys(cv::Mat& background) const {
    // Boxes, books and screens: rectangles whose proportions are not a card's, with a pattern inside.
    SceneRandom r(Mix(options_.seed, 0xdec0));
    static constexpr double kAspects[] = {1.0, 1.5, 2.0, 0.5, 0.75};
    for (int i = 0; i < options_.decoys; ++i) {
        const double longSide = r.Range(0.25, 0.6) * std::min(background.cols, background.rows);
        const double aspect = kAspects[r.Below(5)];
        // The longer side is longSide whatever the aspect: for 200, aspect 2.0 gives 200 x 100 and
        // aspect 0.5 gives 100 x 200.
        const cv::Size2f size(static_cast<float>(longSide * std::min(1.0, aspect)),
                              static_cast<float>(longSide * std::min(1.0, 1 / aspect)));
        const cv::RotatedRect box(cv::Point2f(static_cast<float>(r.Range(0.2, 0.8) * background.cols),
                                              static_cast<float>(r.Range(0.2, 0.8) * background.rows)),
                                  size, static_cast<float>(r.Range(-25, 25)));
        cv::Point2f p[4];
        box.points(p);
        std::vector<cv::Point> outline(p, p + 4);
        const cv::Vec3f fill = RandomColour(r, 0, 255), ink = RandomColour(r, 0, 255);
        cv::fillConvexPoly(background, outline, cv::Scalar(fill[0], fill[1], fill[2]), cv::LINE_AA);
        const cv::Point centre(static_cast<int>(box.center.x), static_cast<int>(box.center.y));
        cv::circle(background, centre, static_cast<int>(std::min(size.width, size.height) / 4),
                   cv::Scalar(ink[0], ink[1], ink[2]), -1, cv::LINE_AA);
    }
}

// Resetting both numbers makes the next Update report a picture and the next Picture render it.
// The scene itself is kept from the constructor.
Result<void> SyntheticCameraSource::Open() {
    frameIndex_ = -1;
    renderedIndex_ = -1;
    if (!error_.empty()) return Fail(error_);
    return {};
}

bool SyntheticCameraSource::Update(double time) {
    const auto index =
        static_cast<std::int64_t>(std::floor(std::max(0.0, time) * options_.framesPerSecond + 1e-9));
    if (index == frameIndex_) return false;
    frameIndex_ = index;
    return true;
}

const cv::Mat& SyntheticCameraSource::Picture() {
    // Drawn when asked, so that a camera nobody reads costs nothing.
    if (frameIndex_ >= 0 && renderedIndex_ != frameIndex_ && error_.empty()) {
        picture_ = RenderFrame(frameIndex_);
        // Remembered so that further calls within the same frame return the finished picture.
        renderedIndex_ = frameIndex_;
    }
    return picture_;
}

// Depends only on the scene and the index, so a frame looks the same whether or not earlier ones
// were rendered.
cv::Mat SyntheticCameraSource::RenderUpright(std::int64_t index) const {
    if (scene_.empty()) return {};
    // The gain swings between 0.96 and 1.04, about once every seven frames.
    const double flicker = 1 + 0.04 * std::sin(0.9 * static_cast<double>(index) + flickerPhase_);
    cv::Mat lit;
    scene_.convertTo(lit, CV_32FC3, flicker, bias_);
    cv::Mat noise(lit.size(), CV_32FC3);
    // The offset keeps frame seeds clear of the smaller constants passed to Mix for the rotation,
    // the grain and the decoys.
    cv::RNG(Mix(options_.seed, static_cast<std::uint64_t>(index) + 0x10000))
        .fill(noise, cv::RNG::NORMAL, 0, noiseSigma_);
    lit += noise;
    cv::Mat rgb, rgba;
    // Back to 8 bits, where values are clamped: -5 becomes 0 and 270 becomes 255.
    lit.convertTo(rgb, CV_8UC3);
    cv::cvtColor(rgb, rgba, cv::COLOR_RGB2RGBA);
    return rgba;
}

cv::Mat SyntheticCameraSource::RenderFrame(std::int64_t index) const {
    cv::Mat picture = RenderUpright(index);
    if (picture.empty()) return picture;
    // Mirrored while still upright, so left and right swap as seen by the viewer; after a quarter
    // turn the same flip would swap top and bottom.
    if (options_.mirrored) cv::flip(picture, picture, 1);
    switch (rotation_) {
        case 90:
            // Turned against the rotation value: turning the result clockwise by rotation_ degrees
            // brings it upright again.
            cv::rotate(picture, picture, cv::ROTATE_90_COUNTERCLOCKWISE);
            break;
        case 180:
            cv::rotate(picture, picture, cv::ROTATE_180);
            break;
        case 270:
            cv::rotate(picture, picture, cv::ROTATE_90_CLOCKWISE);
            break;
        default:
            break;
    }
    return picture;
}

}  // namespace engine::camera
