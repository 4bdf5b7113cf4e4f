// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "scanner/ClassifyCard.h"
#include "scanner/HashMatcher.h"
#include "scanner/HashTableFile.h"
#include "scanner/MinList.h"
#include "tools/contenthash/ContentHash.h"
#include "tools/contenthash/SyntheticScene.h"

namespace {

using scanner::HashMatcher;
using scanner::MatchRule;
using scanner::MinList;
using scanner::ResultList;

// Checks the way from scores to a decision, then the loading of hash tables and the recognition of
// whole frames. A bounded list keeps the best scores, the matcher weighs three such lists under a
// rule, and a table must pass its checks before the matcher holds any entry. The recognition tests
// join these parts: they draw cards, build a table from them, render one card into a camera frame
// and expect its label first. Lower scores are better throughout, and the order of equal scores
// matters to the results.
std::vector<std::string> Labels(const ResultList& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p.First);
    return out;
}

// With room for three, the list goes a; b, a; b, c, a. Then d is dropped, and e enters before c
// and pushes a out, which leaves b, e, c.
TEST(MinListTest, KeepsTheSmallestAndPutsTheLatestOfEqualScoresFirst) {
    MinList list(3);
    list.Add(5, "a");
    list.Add(2, "b");
    list.Add(5, "c");
    list.Add(9, "d");  // full, worse than the worst: dropped
    list.Add(5, "e");  // ties the worst: goes in before the equal ones, the last one falls out
    EXPECT_EQ(Labels(list.GetAllOrderedPairs()), (std::vector<std::string>{"b", "e", "c"}));
    EXPECT_EQ(list.GetTopScorer(), "b");
    EXPECT_EQ(list.GetEntryByIndex(1), (scanner::Pair<std::string, double>{"e", 5}));
    // The bound is exclusive: both entries that score exactly 5 stay out.
    EXPECT_EQ(Labels(list.GetEntriesUnderScore(5)), (std::vector<std::string>{"b"}));
    EXPECT_EQ(list.ToString(), "b: 2\ne: 5\nc: 5\n");
}

TEST(MinListTest, EmptyListHasNoTopScorer) {
    const MinList list(10);
    // The cast to void discards the result on purpose, so that a return value marked as not to be
    // ignored gives no warning.
    EXPECT_THROW((void)list.GetTopScorer(), std::out_of_range);
}

// Builds a list from entries written best first. Equal scores end up in reverse order of adding,
// so {b 13, c 13} must be added as c, then b, to read b, c again. Adding in the written order
// would swap them and change which label a decision sees first.
MinList ListOf(const ResultList& entries) {
    MinList list(10);
    // Added worst first so that the list order is the one written.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) list.Add(it->Second, it->First);
    return list;
}

// One row of the decision table: the scores for the full card and for the two illustration hashes,
// each best first, then the rule that must be chosen and the labels it must return. Empty labels
// mean that the rule finds no card.
struct DecisionCase {
    const char* name;
    ResultList full, illustrationP, illustrationD;
    MatchRule rule;
    std::vector<std::string> labels;
};

class DecisionTest : public testing::TestWithParam<DecisionCase> {};

TEST_P(DecisionTest, ThreeWayDecision) {
    engine::LogCapture log;
    const auto& c = GetParam();
    HashMatcher matcher;
    // Filled in by the call as an out parameter. Checking it as well as the labels tells apart two
    // rules that happen to return the same list.
    MatchRule rule{};
    const auto result =
        matcher.GetResultsFromScores(ListOf(c.full), ListOf(c.illustrationP), ListOf(c.illustrationD), &rule);
    EXPECT_EQ(rule, c.rule);
    EXPECT_EQ(Labels(result), c.labels);
}

// Agreement returns the full-card list when its top label also leads an illustration list: in
// AgreementWithDHash, a leads full (10) and illustrationD (5), so b leading illustrationP doesn't
// matter. SingleIllustration returns the illustrationP list, led by b at 12.9. In MergeBound the
// three tops are x, b and c, so none agree; x is left out although its full score of 10 is the
// best, since its illustration score is 13.5. In the last case all tops are a, but at 27, 25 and
// 26, and the result stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecisionTest,
    testing::Values(
        DecisionCase{"AgreementIgnoresCase",
                     {{"sm1_1_en", 4}, {"sm1_2_en", 20}},
                     {{"SM1_1_EN", 6}, {"sm1_2_en", 30}},
                     {{"sm1_2_en", 3}},
                     MatchRule::Agreement,
                     {"sm1_1_en", "sm1_2_en"}},
        DecisionCase{"AgreementWithDHash",
                     {{"a_1_x", 10}, {"b_1_x", 11}},
                     {{"b_1_x", 12}, {"a_1_x", 14}},
                     {{"a_1_x", 5}},
                     MatchRule::Agreement,
                     {"a_1_x", "b_1_x"}},
        // 13.0 is not below 13: only one illustration counts.
        DecisionCase{"SingleIllustration",
                     {{"a_1_x", 30}, {"b_1_x", 31}},
                     {{"b_1_x", 12.9}, {"c_1_x", 13.0}},
                     {{"c_1_x", 2}},
                     MatchRule::SingleIllustration,
                     {"b_1_x", "c_1_x"}},
        // 13 takes part in the merge, 13.5 does not.
        DecisionCase{"MergeBound",
                     {{"x_1_x", 10}, {"b_1_x", 20}, {"c_1_x", 30}},
                     {{"b_1_x", 13}, {"c_1_x", 13}, {"x_1_x", 13.5}},
                     {{"c_1_x", 1}},
                     MatchRule::Merge,
                     {"b_1_x", "c_1_x"}},
        DecisionCase{"EmptyMerge", {{"a_1_x", 30}}, {{"b_1_x", 20}}, {{"c_1_x", 20}}, MatchRule::Merge, {}},
        // An agreement far from the table is what a still card-free scene gives: it does not decide.
        DecisionCase{"DistantAgreementDoesNotDecide",
                     {{"a_1_x", 27}, {"b_1_x", 29}},
                     {{"a_1_x", 25}},
                     {{"a_1_x", 26}},
                     MatchRule::Merge,
                     {}}),
    [](const auto& info) { return info.param.name; });

// Both entries have the same hashes as the probe, so each scores 0 and only the order of adding
// separates them. The rule that the latest of equal scores goes first makes the second entry win.
// Reordering a table can therefore change the answer for cards that look alike.
TEST(HashMatcherTest, LaterOfTwoEqualEntriesWins) {
    scanner::HashSaveFile table;
    table.labels = {"s_1_en", "s_2_en"};
    table.fullCardPHashes = {std::vector<std::uint8_t>(8, 0), std::vector<std::uint8_t>(8, 0)};
    table.illustrationPHashes = table.fullCardPHashes;
    table.illustrationDHashes = table.fullCardPHashes;
    HashMatcher matcher;
    matcher.LoadHashTable(table);
    scanner::CardHashes probe;
    probe.fullCard = cv::Mat(1, 8, CV_8UC1, cv::Scalar(0));
    // The clone gives the illustration its own pixels; plain assignment of a cv::Mat would share
    // them.
    probe.illustration = probe.fullCard.clone();
    engine::LogCapture log;
    const auto result = matcher.FindBestMatch(probe);
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result.front().First, "s_2_en");
    EXPECT_TRUE(log.Contains("Top Scorers Match on winner: s_2_en"));
}

// Turns the table into bytes so that the test goes through the matcher's byte loader, not the
// overload that takes a ready table.
std::vector<std::uint8_t> TableBytes(const scanner::HashTableData& data) {
    return scanner::WriteHashTable(data);
}

TEST(HashMatcherTest, RefusesAHashThatIsNotEightBytesAndStaysEmpty) {
    // The fields are the labels, the full-card hashes and the two illustration hash lists. Only
    // the third is wrong, with seven bytes, and the message must name that array, the index and
    // the length found.
    scanner::HashTableData data{{"a_1_en"},
                                {std::vector<std::uint8_t>(8)},
                                {std::vector<std::uint8_t>(7)},
                                {std::vector<std::uint8_t>(8)}};
    HashMatcher matcher;
    try {
        matcher.LoadHashTable(TableBytes(data));
        // FAIL returns from the test, so the checks further down run only after a refusal.
        FAIL() << "a short hash was accepted";
    } catch (const scanner::HashTableError& e) {
        EXPECT_STREQ(e.what(), "hash table refused: illustrationPHashes[0] has 7 bytes, not 8");
    }
    // A refused load must leave no entries behind, not even those that were read before the bad
    // one.
    EXPECT_EQ(matcher.size(), 0U);

    // Every tick on the empty matcher fails and registers nothing.
    engine::LogCapture log;
    cv::Mat frame =
        contenthash::CameraFrame(contenthash::RenderUprightScene(
                                     contenthash::DrawSampleCard(1),
                                     {{640, 480}, 1, contenthash::CardCorners({640, 480}, 320, 0, 0), false}),
                                 0);
    // A failed classification comes back as an empty optional plus a log line. The exception
    // doesn't leave ClassifyFrame, so a caller in a scan loop can go on to the next frame.
    EXPECT_FALSE(scanner::ClassifyFrame(frame, 0, matcher, false).has_value());
    EXPECT_TRUE(log.ContainsSubstring("Classify failed:\nException msg: "));
}

// Covers two stages. Four junk bytes fail while they are parsed, before a matcher is involved. The
// second table is built in memory, so it skips parsing and is caught by the matcher's own check:
// three arrays have two entries and one has a single entry.
TEST(HashMatcherTest, RefusesDamagedBytesAndUnequalArrays) {
    const std::vector<std::uint8_t> junk{0, 1, 2, 3};
    EXPECT_THROW(scanner::HashSaveFile::Load(junk), scanner::HashTableError);
    scanner::HashSaveFile table;
    table.labels = {"a_1_en", "a_2_en"};
    table.fullCardPHashes = {std::vector<std::uint8_t>(8), std::vector<std::uint8_t>(8)};
    table.illustrationPHashes = {std::vector<std::uint8_t>(8)};
    table.illustrationDHashes = table.fullCardPHashes;
    HashMatcher matcher;
    try {
        matcher.LoadHashTable(table);
        FAIL() << "unequal arrays were accepted";
    } catch (const scanner::HashTableError& e) {
        EXPECT_STREQ(e.what(), "hash table refused: its four arrays differ in length");
    }
    EXPECT_EQ(matcher.size(), 0U);
}

TEST(HashMatcherTest, TableRoundTripsThroughTheSerialiser) {
    std::vector<contenthash::LabelledImage> images;
    for (int i = 0; i < 4; ++i)
        images.push_back(
            {"sv" + std::to_string(i) + "_7_en", contenthash::DrawSampleCard(static_cast<std::uint32_t>(i))});
    const auto table = contenthash::BuildHashTable(images);
    // Labels and hashes belong together by index, so the order within each array has to survive as
    // well as the values.
    const auto loaded = scanner::HashSaveFile::Load(table.Serialise());
    EXPECT_EQ(loaded.labels, table.labels);
    EXPECT_EQ(loaded.fullCardPHashes, table.fullCardPHashes);
    EXPECT_EQ(loaded.illustrationDHashes, table.illustrationDHashes);
}

// One view of a card. The card is an index into the twelve drawn images, tilt and skew shape its
// corners, and rotation is the turn of the camera frame in degrees.
struct SceneCase {
    const char* name;
    int card;
    float tilt, skew;
    int rotation;
    double blur, noise, light;
};

class RecognitionTest : public testing::TestWithParam<SceneCase> {};

// Builds a fresh table of twelve cards, then follows the route of a real frame: place the card in
// an upright scene, disturb it, turn it as the camera would and classify it. The seed is fixed, so
// the noise is the same on every run.
TEST_P(RecognitionTest, RecognisesTheCardInView) {
    engine::LogCapture log;
    std::vector<contenthash::LabelledImage> images;
    for (int i = 0; i < 12; ++i)
        images.push_back({"s1_" + std::to_string(i + 1) + "_en",
                          contenthash::DrawSampleCard(static_cast<std::uint32_t>(i))});
    HashMatcher matcher;
    matcher.LoadHashTable(contenthash::BuildHashTable(images));

    const auto& c = GetParam();
    contenthash::SceneOptions options;
    options.seed = 11;
    options.corners = contenthash::CardCorners(options.frameSize, 360, c.tilt, c.skew);
    options.blurSigma = c.blur;
    options.noiseSigma = c.noise;
    options.lightGain = c.light;
    cv::Mat frame = contenthash::CameraFrame(
        contenthash::RenderUprightScene(images[static_cast<std::size_t>(c.card)].rgba, options), c.rotation);
    // The frame was turned by c.rotation, so the classifier is given the opposite turn to undo it.
    // Rotated90 passes -90, and for that GetFlagForRotation gives a counterclockwise quarter turn.
    // With the wrong sign, quarter turns would leave the card upside down, while 0 and 180 would
    // still pass.
    const auto results = scanner::ClassifyFrame(frame, -c.rotation, matcher, false);
    ASSERT_TRUE(results.has_value());
    // An optional can hold an empty list, so both checks are needed before front() is read.
    ASSERT_FALSE(results->empty());
    EXPECT_EQ(results->front().First, images[static_cast<std::size_t>(c.card)].label);
}

// Each scene uses a different card, from the first (0) to the last (11), so a matcher that
// favoured one entry couldn't pass them all.
INSTANTIATE_TEST_SUITE_P(Scenes, RecognitionTest,
                         testing::Values(SceneCase{"Straight", 0, 0, 0, 0, 0, 0, 1},
                                         SceneCase{"Tilted", 5, 7, 0.06F, 0, 0.8, 3, 1},
                                         SceneCase{"Rotated90", 3, -4, 0.03F, 90, 0.5, 2, 0.9},
                                         SceneCase{"Rotated180", 7, 3, 0, 180, 0, 2, 1.1},
                                         SceneCase{"Rotated270", 11, 0, 0.05F, 270, 0.7, 4, 1}),
                         [](const auto& info) { return info.param.name; });

struct FlagCase {
    int amount;
    int flag;
};

// A negative angle means the same turn as its positive counterpart a full circle away: -270 gives
// the flag for 90, and -90 the flag for 270.
TEST(RotationTest, FlagsForEachCounterRotation) {
    for (const auto& [amount, flag] : std::vector<FlagCase>{{90, cv::ROTATE_90_CLOCKWISE},
                                                            {180, cv::ROTATE_180},
                                                            {270, cv::ROTATE_90_COUNTERCLOCKWISE},
                                                            {-90, cv::ROTATE_90_COUNTERCLOCKWISE},
                                                            {-270, cv::ROTATE_90_CLOCKWISE},
                                                            {-180, cv::ROTATE_180}}) {
        EXPECT_EQ(scanner::GetFlagForRotation(amount), flag) << amount;
    }
    // Zero is refused too, as there is no flag for no turn, so a caller must leave out the
    // rotation step in that case. The message shows the angle after whole turns are taken off:
    // -400 % 360 is -40 in C++, where the remainder keeps the sign of the left operand.
    for (const auto& [amount, text] :
         std::vector<std::pair<int, std::string>>{{0, "0"}, {45, "45"}, {-400, "-40"}}) {
        try {
            scanner::GetFlagForRotation(amount);
            ADD_FAILURE() << amount;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      "GetFlagForRotation was called with unsupported rotation:" + text);
        }
    }
}

}  // namespace
