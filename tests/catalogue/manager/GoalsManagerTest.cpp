// SPDX-License-Identifier: MIT
#include "CatalogueTest.h"
#include "engine/log/LogCapture.h"

namespace catalogue_manager_test {
namespace {

// The asset name and the goal name are independent. Goals are looked up by goalName, which lets a
// test give two assets, such as a1 and a2, the same goal.
engine::packages::PackageEntry GoalEntry(const std::string& asset, const std::string& name,
                                         const std::string& query) {
    nlohmann::json goal{{"goalName", name}, {"goalIcon", ""}, {"goalQuery", query}};
    return contentpack::DataAssetEntry(asset, "GoalInfo", goal.dump());
}

// The names listed are goalName values, not asset names, and their order is the order the goals
// are expected in.
engine::packages::PackageEntry GoalsManifest(const std::vector<std::string>& names) {
    nlohmann::json manifest{{"goalsToLoad", names}};
    return contentpack::DataAssetEntry("goalsdatamanifestnew", "GoalsDataManifest", manifest.dump());
}

class GoalsManagerTest : public CatalogueTest {
  protected:
    // Publishes one goals package and starts GoalsManager without the other three managers. True
    // needs both a routine that ended and a successful initialisation.
    bool StartWith(std::vector<engine::packages::PackageEntry> assets) {
        Publish({{"goals", "", std::move(assets)}});
        StartServices();
        goals = Manager<catalogue::GoalsManager>("GoalsManager");
        return Run(goals->InitializeManager()) && goals->SuccessfulInit();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& g : goals->goals) out.push_back(g->goalName);
        return out;
    }
};

// The package holds C before A while the manifest says A, B, C, so the result A, C shows that the
// manifest decides the order. B has no asset: it is logged and left out without failing the start.
TEST_F(GoalsManagerTest, ManifestOrdersTheGoalsAndNamesWithoutAnAssetAreSkipped) {
    engine::LogCapture log;
    ASSERT_TRUE(StartWith(
        {GoalEntry("c", "C", "[EN Type] = 'W'"), GoalEntry("a", "A", ""), GoalsManifest({"A", "B", "C"})}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(log.Contains("Couldn't find goal in bundle. Specified by manifest: B"));
    ASSERT_TRUE(goals->GetGoal("C"));
    EXPECT_EQ(goals->GetGoal("C")->goalQuery, "[EN Type] = 'W'");
    EXPECT_EQ(goals->GetGoal("B"), nullptr);
    EXPECT_NE(std::find(coordinator.loadTexts.begin(), coordinator.loadTexts.end(), "ui_loadgoal"),
              coordinator.loadTexts.end());
}

// The package does contain A, so the null answer comes from the missing initialisation and not
// from an unknown name.
TEST_F(GoalsManagerTest, GetGoalBeforeLoadingAnswersNone) {
    Publish({{"goals", "", {GoalEntry("a", "A", "")}}});
    StartServices();
    goals = Manager<catalogue::GoalsManager>("GoalsManager");
    EXPECT_EQ(goals->GetGoal("A"), nullptr);
}

// Without a manifest the order of the package counts: a1, b, a2 give A, B. The query "first"
// proves that a2 did not replace a1.
TEST_F(GoalsManagerTest, DuplicateNameKeepsTheFirstAndMissingManifestOffersEveryGoal) {
    engine::LogCapture log;
    ASSERT_TRUE(
        StartWith({GoalEntry("a1", "A", "first"), GoalEntry("b", "B", ""), GoalEntry("a2", "A", "second")}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(goals->GetGoal("A")->goalQuery, "first");
    EXPECT_TRUE(log.Contains("Duplicate goal in bundle, the first one is kept: A"));
    EXPECT_TRUE(
        log.Contains("Couldn't find goals manifest GoalsDataManifestNew; offering every goal of the bundle"));
}

TEST_F(GoalsManagerTest, MissingPackageLeavesNoGoalsAndNoFailure) {
    // An empty card manifest gives the content tree something to publish while the goals package
    // stays absent. StartWith cannot be used, since it would publish one.
    Publish({ManifestPackage({})});
    StartServices();
    goals = Manager<catalogue::GoalsManager>("GoalsManager");
    ASSERT_TRUE(Run(goals->InitializeManager()));
    EXPECT_TRUE(goals->SuccessfulInit());
    EXPECT_TRUE(goals->goals.empty());
}

}  // namespace
}  // namespace catalogue_manager_test
