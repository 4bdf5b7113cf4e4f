// SPDX-License-Identifier: MIT
#include <set>

#include "CatalogueTest.h"
#include "catalogue/manager/DataRowWrapperExtensions.h"
#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationManager.h"
#include "engine/base/AsciiText.h"
#include "engine/log/LogCapture.h"
#include "tools/contentcards/CatalogueContent.h"
#include "tools/contentloc/LocalizationPackages.h"

namespace catalogue_manager_test {
namespace {

// Builds a whole sample catalogue with the content tool and runs it through the real managers, so
// that the generator and the code that reads its packages are checked against each other. SetUp
// publishes the packages and starts the services with the sample's config values; each fixture
// test then calls StartManagers and compares what the managers give with the summaries kept in the
// sample. The last test needs no managers and looks only at the package names that the large mode
// writes.
class SampleCatalogueTest : public CatalogueTest {
  protected:
    void SetUp() override {
        contentcards::CatalogueOptions options;
        options.sets = 8;
        options.cardsPerSet = 28;
        options.languages = {"en", "fr"};
        // Rounds down to whole seconds, so the content's time is never ahead of the test clock.
        options.now = std::chrono::floor<std::chrono::seconds>(now);
        // The thumbnail and full sizes differ, so a picture's width or height tells which of the
        // two was loaded.
        options.thumbnailWidth = 18;
        options.thumbnailHeight = 25;
        options.fullWidth = 30;
        options.fullHeight = 42;
        sample = contentcards::BuildCatalogueContent(options);
        Publish(sample.packages);
        StartServices(sample.configValues);
    }
    // Gives the first set that the predicate accepts. The sample must hold one, because the result
    // of the search is dereferenced directly. The reference points into the sample and is good for
    // as long as the sample is not rebuilt.
    const contentcards::SetSummary& Where(
        const std::function<bool(const contentcards::SetSummary&)>& pick) const {
        return *std::find_if(sample.sets.begin(), sample.sets.end(), pick);
    }
    contentcards::CatalogueContent sample;
};

TEST_F(SampleCatalogueTest, LoadsThroughTheManagersWithEveryKindOfSet) {
    engine::LogCapture log;
    ASSERT_TRUE(StartManagers());
    EXPECT_GE(sample.seriesIds.size(), 3u);
    for (const auto& set : sample.sets) {
        // Future and disabled sets must be missing from both the set infos and the tables, not
        // merely marked as hidden.
        const bool shown = !set.future && !set.disabled;
        EXPECT_EQ(database->setInfosByName.count(set.setId), shown ? 1u : 0u) << set.setId;
        EXPECT_EQ(database->tables.count(set.setId), shown ? 1u : 0u) << set.setId;
        if (shown) {
            EXPECT_TRUE(log.ContainsSubstring("Finished Loading " + set.setId + "-" + set.seriesId))
                << set.setId;
            // The index counts from zero, so a set with three releases gives 2.
            EXPECT_EQ(database->GetMostRecentSetIndexForSet(set.setId), set.releases - 1) << set.setId;
            // Two placeholder rows per table are gone.
            EXPECT_EQ(database->tables.at(set.setId)->dataTable().RowCount(),
                      static_cast<std::size_t>(set.cards));
        }
    }
    const auto& alternate = Where([](const auto& s) { return !s.alternateId.empty(); });
    EXPECT_EQ(database->tables.count(alternate.alternateId), 1u);
    // The alternate id has a table of its own, yet a query by the main id gives 34 rows, more than
    // the 28 that cardsPerSet asks for.
    EXPECT_EQ(database->QuerySet(alternate.setId, "")->size(), 28u + 6u);
    const auto& promo = Where([](const auto& s) { return s.promo; });
    for (const auto& row : *database->QuerySet(promo.setId, "")) EXPECT_TRUE(row->IsPromo()) << row->CardId();
    // The future set's patterns hide its images too.
    const auto& future = Where([](const auto& s) { return s.future; });
    // The image name is built from the set id in lower case, the form in which the patterns must
    // match it.
    EXPECT_TRUE(
        catalogue::ReleaseManager::GetHiddenPatterns().Matches(engine::AsciiLower(future.setId) + "_3_en"));

    ASSERT_GE(goals->goals.size(), 3u);
    EXPECT_EQ(goals->goals[0]->goalName, "ui_goal_complete_set");
    // An empty query selects the whole set, which is what completing a set means.
    EXPECT_EQ(goals->goals[0]->goalQuery, "");
    for (const auto& set : database->GetAllSetInfosInOrder()) {
        const auto all = database->QuerySet(set->setId, "");
        for (const auto& goal : goals->goals) {
            auto rows = database->QuerySet(set->setId, goal->goalQuery);
            // The result is tested before its size is used, so a goal whose query gives no result
            // fails here under its own name.
            ASSERT_TRUE(rows) << goal->goalName;
            EXPECT_LE(rows->size(), all->size());
        }
        // Asks for the whole set once more after the goal queries, to show that their filters do
        // not stay on the table.
        EXPECT_EQ(database->QuerySet(set->setId, "")->size(), all->size());
    }
}

TEST_F(SampleCatalogueTest, ImagesFollowTheNamingRulesAndDifferFromCardToCard) {
    ASSERT_TRUE(StartManagers());
    const auto& set = sample.sets.front();
    auto rows = database->QuerySet(set.setId, "");
    ASSERT_GE(rows->size(), 3u);
    // The thumbnail package has to be loaded before a sprite can be taken from it by name.
    ASSERT_TRUE(
        Run(bundles->LoadAssetBundle(catalogue::CardDatabase::ThumbnailPackageName(set.setId, 0, "en"))));
    std::set<std::string> pictures;
    for (int i = 0; i < 3; ++i) {
        const auto& row = *(*rows)[static_cast<std::size_t>(i)];
        const std::string image = catalogue::DataRowWrapperExtensions::GetEnglishImageFileName(row);
        auto thumb = bundles->LoadAssetFromAssetBundle<engine::packages::Sprite>(
            catalogue::CardDatabase::ThumbnailPackageName(set.setId, 0, "en"), image, "");
        ASSERT_TRUE(thumb) << image;
        EXPECT_EQ(thumb->texture()->width(), 18);
        // Collects the encoded picture data. Equal pictures would fall together in the set, so
        // three entries at the end mean three different images.
        pictures.insert(thumb->texture()->encoded());
        // A full image has a package to itself, and the same name serves for the package and for
        // the sprite inside it.
        ASSERT_TRUE(Run(bundles->LoadAssetBundle(image)));
        auto full = bundles->LoadAssetFromAssetBundle<engine::packages::Sprite>(image, image, "");
        ASSERT_TRUE(full) << image;
        EXPECT_EQ(full->texture()->height(), 42);
    }
    EXPECT_EQ(pictures.size(), 3u);
    // QueryAll leaves out sets whose thumbnails are not loaded. Only this set's package was loaded
    // above, so both counts agree.
    EXPECT_EQ(database->QueryAll({}, "").size(), rows->size()) << "only the set whose thumbnails are loaded";
}

TEST_F(SampleCatalogueTest, OwnedCardsSurviveARestartOfEverything) {
    ASSERT_TRUE(StartManagers());
    const auto& set = sample.sets.front();
    owned->AcquireCard(set.setId, 2);
    owned->AcquireCard(set.setId, 25);
    ASSERT_TRUE(owned->SaveCardsOwned());
    // Takes down the services as well as the managers. The published content and the saved files
    // remain, so the services start again without another Publish.
    DestroyAll();
    StartServices(sample.configValues);
    ASSERT_TRUE(StartManagers());
    auto rows = database->QuerySet(set.setId, "");
    owned->MarkCardsAsOwned(set.setId, *rows);
    int ownedRows = 0;
    for (const auto& row : *rows) ownedRows += row->owned() ? 1 : 0;
    // Two numbers were acquired but three rows are owned, because number 25 belongs to two cards.
    EXPECT_EQ(ownedRows, 3) << "2, 25 and its alternate art 25a";
}

TEST_F(SampleCatalogueTest, SetPicturesLoadOnceAndMissingOnesCallNothing) {
    ASSERT_TRUE(StartManagers());
    auto info = database->GetAllSetInfosInOrder().front();
    int calls = 0;
    std::shared_ptr<engine::packages::Texture2D> button;
    // Counts the deliveries and keeps the latest texture for comparison with the one the set info
    // holds.
    auto keep = [&](std::shared_ptr<engine::packages::Texture2D> t) {
        ++calls;
        button = std::move(t);
    };
    ASSERT_TRUE(Run(info->GetButtonImage(keep)));
    ASSERT_TRUE(button);
    EXPECT_GT(button->width(), 0);
    ASSERT_TRUE(Run(info->GetButtonImage(keep)));
    // The second request calls back as well, though it is answered from the texture already kept.
    // A caller can count on its callback whether or not the picture was loaded before.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(info->buttonImage, button) << "kept, not loaded again";
    int logos = 0;
    ASSERT_TRUE(Run(info->GetSetLogo([&](auto) { ++logos; })));
    ASSERT_TRUE(Run(info->GetSetBackground([&](auto) { ++logos; })));
    EXPECT_EQ(logos, 2);
    // Nobody asked for this logo here, so start-up itself must have loaded it.
    EXPECT_TRUE(database->GetSeriesInfosInOrder().front()->seriesLogo);

    catalogue::SetInfo missing;
    missing.setId = "ZZZ9";
    int none = 0;
    // The routine still finishes when there is no picture, but the callback does not run. Code
    // that waits for the callback alone would wait forever.
    ASSERT_TRUE(Run(missing.GetSetLogo([&](auto) { ++none; })));
    EXPECT_EQ(none, 0);
    missing.isQvt = true;
    // With the flag set the names are fixed and the set id ZZZ9 plays no part in them.
    EXPECT_EQ(missing.ButtonName(), "wnqvt_Button");
    EXPECT_EQ(missing.LogoName("en"), "WNQVT_logo_en");
    // The flags are set one at a time, so each name checked comes from a single flag.
    missing.isQvt = false;
    missing.isTarvish = true;
    EXPECT_EQ(missing.BackgroundName(), "Tarvish_BG");
    EXPECT_EQ(missing.LogoResourcesPath(), "PromoArt/");
}

TEST_F(SampleCatalogueTest, TitlesAndTheSearchTextsAreInEveryLanguage) {
    ASSERT_TRUE(StartManagers());
    std::vector<std::string> keys = {"ui_results_cards_found", "ui_browse_noresults",
                                     "ui_browse_noresults_filter", "ui_scanned", "ui_unscanned"};
    // Set and series titles are text keys, not finished text, so they are looked up like the
    // interface texts above.
    for (const auto& info : database->GetAllSetInfos()) keys.push_back(info->setTitle);
    for (const auto& series : database->GetSeriesInfosInOrder()) keys.push_back(series->seriesTitle);
    // The packages are built directly from the sample's texts and opened from memory, without
    // going through the published content.
    const auto packages = contentloc::BuildLocalizationPackages(sample.texts);
    ASSERT_EQ(packages.size(), contentloc::LanguageTags().size());
    for (const auto& built : packages) {
        auto table = engine::packages::AssetBundle::LoadFromMemory(built.name, built.bytes)
                         ->LoadAsset<content::LocalizationAsset>(built.name);
        ASSERT_TRUE(table) << built.name;
        for (const auto& key : keys) {
            const std::string* text = table->locTable.Find(key);
            // A key that is missing and a key with empty text both count as failures.
            EXPECT_TRUE(text && !text->empty()) << built.name << " " << key;
        }
    }
}

TEST_F(SampleCatalogueTest, CardsCarryTheirRaritySortValueAndTheFranchiseWordBothWays) {
    ASSERT_TRUE(StartManagers());
    int accented = 0, plain = 0;
    for (const auto& info : database->GetAllSetInfos()) {
        // Pairs each rarity code with the range of sort values it must have. Low and high are
        // equal in every entry, so RR, for example, selects exactly the rows whose value is 70.
        for (const auto& [code, low, high] : std::vector<std::tuple<std::string, int, int>>{{"C", 0, 0},
                                                                                            {"U", 1, 1},
                                                                                            {"R", 2, 2},
                                                                                            {"H", 3, 3},
                                                                                            {"RU", 50, 50},
                                                                                            {"RR", 70, 70},
                                                                                            {"SR", 80, 80}}) {
            const auto byCode = database->QuerySet(info->setId, "[Dust Rarity Code] = '" + code + "'");
            const auto byValue =
                database->QuerySet(info->setId, "[Rarity Sort] >= " + std::to_string(low) +
                                                    " AND [Rarity Sort] <= " + std::to_string(high));
            // Compares the number of rows found by code with the number found by value. A set
            // without a given rarity passes with zero on both sides.
            EXPECT_EQ(byCode->size(), byValue->size()) << info->setId << " " << code;
        }
        // The two escaped bytes are the UTF-8 form of an i with an acute accent.
        accented += static_cast<int>(
            database->QuerySet(info->setId, "[EN Card Name] LIKE 'Qu\xC3\xADmbel %'")->size());
        plain += static_cast<int>(database->QuerySet(info->setId, "[EN Card Name] LIKE 'Quimbel %'")->size());
    }
    // The counts run over all sets, so each spelling must occur somewhere in the catalogue but not
    // in every set.
    EXPECT_GT(accented, 0);
    EXPECT_GT(plain, 0);
}

TEST_F(SampleCatalogueTest, SetSymbolsSeriesPicturesAndThePromoSetsFixedNames) {
    ASSERT_TRUE(StartManagers());
    for (const auto& set : database->GetAllSetInfosInOrder()) {
        ASSERT_FALSE(set->setIcon.empty()) << set->setId;
        // The test does not load this package itself, so start-up must have left it loaded.
        EXPECT_TRUE(bundles->LoadAssetFromAssetBundle<engine::packages::Sprite>("carddata_" + set->setId,
                                                                                set->setIcon, ""))
            << set->setId;
    }
    for (const auto& series : database->GetSeriesInfosInOrder()) {
        for (const auto& name : {series->pattern, series->accent})
            EXPECT_TRUE(bundles->LoadAssetFromAssetBundle<engine::packages::Sprite>(
                "carddata_SeriesInfo_" + series->seriesID, name, ""))
                << series->seriesID << " " << name;
    }
    const auto& promo = Where([](const auto& s) { return s.promo; });
    auto info = database->GetSetInfo(promo.setId);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isQvt);
    // Package names are in lower case, although ButtonName and LogoName give names with capitals.
    // The logo exists once for each of the sample's languages, while the button and background are
    // shared by all.
    for (const char* package : {"wnqvt_button", "wnqvt_bg", "wnqvt_logo_en", "wnqvt_logo_fr"})
        EXPECT_TRUE(bundles->DoesAssetBundleExist(package)) << package;
    int pictures = 0;
    ASSERT_TRUE(Run(info->GetButtonImage([&](auto) { ++pictures; })));
    ASSERT_TRUE(Run(info->GetSetLogo([&](auto) { ++pictures; })));
    // Counts the callbacks, so it shows that both pictures were found under the fixed names.
    EXPECT_EQ(pictures, 2);
}

TEST(SampleCatalogueLargeTest, LargeModeWritesNoFullImages) {
    contentcards::CatalogueOptions options;
    options.sets = 20;
    options.cardsPerSet = 5;
    options.large = true;
    options.languages = {"en"};
    options.thumbnailWidth = 8;
    options.thumbnailHeight = 11;
    const auto content = contentcards::BuildCatalogueContent(options);
    EXPECT_EQ(content.sets.size(), 20u);
    // Start-up loads every series' logo and the browse list every set's pictures, so those are there; full
    // images are not.
    std::set<std::string> logos;
    // Package names use the series id in lower case, so the expected names are folded the same
    // way.
    for (const auto& series : content.seriesIds) logos.insert(engine::AsciiLower(series) + "_logo_en");
    std::set<std::string> logosWritten;
    for (const auto& p : content.packages) {
        // Series logos are taken out first and recorded, because the general "_logo_en" ending
        // below would accept them without showing which ones were written.
        if (logos.count(p.name)) {
            logosWritten.insert(p.name);
            continue;
        }
        // Lists every kind of package the large mode may write. A full image's package fits none
        // of these forms, so it would fail here under its own name.
        const bool known = p.name.rfind("db_", 0) == 0 || p.name.rfind("thumbs_", 0) == 0 ||
                           p.name.rfind("carddata", 0) == 0 || p.name == "releasedateinfo" ||
                           p.name == "goals" || p.name.ends_with("_button") || p.name.ends_with("_bg") ||
                           p.name.ends_with("_logo_en");
        EXPECT_TRUE(known) << p.name;
    }
    // The loop can only object to packages that exist; this comparison finds a series whose logo
    // was not written.
    EXPECT_EQ(logosWritten, logos);
}

}  // namespace
}  // namespace catalogue_manager_test
