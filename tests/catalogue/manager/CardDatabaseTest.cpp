// SPDX-License-Identifier: MIT
#include "CatalogueTest.h"
#include "catalogue/data/CardTableMoment.h"
#include "engine/log/LogCapture.h"
#include "engine/routine/WorkerPool.h"

namespace catalogue_manager_test {
namespace {

using contentpack::PackageSpec;

// Both dates lie before 2026-06-01T12:01:00Z, which a test below uses as one minute ahead of the
// test clock, so releases with either date are already out. They differ only so that one is newer.
const char* kPast = "2026-01-01T00:00:00Z";
const char* kLater = "2026-03-01T00:00:00Z";

// The helpers build package lists and schedules without publishing them. A test edits the list,
// then calls Publish, StartServices and StartManagers in that order, so the content is settled
// before the managers look for it.
class CardDatabaseTest : public CatalogueTest {
  protected:
    // Series ALP with the sets given, each released once in the past with table SET_{0}, thumbnails 0.
    std::vector<PackageSpec> Catalogue(const std::vector<std::string>& sets) {
        // Tests that edit the list rely on its positions: 0 is the manifest, 1 the series, then
        // each set adds table, description and thumbnails. The first set therefore has its table
        // at 2 and its description at 3.
        std::vector<PackageSpec> specs{ManifestPackage({{"ALP", sets}}), SeriesPackage("ALP")};
        for (const auto& set : sets) {
            specs.push_back(TablePackage(set + "_en", Table(set, 5)));
            specs.push_back(SetPackage(set));
            specs.push_back(ThumbsPackage(set, 0));
        }
        // The list holds no release schedule; each caller appends one, choosing names, dates and
        // patterns itself.
        return specs;
    }
    std::string PastSchedule(const std::vector<std::string>& sets) {
        std::vector<std::tuple<std::string, std::string, std::string>> releases;
        // The {0} stays in the name as text, standing where the language goes: ALP1 is released as
        // ALP1_{0} and its table is published as ALP1_en.
        for (const auto& set : sets) releases.emplace_back(set, set + "_{0}", kPast);
        return Schedule(releases);
    }
};

TEST_F(CardDatabaseTest, LoadsEverySetOfTheManifestWithItsTableAndDescription) {
    auto specs = Catalogue({"ALP1", "ALP2", "ALP3"});
    specs.push_back(SchedulePackage(PastSchedule({"ALP1", "ALP2", "ALP3"})));
    Publish(specs);
    StartServices();
    engine::LogCapture log;
    ASSERT_TRUE(StartManagers());
    EXPECT_EQ(database->tables.size(), 3u);
    EXPECT_EQ(database->GetAllSetIdsForSeries("ALP"), (std::vector<std::string>{"ALP1", "ALP2", "ALP3"}));
    EXPECT_EQ(database->seriesIdsInOrder, std::vector<std::string>{"ALP"});
    ASSERT_TRUE(database->GetSeries("ALP"));
    EXPECT_EQ(database->GetSeries("ALP")->seriesTitle, "Series ALP");
    EXPECT_EQ(database->GetMostRecentSetIndexForSet("ALP2"), 0);
    EXPECT_EQ(database->GetMostRecentSetIndexForSet("NOPE"), -1);
    EXPECT_EQ(database->GetSeriesIdFromSetId("ALP3"), "ALP");
    EXPECT_EQ(database->LoadingAssets, 0);
    EXPECT_TRUE(log.Contains("loading card database ALP1-ALP"));
    EXPECT_TRUE(log.Contains("loading Set info ALP2-ALP"));
    EXPECT_TRUE(log.ContainsSubstring("Finished Loading ALP3-ALP\n dbTime="));
    // A series of three sets moves the bar by a third of the increment per set.
    ASSERT_EQ(coordinator.percentages.size(), 3u);
    // Three steps of increment / 3 add up to one increment for the series, so the bar's total does
    // not depend on how many sets a series holds.
    for (float p : coordinator.percentages) EXPECT_FLOAT_EQ(p, coordinator.increment / 3);
    for (const char* text : {"ui_loadcarddata", "ui_loadcardset", "ui_loadowned", "ui_loadgoal"})
        EXPECT_NE(std::find(coordinator.loadTexts.begin(), coordinator.loadTexts.end(), text),
                  coordinator.loadTexts.end())
            << text;
}

TEST_F(CardDatabaseTest, SetsOfEverySeriesStartLoadingInOneFrame) {
    std::vector<PackageSpec> specs{ManifestPackage({{"ALP", {"ALP1", "ALP2"}}, {"BRV", {"BRV1"}}}),
                                   SeriesPackage("ALP"), SeriesPackage("BRV")};
    for (const std::string set : {"ALP1", "ALP2", "BRV1"}) {
        specs.push_back(TablePackage(set + "_en", Table(set, 3)));
        specs.push_back(SetPackage(set));
    }
    specs.push_back(SchedulePackage(PastSchedule({"ALP1", "ALP2", "BRV1"})));
    Publish(specs);
    StartServices();
    // The release manager runs to its end first. The database routine is then only started, not
    // run to its end as StartManagers would do, so that the test can watch it between steps.
    release = Manager<catalogue::ReleaseManager>("ReleaseManager");
    ASSERT_TRUE(Run(release->InitializeManager()));
    database = Manager<catalogue::CardDatabase>("CardDatabase");
    auto handle = runtime.StartRoutine(database->InitializeManager());
    int most = 0;
    ASSERT_TRUE(runtime.StepUntil([&] {
        // The condition doubles as a probe: it records the highest LoadingAssets seen before it
        // tells whether the routine has ended.
        most = std::max(most, database->LoadingAssets);
        return !runtime.routines().IsRunning(handle);
    }));
    // The peak of 3 is ALP1, ALP2 and BRV1 in flight together. Loading one series after the other
    // would peak at 2, the size of ALP.
    EXPECT_EQ(most, 3);
    EXPECT_EQ(database->LoadingAssets, 0);
    // Two series: each moves the bar by one increment in all, in shares of its own set count.
    EXPECT_FLOAT_EQ(coordinator.total, 2 * coordinator.increment);
}

TEST_F(CardDatabaseTest, MissingNewestTablePackageFallsBackToTheOlderRelease) {
    auto specs = Catalogue({"ALP1"});
    // The newer release names a table the server does not have.
    specs.push_back(
        SchedulePackage(Schedule({{"ALP1", "ALP1_{0}", kPast}, {"alp1", "ALP1_{0}_r2", kLater}})));
    specs.push_back(ThumbsPackage("ALP1", 1));
    Publish(specs);
    StartServices();
    // Downloaded earlier, not loaded: start-up loads what is in the download cache.
    LoadThumbs("ALP1", 0);
    LoadThumbs("ALP1", 1);
    // Unloading drops the bundles the two calls above loaded, so a bundle found loaded at the end
    // was loaded by start-up.
    bundles->UnloadAllBundles(true);
    engine::LogCapture log;
    ASSERT_TRUE(StartManagers());
    ASSERT_EQ(database->tables.count("ALP1"), 1u);
    // Indexes follow the release dates, so 1 would be the r2 release. Its table package does not
    // exist, and the older release, 0, is used.
    EXPECT_EQ(database->GetMostRecentSetIndexForSet("ALP1"), 0);
    // The thumbnails go with the table that was loaded, not with the newest release: both indexes
    // were downloaded, but only index 0 is loaded again.
    EXPECT_TRUE(bundles->IsAssetBundleLoaded("thumbs_alp1_0_en", true));
    EXPECT_FALSE(bundles->IsAssetBundleLoaded("thumbs_alp1_1_en", true));
}

TEST_F(CardDatabaseTest, NewestReleasedTableIsLoadedWithItsThumbnailIndex) {
    auto specs = Catalogue({"ALP1"});
    // Nine cards against the five of the older table, so the row count checked below tells which
    // table was loaded.
    specs.push_back(TablePackage("ALP1_en_r2", Table("ALP1", 9)));
    specs.push_back(ThumbsPackage("ALP1", 1));
    // Listed newest first: the dates, not the file order, decide.
    specs.push_back(
        SchedulePackage(Schedule({{"ALP1", "ALP1_{0}_r2", kLater}, {"ALP1", "ALP1_{0}", kPast}})));
    Publish(specs);
    StartServices();
    ASSERT_TRUE(StartManagers());
    EXPECT_EQ(database->GetMostRecentSetIndexForSet("ALP1"), 1);
    EXPECT_EQ(database->QuerySet("ALP1", "")->size(), 9u);
    // Thumbnails not yet downloaded are left for the set screen.
    EXPECT_FALSE(bundles->IsAssetBundleLoaded("thumbs_alp1_1_en", true));
}

TEST_F(CardDatabaseTest, DisabledSetsAreAPlainTextSearchOfCommaTerminatedIds) {
    struct Case {
        std::string value;
        std::vector<std::string> loaded;
    };
    // The search is for the set id plus a comma, ignoring case. In "alp1,alp2" only "alp1," is
    // found, so ALP2 stays for want of a closing comma. In "xalp1," the text "alp1," is found too,
    // so disabling XALP1 also disables ALP1. An empty value disables nothing.
    const std::vector<Case> cases = {
        {"alp1,alp2", {"ALP2", "XALP1"}}, {"xalp1,", {"ALP2"}}, {"", {"ALP1", "ALP2", "XALP1"}}};
    auto specs = Catalogue({"ALP1", "ALP2", "XALP1"});
    specs.push_back(SchedulePackage(PastSchedule({"ALP1", "ALP2", "XALP1"})));
    Publish(specs);
    for (const auto& c : cases) {
        StartServices({{"disabledsets", c.value}});
        ASSERT_TRUE(StartManagers());
        std::vector<std::string> loaded;
        for (const auto& info : database->GetAllSetInfos()) loaded.push_back(info->setId);
        std::sort(loaded.begin(), loaded.end());
        EXPECT_EQ(loaded, c.loaded) << c.value;
        // The packages stay published from case to case, but the managers must go, so that a fresh
        // start-up reads the next value.
        DestroyAll();
    }
}

TEST_F(CardDatabaseTest, SetReleasedOneMinuteFromNowIsAbsentWithItsSeries) {
    std::vector<PackageSpec> specs{ManifestPackage({{"ALP", {"ALP1"}}, {"BRV", {"BRV1"}}}),
                                   SeriesPackage("ALP"), SeriesPackage("BRV")};
    for (const std::string set : {"ALP1", "BRV1"}) {
        specs.push_back(TablePackage(set + "_en", Table(set, 5)));
        specs.push_back(SetPackage(set));
    }
    specs.push_back(SchedulePackage(
        Schedule({{"ALP1", "ALP1_{0}", kPast}, {"BRV1", "BRV1_{0}", "2026-06-01T12:01:00Z"}})));
    Publish(specs);
    StartServices();
    engine::LogCapture log;
    ASSERT_TRUE(StartManagers());
    EXPECT_EQ(database->tables.count("BRV1"), 0u);
    EXPECT_EQ(database->setInfosByName.count("BRV1"), 0u);
    // BRV1 was the only set of BRV, so the series goes with it: a series without a released set is
    // not listed.
    EXPECT_EQ(database->seriesIdsInOrder, std::vector<std::string>{"ALP"});
    EXPECT_EQ(database->GetSetInfo("BRV1"), nullptr);
    EXPECT_TRUE(log.Contains("Warning: Tried to fetch set (BRV1), but it wasn't found. Returning null."));
}

TEST_F(CardDatabaseTest, SetMatchingAFutureReleasePatternIsHidden) {
    auto specs = Catalogue({"ALP1", "ALP12"});
    // The second argument gives extra name patterns to the releases by position: two empty lists,
    // then alp12 for the ALP9 release of 2027. ALP12 has a past release of its own, but the
    // pattern of the release still to come matches it and wins. ALP1 does not match alp12 and
    // stays.
    specs.push_back(SchedulePackage(Schedule(
        {{"ALP1", "ALP1_{0}", kPast}, {"ALP12", "ALP12_{0}", kPast}, {"ALP9", "ALP9_{0}", "2027-01-01"}},
        {{}, {}, {"alp12"}})));
    Publish(specs);
    StartServices();
    ASSERT_TRUE(StartManagers());
    EXPECT_EQ(database->tables.count("ALP1"), 1u);
    EXPECT_EQ(database->tables.count("ALP12"), 0u);
    EXPECT_EQ(database->setInfosByName.count("ALP12"), 0u);
}

TEST_F(CardDatabaseTest, PlaceholderRowsLeaveTheTableButMixedCaseStays) {
    auto table = Table("ALP1", 4);
    // Column 0 is the card id and column 1 its number; both are replaced in each copied row so
    // that the added cards are distinct.
    auto lower = table.rows[0];
    auto mixed = table.rows[0];
    lower[0] = std::string("ALP1_90_ph");
    lower[1] = std::string("90");
    mixed[0] = std::string("ALP1_91_Ph");
    mixed[1] = std::string("91");
    table.rows.push_back(lower);
    table.rows.push_back(mixed);
    auto upper = table.rows[0];
    upper[0] = std::string("ALP1_92_PH");
    upper[1] = std::string("92");
    table.rows.push_back(upper);
    std::vector<PackageSpec> specs{ManifestPackage({{"ALP", {"ALP1"}}}),
                                   SeriesPackage("ALP"),
                                   TablePackage("ALP1_en", table),
                                   SetPackage("ALP1"),
                                   ThumbsPackage("ALP1", 0),
                                   SchedulePackage(PastSchedule({"ALP1"}))};
    Publish(specs);
    StartServices();
    ASSERT_TRUE(StartManagers());
    auto rows = database->QuerySet("ALP1", "");
    ASSERT_TRUE(rows);
    std::vector<std::string> ids;
    for (const auto& row : *rows) ids.push_back(row->CardId());
    // The endings _ph and _PH are dropped and _Ph is kept, so the filter knows two exact
    // spellings. Making it ignore case would also remove card 91.
    EXPECT_EQ(ids, (std::vector<std::string>{"ALP1_1", "ALP1_2", "ALP1_3", "ALP1_4", "ALP1_91_Ph"}));
}

TEST_F(CardDatabaseTest, AlternateIdGetsATableAndNoDescriptionAndMergesIntoItsSet) {
    // The manifest names only ALP1. ALP1A comes in through the alternate ids in ALP1's
    // description, and has a table package and a release of its own.
    std::vector<PackageSpec> specs{
        ManifestPackage({{"ALP", {"ALP1"}}}),        SeriesPackage("ALP"),
        TablePackage("ALP1_en", Table("ALP1", 3)),   SetPackage("ALP1", {"ALP1A"}),
        TablePackage("ALP1A_en", Table("ALP1A", 2)), SchedulePackage(PastSchedule({"ALP1", "ALP1A"}))};
    Publish(specs);
    StartServices();
    ASSERT_TRUE(StartManagers());
    EXPECT_EQ(database->tables.count("ALP1A"), 1u);
    EXPECT_EQ(database->setInfosByName.count("ALP1A"), 0u);
    // With no description of its own, the alternate resolves to the very same object as its parent
    // set.
    EXPECT_EQ(database->GetSetInfo("ALP1A"), database->GetSetInfo("ALP1"));
    auto merged = database->QuerySet("ALP1", "");
    ASSERT_TRUE(merged);
    std::vector<std::string> ids;
    for (const auto& row : *merged) ids.push_back(row->CardId());
    EXPECT_EQ(ids, (std::vector<std::string>{"ALP1_1", "ALP1_2", "ALP1_3", "ALP1A_1", "ALP1A_2"}));
    EXPECT_EQ(database->QuerySet("ALP1A", "")->size(), 2u) << "an alternate adds no alternates";
}

TEST_F(CardDatabaseTest, DamagedCardTableSkipsItsSetAndStartUpEnds) {
    auto specs = Catalogue({"ALP1", "ALP2"});
    // Index 2 is ALP1's table package. The replacement keeps the package name, so the package is
    // still there to load and the failure lies in its contents.
    specs[2] = {"db_alp1_en", "", {contentpack::TextAssetEntry("alp1_en", "not a card table")}};
    specs.push_back(SchedulePackage(PastSchedule({"ALP1", "ALP2"})));
    Publish(specs);
    StartServices();
    engine::LogCapture log;
    // A table that cannot be read costs its set but not the start-up, unlike the missing
    // description in the next test, which fails the initialisation.
    ASSERT_TRUE(StartManagers());
    EXPECT_EQ(database->LoadingAssets, 0);
    EXPECT_EQ(database->tables.count("ALP1"), 0u);
    EXPECT_EQ(database->setInfosByName.count("ALP1"), 0u);
    EXPECT_EQ(database->tables.count("ALP2"), 1u);
    EXPECT_TRUE(log.Contains("Couldn't load set ALP1: it is left out"));
    EXPECT_EQ(coordinator.percentages.size(), 2u) << "the bar still moves for the skipped set";
}

TEST_F(CardDatabaseTest, MissingManifestOrSetDescriptionIsAnInitialisationFailure) {
    {
        Publish({SchedulePackage(PastSchedule({}))});
        StartServices();
        engine::LogCapture log;
        EXPECT_FALSE(StartManagers());
        EXPECT_FALSE(database->SuccessfulInit());
        EXPECT_TRUE(log.ContainsSubstring("Couldn't load cardDataManifest"));
        DestroyAll();
    }
    auto specs = Catalogue({"ALP1", "ALP2"});
    specs.erase(specs.begin() + 3);  // ALP1's description
    specs.push_back(SchedulePackage(PastSchedule({"ALP1", "ALP2"})));
    Publish(specs);
    StartServices();
    engine::LogCapture log;
    EXPECT_FALSE(StartManagers());
    EXPECT_TRUE(log.ContainsSubstring("Couldn't load set: carddata_ALP1"));
    EXPECT_EQ(database->setInfosByName.count("ALP2"), 1u) << "the other sets go on loading";
    // The load that failed must give its count back too, or the counter would stay above 0.
    EXPECT_EQ(database->LoadingAssets, 0);
}

TEST_F(CardDatabaseTest, QuerySetReturnsTheSameListWhoseCountsFollowTheRows) {
    auto specs = Catalogue({"ALP1"});
    specs.push_back(SchedulePackage(PastSchedule({"ALP1"})));
    Publish(specs);
    StartServices();
    ASSERT_TRUE(StartManagers());
    auto first = database->QuerySet("ALP1", "");
    auto second = database->QuerySet("ALP1", "");
    ASSERT_TRUE(first);
    // Lists are cached by set and query text, so equal arguments give the same object and callers
    // share its rows. Other query text gives another list.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(database->QuerySet("ALP1", "[EN Card #] = '1'").get(), first.get());
    EXPECT_EQ(database->QuerySet("", ""), nullptr);
    EXPECT_EQ(database->QuerySet("alp1", ""), nullptr) << "set ids compare exactly";
    owned->AcquireCard("alp1", 2);
    owned->MarkCardsAsOwned("ALP1", *first);
    // Element 1 is card number 2, the one acquired above. Its count was set through the first list
    // and is read through the second.
    EXPECT_EQ((*second)[1]->OwnedQuantity(), 1);
    EXPECT_THROW(database->QuerySet("ALP1", "[EN Card # = "), std::exception);
    // A query that cannot be parsed throws to the caller and leaves no cache entry, so a later
    // call cannot pick up a result that was never made.
    EXPECT_EQ(database->cachedQueriesBySet["ALP1"].count("[EN Card # = "), 0u);
}

TEST_F(CardDatabaseTest, QueryAllCoversOnlySetsWhoseThumbnailsAreThere) {
    auto specs = Catalogue({"ALP1", "ALP2"});
    // Package names are lower case, unlike the set ids. ALP2 keeps its table and description and
    // lacks only its thumbnails.
    specs.erase(std::remove_if(specs.begin(), specs.end(),
                               [](const PackageSpec& s) { return s.name == "thumbs_alp2_0_en"; }),
                specs.end());
    specs.push_back(SchedulePackage(PastSchedule({"ALP1", "ALP2"})));
    Publish(specs);
    StartServices();
    ASSERT_TRUE(StartManagers());
    EXPECT_TRUE(database->QueryAll({}, "").empty()) << "no thumbnails yet";
    LoadThumbs("ALP1");
    auto rows = database->QueryAll({}, "");
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) EXPECT_EQ(row->GetSetId(), "ALP1");
    EXPECT_TRUE(database->QueryAll({"ALP2"}, "").empty());
    engine::LogCapture log;
    // Unlike QuerySet, QueryAll does not pass on the exception of a bad query: it logs the error
    // with the set id in front, and the result is empty.
    EXPECT_TRUE(database->QueryAll({}, "[No Such Column] = 1").empty());
    EXPECT_TRUE(log.ContainsSubstring("ALP1Query exception: "));
    const auto raw = database->GetRawDataTablesForAsyncQuery("en");
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].setID, "ALP1");
    EXPECT_EQ(database->GetAllSetInfosWithDownloadedThumbnails().size(), 1u);
    // In French the English thumbnails count for the set buttons but not for the search.
    catalogue::CatalogueLanguage::SetSource([] { return std::string("fr"); });
    EXPECT_EQ(database->GetAllSetInfosWithDownloadedThumbnails().size(), 1u);
    EXPECT_TRUE(database->QueryAll({}, "").empty());
}

TEST_F(CardDatabaseTest, UnparsableAndBlankNumbersAreLeftOutOfEveryQueryAndLoggedOnce) {
    auto table = Table("ALP1", 4);
    // Column 1 is the card number: card 2 gets text that is no number, and card 3 only spaces.
    table.rows[1][1] = std::string("abc");
    table.rows[2][1] = std::string("   ");
    std::vector<PackageSpec> specs{ManifestPackage({{"ALP", {"ALP1"}}}),
                                   SeriesPackage("ALP"),
                                   TablePackage("ALP1_en", table),
                                   SetPackage("ALP1"),
                                   ThumbsPackage("ALP1", 0),
                                   SchedulePackage(PastSchedule({"ALP1"}))};
    Publish(specs);
    StartServices();
    ASSERT_TRUE(StartManagers());
    LoadThumbs("ALP1");
    // Capturing starts after start-up, so only lines logged by the queries below are counted.
    engine::LogCapture log;
    auto ids = [](const catalogue::DataRowWrapperList& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r->CardId());
        return out;
    };
    const std::vector<std::string> expected{"ALP1_1", "ALP1_4"};
    EXPECT_EQ(ids(*database->QuerySet("ALP1", "")), expected);
    EXPECT_EQ(ids(database->QueryAll({}, "")), expected);
    // The worker's search starts from the raw tables, so it has to leave out the same rows as the
    // two calls above.
    EXPECT_EQ(ids(catalogue::CardDatabase::QueryAllAsync("", database->GetRawDataTablesForAsyncQuery("en"))),
              expected);
    int logged = 0;
    for (const auto& text : log.Texts())
        if (text.find("left out of results") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1) << "the bad row is logged once, the blank one never parses into a result";
}

TEST_F(CardDatabaseTest, ResultsSortBySetIdThenNumberStably) {
    // The sets are listed out of order on purpose, so a result in loading order would fail.
    auto specs = Catalogue({"BRV1", "ALP1", "alp2"});
    specs.push_back(SchedulePackage(PastSchedule({"BRV1", "ALP1", "alp2"})));
    Publish(specs);
    StartServices();
    ASSERT_TRUE(StartManagers());
    for (const std::string set : {"BRV1", "ALP1", "alp2"}) LoadThumbs(set);
    const auto rows = database->QueryAll({}, "[EN Card #] = '2' OR [EN Card #] = '1'");
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row->CardId());
    // Case is ignored when set ids are compared: alp2 comes before BRV1, while a plain character
    // comparison would put it last. Within a set card 1 precedes card 2, although the query names
    // 2 first.
    EXPECT_EQ(ids, (std::vector<std::string>{"ALP1_1", "ALP1_2", "alp2_1", "alp2_2", "BRV1_1", "BRV1_2"}));
}

TEST_F(CardDatabaseTest, AsyncQueryRunsOnAWorkerWhileCountsAreWritten) {
    auto specs = Catalogue({"ALP1", "ALP2"});
    specs.push_back(SchedulePackage(PastSchedule({"ALP1", "ALP2"})));
    Publish(specs);
    StartServices();
    ASSERT_TRUE(StartManagers());
    LoadThumbs("ALP1");
    LoadThumbs("ALP2");
    // The snapshot is taken on the main thread and captured by value, so the worker has its own
    // copy of the list and does not call into the database object.
    const auto snapshot = database->GetRawDataTablesForAsyncQuery("en");
    auto task =
        engine::RunOnWorker([snapshot] { return catalogue::CardDatabase::QueryAllAsync("", snapshot); });
    auto rows = database->QuerySet("ALP1", "");
    for (int i = 0; i < 50; ++i) {
        // The number runs from 1 to 5, so each card of ALP1 is acquired ten times in the 50
        // rounds.
        owned->AcquireCard("ALP1", 1 + i % 5);
        owned->MarkCardsAsOwned("ALP1", *rows);
    }
    ASSERT_TRUE(runtime.StepUntil([&] { return task->IsDone(); }));
    // Two sets of five cards. The empty query does not filter on counts, so the size is 10 however
    // the writes and the search interleave.
    EXPECT_EQ(task->result().size(), 10u);
}

}  // namespace
}  // namespace catalogue_manager_test
