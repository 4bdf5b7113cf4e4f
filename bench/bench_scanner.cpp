// SPDX-License-Identifier: MIT
// Card recognition speed and accuracy on seeded synthetic scenes; prints "name value unit" lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/img_hash.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/LineReporter.h"
#include "engine/camera/SyntheticCameraSource.h"
#include "engine/camera/WebCamTexture.h"
#include "engine/log/Log.h"
#include "engine/routine/MainThreadDispatcher.h"
#include "engine/routine/WorkerPool.h"
#include "scanner/ClassifierHistory.h"
#include "scanner/ClassifyCard.h"
#include "scanner/FrameSlot.h"
#include "scanner/HashMatcher.h"
#include "scanner/ImageHasher.h"
#include "scanner/WarpPerspective.h"
#include "tools/contenthash/ContentHash.h"
#include "tools/contenthash/SyntheticScene.h"

namespace {

using scanner::HashMatcher;
using scanner::WarpPerspective;

const std::vector<cv::Size> kSizes{{640, 480}, {1280, 720}, {1920, 1080}};

// Builds the fixed scene that both frame benchmarks and CheckSamePixels use. The seed and corners
// are constant, so they all see the same picture for a given size. The card is 0.7 of the frame's
// height: 336 pixels at 640x480, 756 at 1920x1080.
cv::Mat Scene(cv::Size size) {
    contenthash::SceneOptions options;
    options.frameSize = size;
    options.seed = 2024;
    options.corners = contenthash::CardCorners(size, size.height * 0.7F, 6, 0.05F);
    options.noiseSigma = 3;
    options.blurSigma = 0.7;
    return contenthash::CameraFrame(contenthash::RenderUprightScene(contenthash::DrawSampleCard(7), options),
                                    0);
}

// The straightforward way: the whole frame flipped, its edges found by OpenCV's own filters, then the
// frame warped and cut.
bool WholeFrameCard(cv::Mat& frame, cv::Mat& card) {
    cv::Mat edges;
    // Flips in place, and the warp below also writes into the frame, so the caller's picture is
    // changed. Callers pass a clone if they need the original again.
    cv::flip(frame, frame, 0);
    cv::cvtColor(frame, edges, cv::COLOR_RGBA2GRAY);
    const int k = WarpPerspective::blurKernelSize;
    cv::blur(edges, edges, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
    cv::Canny(edges, edges, WarpPerspective::lowThreshold, WarpPerspective::highThreshold,
              WarpPerspective::apertureSize, WarpPerspective::l2gradient);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(edges, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    // Drawing the outlines back three pixels thick closes small gaps in the edges, so the second
    // search can trace a broken card border as one contour.
    cv::drawContours(edges, contours, -1, cv::Scalar::all(255), 3);
    cv::findContours(edges, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    if (contours.empty()) return false;
    std::size_t largest = 0;
    int best = 0;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        // Contours are ranked by their upright bounding box, not by the area they enclose, so an
        // open or broken outline still counts by its extent. On a tie the earlier contour stays.
        const int area = cv::boundingRect(contours[i]).area();
        if (area > best) {
            best = area;
            largest = i;
        }
    }
    std::vector<cv::Point> polygon;
    // The tolerance is a tenth of the outline's length, so an outline of 1400 pixels may be
    // simplified by up to 140. That drops rounded corners and small bumps; a shape that does not
    // come down to four points is refused on the next line.
    cv::approxPolyDP(contours[largest], polygon, cv::arcLength(contours[largest], true) * 0.1F, true);
    if (polygon.size() != 4) return false;
    const cv::Rect target = WarpPerspective::CorrectAspectRatio(cv::boundingRect(polygon));
    const auto corners = WarpPerspective::RectToVectorOfVectorOfPointF(target);
    const auto source = WarpPerspective::OrderPoints(polygon);
    // Both checks have to come before the warp: the target is later cut out of the frame, which
    // OpenCV refuses when the rectangle leaves the picture, and source is dereferenced without
    // another test.
    if (!WarpPerspective::AllPointsInBounds(corners, frame) || !source) return false;
    const cv::Mat m = cv::getPerspectiveTransform(*source, corners[0]);
    cv::warpPerspective(frame, frame, m, frame.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        cv::Scalar::all(0));
    // The card is a view into the warped frame, not a copy. It keeps the pixels alive, but a later
    // write to the frame would show in the card.
    card = frame(target);
    return true;
}

void BM_FrameOurs(benchmark::State& state, cv::Size size) {
    const cv::Mat scene = Scene(size);
    // As the worker does it, on the frame the slot handed over.
    for (auto _ : state) {
        const auto hashes = scanner::FindCardHashes(scene, -1, false);
        if (!hashes) state.SkipWithError("no card");
        benchmark::DoNotOptimize(hashes);
    }
}

void BM_FrameWholeFrame(benchmark::State& state, cv::Size size) {
    const cv::Mat scene = Scene(size);
    for (auto _ : state) {
        // WholeFrameCard overwrites its input, so each iteration needs a new copy; otherwise the
        // second one would search a frame already flipped and warped. The copy is part of the
        // measured time.
        cv::Mat frame = scene.clone();
        cv::Mat card;
        if (!WholeFrameCard(frame, card)) state.SkipWithError("no card");
        // Hashing belongs to the measured span because FindCardHashes in BM_FrameOurs also ends
        // with hashes; the speedup main prints then compares the same stretch of work.
        benchmark::DoNotOptimize(HashMatcher::ComputeCardHashes(card));
    }
}

// Eight bytes make a 64-bit hash, each byte being the low eight bits of one draw from the
// generator.
std::vector<std::uint8_t> RandomHash(std::mt19937& rng) {
    std::vector<std::uint8_t> h(8);
    for (auto& b : h) b = static_cast<std::uint8_t>(rng());
    return h;
}

// The seed is the entry count, so a given size yields the same table on every call. The match
// benchmarks rely on this: they build their probe from a new RandomTable while the matcher was
// loaded from another one in main. A varying seed would leave the probe without its near match.
scanner::HashSaveFile RandomTable(int entries) {
    std::mt19937 rng(static_cast<std::uint32_t>(entries));
    scanner::HashSaveFile table;
    for (int i = 0; i < entries; ++i) {
        // Labels run in groups of 300 and are unique: entry 301 becomes "s1_2_en".
        table.labels.push_back("s" + std::to_string(i / 300) + "_" + std::to_string(i % 300 + 1) + "_en");
        table.fullCardPHashes.push_back(RandomHash(rng));
        table.illustrationPHashes.push_back(RandomHash(rng));
        table.illustrationDHashes.push_back(RandomHash(rng));
    }
    return table;
}

// Takes entry as an index into the table and does not check it, so it must be at least 0 and below
// the number of labels.
scanner::CardHashes ProbeFor(const scanner::HashSaveFile& table, int entry) {
    // An entry of the table with a few bits turned: a genuine card seen through a camera.
    scanner::CardHashes probe;
    probe.fullCard =
        scanner::ImageHasher::BytesToHashMat(table.fullCardPHashes[static_cast<std::size_t>(entry)]);
    probe.illustration =
        scanner::ImageHasher::BytesToHashMat(table.illustrationPHashes[static_cast<std::size_t>(entry)]);
    std::copy_n(table.illustrationDHashes[static_cast<std::size_t>(entry)].begin(), 8,
                probe.illustrationD.begin());
    // XOR with 0x11 turns two bits and with 0x01 one, so the probe lies 2 bits from its own
    // full-card hash and 1 bit from its illustration hash. The difference hash stays exactly as in
    // the table.
    probe.fullCard.at<std::uint8_t>(0, 3) ^= 0x11;
    probe.illustration.at<std::uint8_t>(0, 5) ^= 0x01;
    return probe;
}

// Ranking with one PHash::compare per entry and stored hash, as the matrices come from the table.
scanner::ResultList PerEntryCompare(const HashMatcher& matcher, const scanner::CardHashes& probe) {
    // Created once, on the first call. CheckSameRanking makes that call before the benchmarks run,
    // so the creation is not in their times.
    static const auto phash = cv::img_hash::PHash::create();
    scanner::MinList full(10), illustrationP(10), illustrationD(10);
    // The matcher's hash lists and labels are parallel: index i means the same card in all of
    // them, and the full-card list sets the length for the others.
    for (std::size_t i = 0; i < matcher.fullCardHashes.size(); ++i) {
        full.Add(phash->compare(probe.fullCard, matcher.fullCardHashes[i].HashMat),
                 matcher.savedHashLabels[i]);
        illustrationP.Add(phash->compare(probe.illustration, matcher.illustrationHashes[i].HashMat),
                          matcher.savedHashLabels[i]);
        illustrationD.Add(scanner::DHash::Compare(probe.illustrationD, matcher.illustrationDHashes[i]),
                          matcher.savedHashLabels[i]);
    }
    // The three rankings are merged by the matcher's own function, so the outcome has the same
    // form as FindBestMatch's and CheckSameRanking can compare the two directly.
    return matcher.GetResultsFromScores(full, illustrationP, illustrationD);
}

// Holds the loaded matchers by entry count. main fills it before anything reads it; the benchmarks
// use at(), which throws for a size that was not loaded. BM_ScanTick needs the 30000 one.
std::map<int, std::unique_ptr<HashMatcher>>& Matchers() {
    static std::map<int, std::unique_ptr<HashMatcher>> matchers;
    return matchers;
}

void BM_MatchOurs(benchmark::State& state, int entries) {
    const auto& matcher = *Matchers().at(entries);
    // Table and probe are built ahead of the loop and so stay out of the time. The probe comes
    // from the middle entry, number 500 of 1000.
    const auto probe = ProbeFor(RandomTable(entries), entries / 2);
    for (auto _ : state) benchmark::DoNotOptimize(matcher.FindBestMatch(probe));
}

void BM_MatchPerEntry(benchmark::State& state, int entries) {
    const auto& matcher = *Matchers().at(entries);
    const auto probe = ProbeFor(RandomTable(entries), entries / 2);
    for (auto _ : state) benchmark::DoNotOptimize(PerEntryCompare(matcher, probe));
}

// Set at the end of BM_ScanTick and printed by main after the run. The library may call a
// benchmark several times with growing iteration counts, so the values are those of the last call;
// they stay 0 if the scan tick did not run.
double g_mainShareMs = 0;
double g_tickMs = 0;
double g_tickP90Ms = 0;

// One scan tick as the app runs it, on one core: the main thread takes the camera's picture, reads its
// pixels back and hands them through the slot to the app's worker pool, whose worker finds, hashes and
// ranks the card; the result comes back through the main thread's dispatcher and goes into the vote.
// The main thread's part is timed apart.
void BM_ScanTick(benchmark::State& state, cv::Size size) {
    engine::camera::SyntheticCameraOptions options;
    options.width = size.width;
    options.height = size.height;
    options.rotation = 90;
    options.seed = 7;
    engine::camera::WebCamTexture texture(
        std::make_unique<engine::camera::SyntheticCameraSource>(contenthash::DrawSampleCard(7), options));
    texture.Play();
    const auto& matcher = *Matchers().at(30000);
    // Each task captures the pointer by value, so the slot lives as long as any task still holds
    // it. The matcher is captured by reference, which works because the static map outlives the
    // benchmark.
    auto slot = std::make_shared<scanner::FrameSlot>();
    scanner::ClassifierHistory vote([] { return catalogue::HiddenCardPatterns(); });
    engine::MainThreadDispatcher dispatcher;
    // Declared after the dispatcher and therefore destroyed before it, so the workers' pool goes
    // while the dispatcher that results come back through still exists.
    engine::WorkerPool pool;
    std::vector<std::uint8_t> storedColors;
    double mainSeconds = 0, time = 0;
    std::vector<double> tickSeconds;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // The task starts before there is a picture, so that the worker is already waiting at the
        // slot when the tick begins. Without a frame from the slot it ends with no result.
        auto task = engine::RunOnWorker([slot, &matcher]() -> std::optional<scanner::ResultList> {
            auto frame = slot->Take();
            if (!frame) return std::nullopt;
            return scanner::ClassifyFrame(frame->pixels, frame->counterRotation, matcher, false);
        });
        // The stand-in camera draws its scene here; a device delivers its picture on a thread of its own,
        // so the drawing is not the app's work.
        time += 0.1;
        texture.Poll(time);
        while (!slot->WorkerWaiting()) std::this_thread::yield();
        // The clock starts only once the worker waits at the slot, so starting the task and
        // drawing the scene are not counted in the tick.
        const auto tickStart = Clock::now();
        auto start = tickStart;
        texture.GetPixels32(storedColors);
        slot->PublishSwapping(storedColors, texture.width(), texture.height(), -texture.videoRotationAngle());
        mainSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        while (!task->IsDone()) {
            // The result arrives through the dispatcher, so this thread has to keep draining it
            // while it waits. The 100 ms limit makes the loop look at IsDone again even if nothing
            // wakes it.
            dispatcher.WaitForWork(std::chrono::milliseconds(100));
            dispatcher.Drain();
        }
        // Starts the second stretch of the main thread's share. The waiting loop above counts in
        // the whole tick but not in mainSeconds.
        start = Clock::now();
        // A failed task, a missing frame and an empty ranking cast no vote, but the tick's time is
        // recorded all the same.
        if (!task->failed() && task->result() && !task->result()->empty())
            vote.RegisterClassification(*task->result());
        mainSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        tickSeconds.push_back(std::chrono::duration<double>(Clock::now() - tickStart).count());
    }
    // Without a single tick the means would divide by zero and the percentile would read an empty
    // list.
    if (tickSeconds.empty()) return;
    const auto ticks = static_cast<double>(tickSeconds.size());
    g_mainShareMs = 1000 * mainSeconds / ticks;
    g_tickMs = 1000 * std::accumulate(tickSeconds.begin(), tickSeconds.end(), 0.0) / ticks;
    std::sort(tickSeconds.begin(), tickSeconds.end());
    // Needs the sorted list. With 40 ticks this reads index 36, the 37th shortest; the index stays
    // below the size for any count from 1 up.
    g_tickP90Ms = 1000 * tickSeconds[tickSeconds.size() * 9 / 10];
}

// The benchmark names and the later lookups in reporter.times both use this text, so the two must
// keep the same form.
std::string SizeName(cv::Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

void CheckSamePixels() {
    for (const auto& size : kSizes) {
        cv::Mat a = Scene(size), b = a.clone(), cardA, cardB;
        std::vector<std::vector<cv::Point>> polygon;
        const bool okA = WarpPerspective::GetPerspectiveCorrectedCroppedCard(a, cardA, polygon);
        const bool okB = WholeFrameCard(b, cardB);
        // absdiff needs pictures of equal size, so a card missed by either way, or cut to another
        // size, is reported as "0 bool" and the comparison is skipped.
        if (!okA || !okB || cardA.size() != cardB.size()) {
            std::printf("same_pixels_%s 0 bool\n", SizeName(size).c_str());
            continue;
        }
        cv::Mat diff;
        cv::absdiff(cardA, cardB, diff);
        // countNonZero accepts one channel only, so the difference is reshaped. The figure
        // therefore counts channel values, not pixels: a pixel that is off in three channels adds
        // 3. Two zeros mean identical cards.
        std::printf("same_pixels_%s_differing_values %d values\nsame_pixels_%s_max_difference %.0f levels\n",
                    SizeName(size).c_str(), cv::countNonZero(diff.reshape(1)), SizeName(size).c_str(),
                    cv::norm(diff, cv::NORM_INF));
    }
}

void CheckSameRanking() {
    for (const auto& [entries, matcher] : Matchers()) {
        int same = 0;
        for (int probe = 0; probe < 20; ++probe) {
            // Spreads the 20 probes evenly over the table: for 1000 entries they are 0, 50, 100
            // and so on up to 950.
            const auto hashes = ProbeFor(RandomTable(entries), probe * (entries / 20));
            same += matcher->FindBestMatch(hashes) == PerEntryCompare(*matcher, hashes) ? 1 : 0;
        }
        std::printf("same_ranking_%d %d of_20\n", entries, same);
    }
}

struct Percentiles {
    std::vector<double> values;
    // Sorts the values in place, so the order of recording is lost after the first call. With five
    // values, p = 0.5 gives index 2, the middle one; p = 0 gives the smallest, and p = 1 is held
    // to the last. An empty list gives -1.
    double At(double p) {
        if (values.empty()) return -1;
        std::sort(values.begin(), values.end());
        return values[std::min(values.size() - 1,
                               static_cast<std::size_t>(p * static_cast<double>(values.size())))];
    }
};

// Frames of each sample card held in view, and card-free frames, through the real decision and vote.
void AccuracyRun() {
    // Each card is shown at four rotations, which makes 160 series and 1920 frames, and the
    // card-free part adds 12 series of 12 frames.
    const int cards = 40, framesPerSeries = 12, freeSeries = 12;
    std::vector<contenthash::LabelledImage> images;
    for (int i = 0; i < cards; ++i) {
        images.push_back({"acc_" + std::to_string(i + 1) + "_en",
                          contenthash::DrawSampleCard(1000U + static_cast<std::uint32_t>(i))});
    }
    HashMatcher matcher;
    matcher.LoadHashTable(contenthash::BuildHashTable(images));
    // Distances measured with the agreement unbounded, so that the bound can be chosen from them.
    HashMatcher unbounded;
    unbounded.LoadHashTable(contenthash::BuildHashTable(images));
    // The hashes have 64 bits, so no distance can exceed this bound.
    unbounded.MaxAgreedScore = 64;

    // One generator serves all series in turn, so an added draw or a changed order of series
    // alters every scene after it, and with it the printed figures.
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> tilt(-30, 30), skew(-0.12F, 0.12F), scale(0.4F, 0.6F),
        blur(0, 1.2F), light(0.7F, 1.3F), shift(-30, 30);
    const int rotations[] = {0, 90, 180, 270};
    int frames = 0, top1 = 0, announcedRight = 0, announcedWrong = 0, series = 0, falseAnnouncements = 0;
    double framesToAnnouncement = 0;
    Percentiles genuine, impostor, cardFreeAgreed;

    // Plays one series and returns the first label announced with the number of the frame it came
    // in, counted from 1, or an empty label and 0. A null card means a card-free series: an empty
    // scene, or the box if asked for.
    const auto runSeries = [&](const cv::Mat* card, const std::string& expected, std::uint32_t seed,
                               int rotation, bool textured, bool box) -> std::pair<std::string, int> {
        // A new vote for each series, so that no votes carry over from the card shown before.
        scanner::ClassifierHistory vote([] { return catalogue::HiddenCardPatterns(); });
        std::string announced;
        int at = 0;
        vote.AddObjectClassifiedListener([&](const std::string& label, const std::vector<std::string>&) {
            if (announced.empty()) announced = label;
        });
        contenthash::SceneOptions options;
        options.textured = textured;
        // Size, tilt, skew and shift are drawn once for the series, as for a card held still;
        // blur, light and noise seed change with each frame below.
        const float height = options.frameSize.height * scale(rng);
        const auto corners = contenthash::CardCorners(options.frameSize, height, tilt(rng), skew(rng),
                                                      {shift(rng), shift(rng) / 3});
        cv::Mat object = card ? *card : cv::Mat();
        if (box) {
            // A rectangular object that is not a card: a box or a book in a plain colour with a label.
            object = cv::Mat(400, 300, CV_8UC4, cv::Scalar(200, 60 + seed % 100, 40, 255));
            cv::rectangle(object, cv::Rect(40, 60, 220, 80), cv::Scalar(250, 250, 250, 255), cv::FILLED);
        }
        for (int f = 0; f < framesPerSeries; ++f) {
            // Multiplying by 31 keeps the seeds of different series apart, since a series has only
            // 12 frames: series seed 5 uses 155 to 166, seed 6 starts at 186.
            options.seed = seed * 31U + static_cast<std::uint32_t>(f);
            options.corners = corners;
            options.blurSigma = blur(rng);
            options.noiseSigma = 3;
            options.lightGain = light(rng);
            cv::Mat frame =
                contenthash::CameraFrame(contenthash::RenderUprightScene(object, options), rotation);
            // Copied before classification, so the distances below are measured on the picture as
            // the camera gave it, whatever ClassifyFrame does to its input.
            cv::Mat copy = frame.clone();
            const auto results = scanner::ClassifyFrame(frame, -rotation, matcher, false);
            if (card) {
                // Frames without any result count here too and so lower the single-frame accuracy.
                ++frames;
                if (results && !results->empty() && results->front().First == expected) ++top1;
            }
            // Distances of the whole card: to its own entry and to the best other one.
            if (rotation != 0) cv::rotate(copy, copy, scanner::GetFlagForRotation(-rotation));
            cv::Mat straight;
            std::vector<std::vector<cv::Point>> polygon;
            // A frame in which no card is found adds no distances, so there can be fewer of them
            // than frames.
            if (WarpPerspective::GetPerspectiveCorrectedCroppedCard(copy, straight, polygon)) {
                const auto hashes = HashMatcher::ComputeCardHashes(straight);
                scanner::MatchRule rule{};
                const auto ranked = unbounded.FindBestMatch(hashes, &rule);
                if (card) {
                    // Both start at the largest possible distance. With 6 bits to the card's own
                    // entry and 20, 24 and 30 to others, 6 is recorded as genuine and 20 as
                    // impostor.
                    double own = 64, other = 64;
                    for (std::size_t i = 0; i < matcher.size(); ++i) {
                        const double d = scanner::ImageHasher::CompareHash(hashes.fullCard,
                                                                           matcher.fullCardHashes[i].HashMat);
                        if (matcher.savedHashLabels[i] == expected)
                            own = d;
                        else
                            other = std::min(other, d);
                    }
                    genuine.values.push_back(own);
                    impostor.values.push_back(other);
                } else if (rule == scanner::MatchRule::Agreement && !ranked.empty()) {
                    cardFreeAgreed.values.push_back(ranked.front().Second);
                }
            }
            // The vote gets the ranking of the matcher with its normal bound; the unbounded one
            // only feeds the distance figures.
            if (results && !results->empty()) vote.RegisterClassification(*results);
            // Zero stands for "not announced yet", so only the first frame is kept: an
            // announcement at f = 4 gives 5.
            if (!announced.empty() && at == 0) at = f + 1;
        }
        return {announced, at};
    };

    for (int c = 0; c < cards; ++c) {
        for (int rotation : rotations) {
            // The series seeds stay distinct for 40 cards: rotation 0 gives 0 to 156 and rotation
            // 180 gives 180 to 336, while 90 and 270 give numbers that four does not divide. From
            // 46 cards on they would repeat, as card 45 at 0 and card 0 at 180 both give 180.
            const auto [announced, at] = runSeries(
                &images[static_cast<std::size_t>(c)].rgba, images[static_cast<std::size_t>(c)].label,
                static_cast<std::uint32_t>(c * 4 + rotation), rotation, true, false);
            ++series;
            // A silent series still counts in the share of series, but not in the mean number of
            // frames, which is taken over announcements only.
            if (announced.empty()) continue;
            framesToAnnouncement += at;
            (announced == images[static_cast<std::size_t>(c)].label ? announcedRight : announcedWrong)++;
        }
    }
    for (int s = 0; s < freeSeries; ++s) {
        // Odd series show the box and even ones an empty scene, so the box appears only at
        // rotations 90 and 270. The seeds start at 5000, clear of those of the card series.
        const auto [announced, at] =
            runSeries(nullptr, "", 5000U + static_cast<std::uint32_t>(s), rotations[s % 4], true, s % 2 == 1);
        (void)at;
        if (!announced.empty()) ++falseAnnouncements;
    }
    const int announced = announcedRight + announcedWrong;
    std::printf("accuracy_single_frame_top1 %.1f percent\n", 100.0 * top1 / std::max(1, frames));
    // This share is of all series, while accuracy_correct_of_announcements leaves out the silent
    // ones: 150 right and 5 wrong out of 160 give 93.8 and 96.8 percent. The max(1, ...) guards
    // against division by zero.
    std::printf("accuracy_announced_correct %.1f percent_of_series\n",
                100.0 * announcedRight / std::max(1, series));
    std::printf("accuracy_announced_wrong %.1f percent_of_series\n",
                100.0 * announcedWrong / std::max(1, series));
    std::printf("accuracy_correct_of_announcements %.1f percent\n",
                100.0 * announcedRight / std::max(1, announced));
    std::printf("accuracy_frames_to_announcement %.2f frames\n",
                framesToAnnouncement / std::max(1, announced));
    std::printf("accuracy_false_announcements_card_free %d of_%d_series\n", falseAnnouncements, freeSeries);
    for (double p : {0.5, 0.9, 0.99}) {
        std::printf("distance_genuine_full_p%.0f %.0f bits\n", p * 100, genuine.At(p));
    }
    for (double p : {0.01, 0.1, 0.5}) {
        std::printf("distance_impostor_full_p%.0f %.0f bits\n", p * 100, impostor.At(p));
    }
    // Counts against the bound of the normal matcher, not the 64 of the unbounded one, to show how
    // many genuine views lie beyond it.
    const auto over = std::count_if(genuine.values.begin(), genuine.values.end(),
                                    [&](double d) { return d > matcher.MaxAgreedScore; });
    std::printf("distance_genuine_full_over_bound %.2f percent\n",
                100.0 * static_cast<double>(over) /
                    static_cast<double>(std::max<std::size_t>(1, genuine.values.size())));
    // At(0) is the smallest recorded distance; with no such frame it prints -1 beside a count of
    // 0.
    std::printf("distance_card_free_agreed_min %.0f bits\ndistance_card_free_agreed_count %zu frames\n",
                cardFreeAgreed.At(0), cardFreeAgreed.values.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps OpenCV on one thread, so both ways of finding the card are timed on one core.
    cv::setNumThreads(1);
    engine::Debug::SetEchoToStderr(false);
    // The matchers have to be loaded before the checks and benchmarks look them up. The same three
    // sizes are repeated for the registration and for the speedups below, so a change here must be
    // made in all three places.
    for (int entries : {1000, 30000, 100000}) {
        auto matcher = std::make_unique<HashMatcher>();
        matcher->LoadHashTable(RandomTable(entries));
        Matchers()[entries] = std::move(matcher);
    }
    CheckSamePixels();
    CheckSameRanking();
    for (const auto& size : kSizes) {
        benchmark::RegisterBenchmark(("frame_ours_" + SizeName(size)).c_str(), BM_FrameOurs, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("frame_whole_frame_" + SizeName(size)).c_str(), BM_FrameWholeFrame,
                                     size)
            ->Unit(benchmark::kMillisecond);
    }
    for (int entries : {1000, 30000, 100000}) {
        benchmark::RegisterBenchmark(("match_ours_" + std::to_string(entries)).c_str(), BM_MatchOurs, entries)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("match_per_entry_compare_" + std::to_string(entries)).c_str(),
                                     BM_MatchPerEntry, entries)
            ->Unit(benchmark::kMillisecond);
    }
    // A tick costs a camera drawing of some 20 ms besides: a longer run gives enough ticks for a steady mean.
    benchmark::RegisterBenchmark("scan_tick_1280x720", BM_ScanTick, cv::Size(1280, 720))
        ->Unit(benchmark::kMillisecond)
        ->MinTime(4);
    benchmark::Initialize(&argc, argv);
    bench::LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& size : kSizes) {
        const auto n = SizeName(size);
        // Time of the plain way divided by time of ours: 12 ms against 4 ms prints 3.00.
        std::printf("frame_speedup_%s %.2f x\n", n.c_str(),
                    reporter.times["frame_whole_frame_" + n] / reporter.times["frame_ours_" + n]);
    }
    for (int entries : {1000, 30000, 100000}) {
        const auto n = std::to_string(entries);
        std::printf("match_speedup_%s %.1f x\n", n.c_str(),
                    reporter.times["match_per_entry_compare_" + n] / reporter.times["match_ours_" + n]);
    }
    std::printf("scan_tick_without_camera_drawing_1280x720 %.4f ms\n", g_tickMs);
    std::printf("scan_tick_without_camera_drawing_1280x720_p90 %.4f ms\n", g_tickP90Ms);
    std::printf("scan_tick_main_thread_1280x720 %.4f ms\n", g_mainShareMs);
    AccuracyRun();
    return 0;
}
