// SPDX-License-Identifier: MIT
#include "scanner/ClassifierHistory.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log/LogCapture.h"

namespace {

using scanner::ClassifierHistory;
using scanner::ResultList;

// Feeds ranked passes into a ClassifierHistory and checks which label it announces, and with which
// runner-ups. Patterns builds the hidden-card list that the history fetches through a callback,
// Pass builds one ranked result, and Vote joins a history to a listener that records
// announcements. Three passes with the same visible top label trigger an announcement; a different
// label or a pause starts the count again.
catalogue::HiddenCardPatterns Patterns(const std::vector<std::string>& texts) {
    std::vector<std::shared_ptr<const catalogue::HiddenCardPattern>> out;
    for (const auto& t : texts) out.push_back(std::make_shared<const catalogue::HiddenCardPattern>(t));
    return catalogue::HiddenCardPatterns(std::move(out));
}

struct Announcement {
    std::string label;
    std::vector<std::string> runnerUps;
    bool operator==(const Announcement&) const = default;
};

// The listener keeps a pointer to this object, so a Vote has to stay where it was built. The
// hidden texts are captured by value because the history may ask for them after the constructor's
// argument is gone.
struct Vote {
    explicit Vote(std::vector<std::string> hidden = {}) : history([hidden] { return Patterns(hidden); }) {
        history.AddObjectClassifiedListener(
            [this](const std::string& label, const std::vector<std::string>& runnerUps) {
                announced.push_back({label, runnerUps});
            });
    }
    engine::LogCapture log;
    ClassifierHistory history;
    std::vector<Announcement> announced;
};

// One pass: a top label and its runner-ups; an empty list is a pass that found nothing.
ResultList Pass(const std::vector<std::string>& labels) {
    // Scores are the positions 1, 2, 3 and so on, so the first label given is the top one.
    ResultList out;
    double score = 1;
    for (const auto& l : labels) out.push_back({l, score++});
    return out;
}

struct VoteCase {
    const char* name;
    std::vector<std::vector<std::string>> passes;
    std::vector<Announcement> expected;
};

class VotingTest : public testing::TestWithParam<VoteCase> {};

TEST_P(VotingTest, AnnouncesAfterThreeAgreeingPasses) {
    Vote vote;
    for (const auto& p : GetParam().passes) vote.history.RegisterClassification(Pass(p));
    EXPECT_EQ(vote.announced, GetParam().expected);
}

// In ThreeInARow the runner-ups are b, then c and b, then none, and they are handed over as b, c
// with the repeat dropped. In AnnouncedOnceThenStartsAgain the third pass announces and clears the
// run, so passes four and five count as 1 and 2 and stay silent.
INSTANTIATE_TEST_SUITE_P(
    Runs, VotingTest,
    testing::Values(
        VoteCase{"ThreeInARow",
                 {{"a_1_en", "b_1_en"}, {"a_1_en", "c_1_en", "b_1_en"}, {"a_1_en"}},
                 {{"a_1_en", {"b_1_en", "c_1_en"}}}},
        VoteCase{"TwoIsNotEnough", {{"a_1_en"}, {"a_1_en"}}, {}},
        // The B restarts the run: only the last run's runner-ups are handed over.
        VoteCase{"InterruptedRun",
                 {{"a_1_en", "x_1_en"},
                  {"a_1_en"},
                  {"b_1_en", "y_1_en"},
                  {"a_1_en", "z_1_en"},
                  {"a_1_en"},
                  {"a_1_en"}},
                 {{"a_1_en", {"z_1_en"}}}},
        // A pass with nothing found neither counts nor breaks the run.
        VoteCase{"EmptyPassInBetween", {{"a_1_en"}, {}, {"a_1_en"}, {}, {}, {"a_1_en"}}, {{"a_1_en", {}}}},
        VoteCase{"AnnouncedOnceThenStartsAgain",
                 {{"a_1_en"}, {"a_1_en"}, {"a_1_en"}, {"a_1_en"}, {"a_1_en"}},
                 {{"a_1_en", {}}}}),
    [](const auto& info) { return info.param.name; });

TEST(ClassifierHistoryTest, PausedVoteIgnoresPassesAndForgetsTheRun) {
    Vote vote;
    vote.history.RegisterClassification(Pass({"a_1_en"}));
    vote.history.RegisterClassification(Pass({"a_1_en"}));
    vote.history.PauseCallbacks();
    vote.history.RegisterClassification(Pass({"a_1_en"}));
    EXPECT_FALSE(vote.history.LastStoredCard().has_value());
    vote.history.ResumeCallbacks();
    // Had the two passes before the pause been kept, this one would be the third and would
    // announce. The count of 1 shows that it starts a new run.
    vote.history.RegisterClassification(Pass({"a_1_en"}));
    EXPECT_TRUE(vote.announced.empty());
    EXPECT_EQ(vote.history.StoredCardRegistrationCount(), 1);
}

// Listeners run in the order they were added: the recorder in Vote, the one that pauses, then the
// one that looks. Pausing forgets the run, so a list read from the live run would reach the last
// listener empty.
TEST(ClassifierHistoryTest, ListenerThatPausesDoesNotEmptyTheNextListenersList) {
    Vote vote;
    vote.history.AddObjectClassifiedListener(
        [&](const std::string&, const std::vector<std::string>&) { vote.history.PauseCallbacks(); });
    std::vector<std::string> seenByLast;
    vote.history.AddObjectClassifiedListener(
        [&](const std::string&, const std::vector<std::string>& runnerUps) { seenByLast = runnerUps; });
    for (int i = 0; i < 3; ++i) vote.history.RegisterClassification(Pass({"a_1_en", "b_1_en"}));
    EXPECT_EQ(seenByLast, (std::vector<std::string>{"b_1_en"}));
    EXPECT_TRUE(vote.log.Contains("Object classified as: a_1_en"));
}

// The first pattern is tied to the start and hits both sv9 labels, the second matches in the
// middle of sv1_12a_en. The fourth label is hidden as well, which is why no runner-up is left.
TEST(ClassifierHistoryTest, HiddenCardsArePurgedBeforeTheyCount) {
    Vote vote({"^sv9_", "_12a_"});
    // The top two are hidden: the run belongs to the visible third.
    for (int i = 0; i < 3; ++i)
        vote.history.RegisterClassification(Pass({"sv9_1_en", "sv1_12a_en", "sv1_3_en", "sv9_2_en"}));
    EXPECT_EQ(vote.announced, (std::vector<Announcement>{{"sv1_3_en", {}}}));
}

// The visible passes are the first, third and fourth. If the hidden pass broke the run, the count
// would stop at 2 and nothing would be announced.
TEST(ClassifierHistoryTest, AllHiddenPassChangesNothing) {
    Vote vote({"sv9"});
    vote.history.RegisterClassification(Pass({"sv1_1_en"}));
    vote.history.RegisterClassification(Pass({"sv9_1_en", "sv9_2_en"}));
    vote.history.RegisterClassification(Pass({"sv1_1_en"}));
    vote.history.RegisterClassification(Pass({"sv1_1_en"}));
    EXPECT_EQ(vote.announced, (std::vector<Announcement>{{"sv1_1_en", {}}}));
}

TEST(ClassifierHistoryTest, PatternsAreFetchedOnce) {
    int fetched = 0;
    ClassifierHistory history([&] {
        ++fetched;
        return Patterns({"x"});
    });
    history.RegisterClassification(Pass({"a_1_en"}));
    history.RegisterClassification(Pass({"a_1_en"}));
    EXPECT_EQ(fetched, 1);
}

}  // namespace
