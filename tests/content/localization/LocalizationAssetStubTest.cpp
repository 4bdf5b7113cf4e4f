// SPDX-License-Identifier: MIT
#include "content/localization/LocalizationAssetStub.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "tests/content/localization/LocalizationTestSupport.h"
#include "tests/support/TempFolder.h"

namespace localization_test {
namespace {

using content::LocalizationAssetStub;

// Checks the table of start-up texts, both the shipped one and rows made by hand.
// LocalizationAssetStub::instance reads the asset through Resources, and GetString finds a row by
// id and then the column of the current language tag. The shipped table is held against the two
// lists here, so a start-up text or language added later is covered once it is listed. The
// resources folder is static state, so the fixture sets it before each test and unloads
// afterwards.
const char* const kStartupKeys[] = {
    "ui_loadbase",         "ui_loadassets",        "ui_loadloc",     "ui_loadcarddata", "ui_loadcardset",
    "ui_loadowned",        "ui_loadgoal",          "ui_loadfeature", "ui_errornet",     "ui_errorserver",
    "ui_errorlocalassets", "ui_errorremoteassets", "ui_error_init",  "ui_retry",        "ui_ok"};
const char* const kTags[] = {"en", "fr", "it", "de", "es", "ptbr", "ru", "ja"};

class LocalizationAssetStubTest : public ::testing::Test {
  protected:
    LocalizationAssetStubTest() { engine::Resources::SetFolder({}); }
    // Unloading keeps a table loaded by one test from answering in the next, which matters to the
    // test that expects no asset.
    ~LocalizationAssetStubTest() override { engine::Resources::UnloadAll(); }

    TestSettings settings;
};

TEST_F(LocalizationAssetStubTest, ShippedTableHasEveryStartupTextInEveryLanguage) {
    auto stub = LocalizationAssetStub::instance();
    ASSERT_NE(stub, nullptr);
    for (const char* key : kStartupKeys) {
        SCOPED_TRACE(key);
        // Stays null when no row has the key, so the ASSERT below names the missing text before
        // the pointer is used.
        const LocalizationAssetStub::LocalizationStubObj* row = nullptr;
        for (const auto& r : stub->localizationStubObjs)
            if (r.resourceID == key) row = &r;
        ASSERT_NE(row, nullptr);
        std::set<std::string> distinct;
        for (const char* tag : kTags) {
            EXPECT_FALSE(row->Column(tag).empty()) << tag;
            distinct.insert(row->Column(tag));
        }
        // Short words such as "OK" are shared; the sentences are translated.
        if (std::string(key) != "ui_ok") {
            // Eight languages may share one wording between two of them and still give 7. If the
            // English text were left in two other columns, there would be 6 and the check would
            // fail.
            EXPECT_GE(distinct.size(), 7u);
        }
    }
}

TEST_F(LocalizationAssetStubTest, CurrentTagPicksTheColumn) {
    auto stub = std::make_shared<LocalizationAssetStub>();
    // Both rows have the same id, and the expected texts come from the first, so a later duplicate
    // has no effect. The Brazilian column is left blank on purpose for the cases below.
    stub->localizationStubObjs = {{"ui_retry", "Retry", "Réessayer", "Riprova", "Erneut versuchen",
                                   "Reintentar", "", "Повторить", "再試行"},
                                  {"ui_retry", "second row", "", "", "", "", "", "", ""}};
    // An unknown tag falls back to English, but a known tag with a blank column returns the blank.
    // Tags are matched by case: "ptbr" gives "", while "PTBR" is unknown and gives "Retry".
    const struct {
        const char* tag;
        const char* expected;
    } cases[] = {{"en", "Retry"},      {"fr", "Réessayer"}, {"it", "Riprova"},   {"de", "Erneut versuchen"},
                 {"es", "Reintentar"}, {"ptbr", ""},        {"ru", "Повторить"}, {"ja", "再試行"},
                 {"xx", "Retry"},      {"PTBR", "Retry"}};
    for (const auto& c : cases) {
        settings->currentLanguage = c.tag;
        EXPECT_EQ(stub->GetString("ui_retry"), c.expected) << c.tag;
    }
}

TEST_F(LocalizationAssetStubTest, LookUpIsCaseSensitiveAndMissingIdsSaySo) {
    settings->currentLanguage = "fr";
    auto stub = LocalizationAssetStub::instance();
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub->GetString("ui_ok"), "OK");
    // Unlike the manager's lookup, this one does not fold case. A missing id is shown inside the
    // message, with a space after the closing bracket that belongs to the expected text.
    EXPECT_EQ(stub->GetString("UI_OK"), "MISSING STRING < UI_OK > ");
    EXPECT_EQ(stub->GetString("ui_nothing"), "MISSING STRING < ui_nothing > ");
    EXPECT_EQ(stub->GetString(""), "MISSING STRING <  > ");
}

TEST_F(LocalizationAssetStubTest, MissingAssetIsAnError) {
    engine::testing::TempFolder empty;
    engine::Resources::SetFolder(empty.path());
    engine::LogCapture log;
    // A missing asset gives null and a log entry, so callers have to check the pointer before they
    // ask for a string.
    EXPECT_EQ(LocalizationAssetStub::instance(), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find LocalizationAssetStub in the resources folder"));
    engine::Resources::SetFolder({});
}

}  // namespace
}  // namespace localization_test
