// SPDX-License-Identifier: MIT
#include "CatalogueTest.h"
#include "engine/log/LogCapture.h"

namespace catalogue_manager_test {
namespace {

// Tests how the release schedule becomes two kinds of answer: the card databases of a set in date
// order, and the name patterns that hide content not yet released. StartWith publishes a schedule
// as the only package and runs the manager's start-up; the tests then ask the manager itself or
// its static methods. The hidden answers depend on the clock and the language as well as the
// schedule. The last test stands apart and covers the registration and clock of the loading
// coordinator.
class ReleaseManagerTest : public CatalogueTest {
  protected:
    bool StartWith(const std::string& schedule) {
        Publish({SchedulePackage(schedule)});
        StartServices();
        release = Manager<catalogue::ReleaseManager>("ReleaseManager");
        // Both parts are needed: Run says that the routine finished, which it also does when the
        // start-up failed, and SuccessfulInit says how it went.
        return Run(release->InitializeManager()) && release->SuccessfulInit();
    }
    std::vector<std::string> Databases(const std::string& set) {
        std::vector<std::string> out;
        for (const auto& r : release->GetDatabaseReleasesForSet(set)) out.push_back(r.cardDatabase);
        return out;
    }
};

TEST_F(ReleaseManagerTest, DatabasesOfASetComeInDateOrderMatchedIgnoringCase) {
    ASSERT_TRUE(StartWith(R"({"releases": [
        {"releaseDateUTC": "2023-02-01", "cardDatabases": [{"seriesID": "sm1", "databaseName": "SM1b_{0}"}]},
        {"releaseDateUTC": "1/1/2023", "cardDatabases": [{"seriesID": "SM1", "databaseName": "SM1a_{0}"},
                                                          {"seriesID": "SM1", "databaseName": "SM1x_{0}"}]},
        {"releaseDateUTC": "2023-03-01T00:00:00+01:00", "cardDatabases": [{"seriesID": "XY2", "databaseName": "XY2_{0}"}]},
        {"releaseDateUTC": "2023-01-15T10:00:00Z", "unknown": 1}
    ]})"));
    // The January release comes first although it is listed second. It names two databases for SM1
    // and only the first, SM1a, is returned. The last release has no databases and an unknown key,
    // and neither is an error.
    EXPECT_EQ(Databases("SM1"), (std::vector<std::string>{"SM1a_{0}", "SM1b_{0}"}));
    EXPECT_EQ(Databases("sm1"), Databases("SM1"));
    EXPECT_TRUE(Databases("ZZ9").empty());
    const auto xy = release->GetDatabaseReleasesForSet("xy2");
    ASSERT_EQ(xy.size(), 1u);
    // Midnight on 1 March at +01:00 is 23:00 on 28 February in UTC.
    EXPECT_EQ(xy[0].releaseDateUTC.dateTime, core::MakeDateTime(2023, 2, 28, 23, 0));
}

TEST_F(ReleaseManagerTest, HiddenPatternsAreThoseOfFutureReleasesLastFirstWithTheLanguage) {
    catalogue::CatalogueLanguage::SetSource([] { return std::string("fr"); });
    ASSERT_TRUE(StartWith(R"({"releases": [
        {"releaseDateUTC": "2026-07-01", "assetBundles": ["sm12", "sm12_.*_{0}"]},
        {"releaseDateUTC": "2026-05-01", "assetBundles": ["old"]},
        {"releaseDateUTC": "2026-06-01T12:00:01Z", "assetBundles": ["soon_{0}_{0}"]}
    ]})"));
    // A release one second ahead of the clock still counts as future, while the one from May is
    // left out. Each {0} in a name is replaced, so "soon_{0}_{0}" becomes "soon_fr_fr", and the
    // bundles of one release keep their listed order.
    EXPECT_EQ(catalogue::ReleaseManager::GetHiddenCardIDs(),
              (std::vector<std::string>{"soon_fr_fr", "sm12", "sm12_.*_fr"}));
    const auto hidden = catalogue::ReleaseManager::GetHiddenPatterns();
    // A pattern need only match part of a name, so the plain "sm12" hides "sm125" too.
    EXPECT_TRUE(hidden.Matches("sm125"));
    EXPECT_TRUE(hidden.Matches("sm12_5_fr"));
    EXPECT_FALSE(hidden.Matches("old"));
    // The same compiled pattern every time.
    EXPECT_EQ(hidden.patterns()[1].get(), catalogue::ReleaseManager::GetHiddenPatterns().patterns()[1].get());
    now = core::MakeDateTime(2026, 8, 1);
    // The coordinator is handed a pointer, so the time must outlive its use; the fixture member
    // does.
    core::LoadingCoordinator::SetDateTimeOverrideForTests(&now);
    EXPECT_TRUE(catalogue::ReleaseManager::GetHiddenCardIDs().empty())
        << "recomputed from the time of each call";
}

TEST_F(ReleaseManagerTest, InvalidPatternIsLoggedOnceAtLoad) {
    engine::LogCapture log;
    // The open parenthesis is never closed, which makes this an invalid regular expression.
    ASSERT_TRUE(StartWith(R"({"releases": [{"releaseDateUTC": "2027-01-01", "assetBundles": ["sm1(2"]}]})"));
    EXPECT_TRUE(log.ContainsSubstring("Invalid hidden card pattern \"sm1(2\""));
    catalogue::ReleaseManager::GetHiddenPatterns();
    catalogue::ReleaseManager::GetHiddenPatterns();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // The text that does not compile is matched literally, anywhere in the name, so the content it
    // names stays hidden.
    EXPECT_TRUE(catalogue::ReleaseManager::GetHiddenPatterns().Matches("xsm1(2"));
}

TEST_F(ReleaseManagerTest, BadScheduleOrMissingAssetIsTheManagersFailure) {
    struct Case {
        std::string schedule, message;
    };
    const std::vector<Case> cases = {
        {"not json", "Couldn't read releaseDateInfo: Release schedule is not JSON: "},
        {R"({"releases": [{"releaseDateUTC": "31.12.2026"}]})",
         "Couldn't read releaseDateInfo: Release 0: the date \"31.12.2026\" does not parse"},
        {R"({"releases": [{"releaseDateUTC": "2026-01-01", "cardDatabases": 3}]})",
         "Couldn't read releaseDateInfo: Release 0: \"cardDatabases\" is not an array"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(StartWith(c.schedule)) << c.schedule;
        EXPECT_TRUE(log.ContainsSubstring(c.message)) << c.schedule;
        // Each case publishes and starts its own services, so those of the last case must be gone
        // first.
        DestroyAll();
    }
    Publish({ManifestPackage({})});
    StartServices();
    engine::LogCapture log;
    release = Manager<catalogue::ReleaseManager>("ReleaseManager");
    // The routine runs to its end even when the asset is missing; the failure shows only in
    // SuccessfulInit.
    ASSERT_TRUE(Run(release->InitializeManager()));
    EXPECT_FALSE(release->SuccessfulInit());
    EXPECT_TRUE(log.ContainsSubstring("Couldn't load releaseDateInfo."));
}

TEST_F(ReleaseManagerTest, NoFutureReleaseHidesNothingAndNoManagerAnswersEmpty) {
    // No manager has been started yet, and the static call must answer with an empty list.
    EXPECT_TRUE(catalogue::ReleaseManager::GetHiddenCardIDs().empty());
    ASSERT_TRUE(StartWith(R"({"releases": [{"releaseDateUTC": "2026-01-01", "assetBundles": ["a"]}]})"));
    EXPECT_TRUE(catalogue::ReleaseManager::GetHiddenCardIDs().empty());
    EXPECT_TRUE(catalogue::ReleaseManager::GetHiddenPatterns().empty());
    EXPECT_FALSE(catalogue::ReleaseManager::GetHiddenPatterns().Matches("a"));
}

TEST(LoadingCoordinatorTest, CallsReachTheRegisteredCoordinatorOnly) {
    StandInCoordinator first;
    core::SetLoadText("ui_loadowned");
    core::AddLoadPercentage(0.5f);
    // With nobody registered the calls above are dropped and the increment is zero.
    EXPECT_EQ(core::LoadIncrement(), 0.0f);
    core::LoadingCoordinator::Register(&first);
    core::SetLoadText("ui_loadgoal");
    core::AddLoadPercentage(0.5f);
    EXPECT_EQ(core::LoadIncrement(), 0.25f);
    StandInCoordinator other;
    // Unregistering a coordinator that is not the current one changes nothing, so a late call from
    // another object cannot remove the active one.
    core::LoadingCoordinator::Unregister(&other);
    EXPECT_EQ(core::LoadingCoordinator::instance(), &first);
    core::LoadingCoordinator::Unregister(&first);
    EXPECT_EQ(core::LoadingCoordinator::instance(), nullptr);
    EXPECT_EQ(first.loadTexts, std::vector<std::string>{"ui_loadgoal"});
    // Only the second 0.5 arrived. A total of 1.0 would mean that the call made before
    // registration was kept.
    EXPECT_FLOAT_EQ(first.total, 0.5f);
    const auto fixed = core::MakeDateTime(2030, 1, 2);
    core::LoadingCoordinator::SetDateTimeOverrideForTests(&fixed);
    EXPECT_EQ(core::LoadingCoordinator::GetDateTime(), fixed);
    // The override points at a local variable, so it is cleared before the test returns. Null
    // brings back the real clock.
    core::LoadingCoordinator::SetDateTimeOverrideForTests(nullptr);
    EXPECT_GT(core::LoadingCoordinator::GetDateTime(), core::MakeDateTime(2025, 1, 1));
}

}  // namespace
}  // namespace catalogue_manager_test
