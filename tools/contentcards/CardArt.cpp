// SPDX-License-Identifier: MIT
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "tools/contentcards/CatalogueContent.h"

namespace contentcards {
namespace {

std::uint32_t Hash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    // The unsigned char keeps bytes above 127 from being sign-extended, and the unsigned product
    // wraps, which is well defined. Empty text returns the starting value.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// A colour per card type, so that a page of thumbnails reads at a glance.
cv::Scalar TypeColour(const std::string& type) {
    // OpenCV orders channels blue, green, red, so {40, 60, 210} is a red.
    static const std::vector<std::pair<std::string, cv::Scalar>> colours = {
        {"G", {60, 170, 70}},   {"R", {40, 60, 210}},  {"W", {210, 130, 40}}, {"L", {30, 210, 230}},
        {"P", {170, 60, 160}},  {"F", {40, 100, 170}}, {"D", {70, 50, 50}},   {"M", {150, 150, 150}},
        {"Y", {190, 120, 230}}, {"N", {40, 160, 200}}, {"C", {200, 200, 200}}};
    for (const auto& [t, c] : colours)
        if (t == type) return c;
    // Types missing from the list, the empty one included, get this grey.
    return {120, 110, 100};
}

// The string is only a byte container: PNG data has zero bytes, so use its size and not a C
// string.
std::string EncodePng(const cv::Mat& image) {
    std::vector<unsigned char> png;
    cv::imencode(".png", image, png);
    return std::string(png.begin(), png.end());
}

// Seven bits per channel on top of 60 give 60 to 187, neither near black nor near white. The
// fourth channel stays 0, so callers drawing on an image with alpha must set it themselves.
cv::Scalar HashColour(std::uint32_t h) {
    return {static_cast<double>(60 + (h & 0x7f)), static_cast<double>(60 + ((h >> 8) & 0x7f)),
            static_cast<double>(60 + ((h >> 16) & 0x7f))};
}

}  // namespace

std::string DrawSymbol(const std::string& id, int size) {
    const std::uint32_t h = Hash(id);
    // Transparent around the disc, so that it sits on any ground.
    cv::Mat image(size, size, CV_8UC4, cv::Scalar(0, 0, 0, 0));
    const cv::Point centre(size / 2, size / 2);
    cv::Scalar ring = HashColour(h);
    ring[3] = 255;
    // One pixel less than half keeps the edge inside the image: size 48 gives radius 23 around
    // (24, 24). The pale disc drawn next has radius 16 and leaves a coloured ring.
    cv::circle(image, centre, size / 2 - 1, ring, cv::FILLED, cv::LINE_AA);
    cv::circle(image, centre, size / 3, cv::Scalar(245, 240, 235, 255), cv::FILLED, cv::LINE_AA);
    // A star of as many points as the hash picks, so that symbols differ in shape too.
    const int points = 3 + static_cast<int>(h % 4);
    std::vector<cv::Point> star;
    // Two corners per point, even ones outer and odd ones inner. Subtracting a quarter turn puts
    // the first point at the top, since y grows downwards. At size 48 the radii are 13.44 and
    // 5.76, inside the pale disc.
    for (int i = 0; i < points * 2; ++i) {
        const double angle = CV_PI * i / points - CV_PI / 2;
        const double radius = (i % 2 ? 0.12 : 0.28) * size;
        star.emplace_back(centre.x + static_cast<int>(radius * std::cos(angle)),
                          centre.y + static_cast<int>(radius * std::sin(angle)));
    }
    cv::fillPoly(image, std::vector<std::vector<cv::Point>>{star}, ring, cv::LINE_AA);
    return EncodePng(image);
}

std::string DrawLogo(const std::string& title, const std::string& lang, int width, int height) {
    const std::uint32_t h = Hash(title + "_logo");
    // Transparent around a rounded banner, so that the logo sits on the button art.
    cv::Mat image(height, width, CV_8UC4, cv::Scalar(0, 0, 0, 0));
    // Halving the colour keeps each channel below 94, so that the near-white title stands out.
    cv::Scalar ground = HashColour(h) * 0.5;
    ground[3] = 255;
    const int radius = height / 4;
    // The two rectangles form a cross that leaves four corner squares empty; the circles below
    // round them off.
    const cv::Rect inner(radius, 0, width - 2 * radius, height);
    cv::rectangle(image, inner, ground, cv::FILLED);
    cv::rectangle(image, {0, radius, width, height - 2 * radius}, ground, cv::FILLED);
    for (const cv::Point corner :
         {cv::Point(radius, radius), cv::Point(width - radius - 1, radius),
          cv::Point(radius, height - radius - 1), cv::Point(width - radius - 1, height - radius - 1)})
        cv::circle(image, corner, radius, ground, cv::FILLED, cv::LINE_AA);
    // The title as large as the banner takes it, the language small beneath.
    const int thickness = std::max(2, height / 16);
    int baseline = 0;
    // Measured at scale 1 to learn how far the title can grow. If it came out 100 by 22 on a 240
    // by 96 banner, the limits would be 1.92 by width and 2.18 by height, and the smaller one
    // wins.
    const cv::Size unit = cv::getTextSize(title, cv::FONT_HERSHEY_DUPLEX, 1.0, thickness, &baseline);
    const double scale = std::min(0.8 * width / unit.width, 0.5 * height / unit.height);
    // Measured again because the stroke thickness does not grow with the scale, so the first size
    // cannot simply be multiplied.
    const cv::Size size = cv::getTextSize(title, cv::FONT_HERSHEY_DUPLEX, scale, thickness, &baseline);
    // putText takes the left end of the baseline, hence half the text height is added to the
    // middle.
    cv::putText(image, title, {(width - size.width) / 2, height / 2 + size.height / 2},
                cv::FONT_HERSHEY_DUPLEX, scale, cv::Scalar(250, 248, 240, 255), thickness, cv::LINE_AA);
    if (!lang.empty())
        cv::putText(image, lang, {width - radius - height / 3, height - height / 10},
                    cv::FONT_HERSHEY_SIMPLEX, height / 120.0, cv::Scalar(220, 220, 220, 255),
                    std::max(1, thickness / 2), cv::LINE_AA);
    return EncodePng(image);
}

std::string DrawPattern(const std::string& id, int width, int height) {
    const std::uint32_t h = Hash(id + "_pattern");
    const cv::Scalar base = HashColour(h) * 0.6;
    const cv::Scalar stripe = HashColour(h >> 5) * 0.8;
    cv::Mat image(height, width, CV_8UC3, base);
    const int step = std::max(8, height / 3);
    // Stripes lean right by the full height, so they must start at -height or the upper left
    // corner would stay bare. For 240 by 60 the step is 20 and the line thickness 6.
    for (int x = -height; x < width; x += step)
        cv::line(image, {x, height}, {x + height, 0}, stripe, std::max(2, step / 3), cv::LINE_AA);
    return EncodePng(image);
}

std::string DrawCardArt(const std::string& setId, const std::string& printedNumber, const std::string& type,
                        const std::string& lang, int width, int height) {
    // Type and language are left out of the hash, so one card keeps its shapes in every language.
    const std::uint32_t h = Hash(setId + "_" + printedNumber);
    cv::Mat image(height, width, CV_8UC3, cv::Scalar(235, 225, 210));
    const int border = std::max(2, width / 30);
    // The line is centred on the image's edge and its outer half is cut off, which is why it is
    // drawn at twice the border.
    cv::rectangle(image, {0, 0}, {width - 1, height - 1}, cv::Scalar(40, 160, 215), border * 2);
    // The art window: a gradient from the type colour to one drawn from the card's hash.
    const cv::Rect art(border * 2, height / 8, width - border * 4, height / 2);
    const cv::Scalar a = TypeColour(type);
    const cv::Scalar b((h & 0xff), (h >> 8) & 0xff, (h >> 16) & 0xff);
    for (int y = 0; y < art.height; ++y) {
        // Runs from 0 on the top row to 1 on the bottom one; a window one row high would otherwise
        // divide by zero.
        const double t = art.height > 1 ? static_cast<double>(y) / (art.height - 1) : 0;
        cv::line(image, {art.x, art.y + y}, {art.x + art.width - 1, art.y + y}, a * (1 - t) + b * t);
    }
    // Shapes placed and sized by the hash: no two cards look alike.
    std::uint32_t r = h;
    // Each call advances the shared state, so an added, removed or moved call changes everything
    // drawn after it. The low eight bits are dropped because in this kind of generator they repeat
    // in short cycles.
    auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return r >> 8;
    };
    const int shapes = 3 + static_cast<int>(next() % 4);
    for (int i = 0; i < shapes; ++i) {
        const cv::Point centre(
            art.x + static_cast<int>(next() % static_cast<unsigned>(std::max(1, art.width))),
            art.y + static_cast<int>(next() % static_cast<unsigned>(std::max(1, art.height))));
        // For a window 260 wide this gives 2 to 85.
        const int size =
            std::max(2, static_cast<int>(next() % static_cast<unsigned>(std::max(2, art.width / 3))));
        const cv::Scalar colour(next() & 0xff, next() & 0xff, next() & 0xff);
        if (i % 2 == 0)
            cv::circle(image, centre, size, colour, cv::FILLED, cv::LINE_AA);
        else
            cv::rectangle(image, centre - cv::Point(size, size / 2), centre + cv::Point(size, size / 2),
                          colour, cv::FILLED);
    }
    // Drawn after the shapes, which may reach past the window, so that the frame stays whole; the
    // texts follow for the same reason.
    cv::rectangle(image, art, cv::Scalar(30, 30, 30), std::max(1, border / 2));
    const double scale = width / 300.0;
    cv::putText(image, setId + " " + printedNumber, {border * 2, height / 8 - border},
                cv::FONT_HERSHEY_SIMPLEX, 0.9 * scale, cv::Scalar(20, 20, 20),
                std::max(1, static_cast<int>(2 * scale)), cv::LINE_AA);
    cv::putText(image, lang, {border * 2, height - border * 3}, cv::FONT_HERSHEY_SIMPLEX, 0.7 * scale,
                cv::Scalar(60, 60, 60), std::max(1, static_cast<int>(scale)), cv::LINE_AA);
    // Text lines standing for the card's rules box, their lengths from the hash.
    for (int line = 0; line < 4; ++line) {
        const int y = art.y + art.height + (line + 1) * (height / 14);
        // Stops short of the language text at the bottom. At 300 by 420 the lines fall at 292, 322
        // and 352; the fourth, at 382, passes the limit of 370.
        if (y >= height - border * 5) break;
        const int length =
            art.width / 2 + static_cast<int>(next() % static_cast<unsigned>(std::max(1, art.width / 2)));
        cv::line(image, {art.x, y}, {art.x + length, y}, cv::Scalar(90, 90, 90), std::max(1, border / 2));
    }
    return EncodePng(image);
}

}  // namespace contentcards
