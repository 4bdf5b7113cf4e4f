// SPDX-License-Identifier: MIT
#include "content/localization/LocalizationSettings.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "tests/content/localization/LocalizationTestSupport.h"
#include "tests/support/TempFolder.h"

namespace localization_test {
namespace {

using content::LocalizationSettings;
using engine::SystemLanguage;

// Checks how LocalizationSettings works out a language tag, stores a choice and is read from and
// written to JSON. The language comes from the forced one, the stored choice or the device, in
// that order, and is then looked up in languageMaps, with fallbackLanguage when that gives no tag.
// The result stays in currentLanguage, so a case that needs a fresh answer needs fresh settings.
// The fixture keeps the prefs in a temporary folder, while TestSettings and DeviceLocale put the
// shared instance and LC_ALL in place for as long as they live.
class LocalizationSettingsTest : public ::testing::Test {
  protected:
    LocalizationSettingsTest() { engine::PlayerPrefs::ResetForTests(temp.path()); }
    // Runs before temp is destroyed, so the prefs are reset while their folder still exists.
    ~LocalizationSettingsTest() override { engine::PlayerPrefs::ResetForTests(); }

    engine::testing::TempFolder temp;
};

// Once a source has supplied the language, a failed lookup goes to the fallback and not to the
// next source: stored Korean on a French device gives en, not fr. The stored number 99, which is
// no language at all, ends the same way.
TEST_F(LocalizationSettingsTest, TagFromChoiceDeviceOrForcedLanguage) {
    const struct {
        const char* name;
        // Without a value the key is left unset, and the device language decides.
        std::optional<int> stored;  // "SetLanguage"
        const char* device;
        bool force;
        SystemLanguage forced;
        const char* expected;
    } cases[] = {
        {"device language", std::nullopt, "fr_FR.UTF-8", false, SystemLanguage::English, "fr"},
        {"device pt_BR", std::nullopt, "pt_BR.UTF-8", false, SystemLanguage::English, "ptbr"},
        {"stored choice wins over the device", static_cast<int>(SystemLanguage::Japanese), "fr_FR.UTF-8",
         false, SystemLanguage::English, "ja"},
        {"forced wins over both", static_cast<int>(SystemLanguage::Japanese), "fr_FR.UTF-8", true,
         SystemLanguage::German, "de"},
        {"stored language no map lists", static_cast<int>(SystemLanguage::Korean), "fr_FR.UTF-8", false,
         SystemLanguage::English, "en"},
        {"stored number outside the list", 99, "fr_FR.UTF-8", false, SystemLanguage::English, "en"},
        {"device language no map lists", std::nullopt, "ko_KR.UTF-8", false, SystemLanguage::English, "en"},
        {"unknown device language", std::nullopt, "tlh", false, SystemLanguage::English, "en"},
        {"forced language no map lists", std::nullopt, "fr_FR.UTF-8", true, SystemLanguage::Thai, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that Japanese stored by one case is not found by the next.
        engine::PlayerPrefs::ResetForTests(temp.path() / c.name);
        if (c.stored) engine::PlayerPrefs::SetInt("SetLanguage", *c.stored);
        DeviceLocale locale(c.device);
        // The TestSettings lives only for this statement; the copy keeps its eight maps and starts
        // with no tag worked out.
        LocalizationSettings settings = *TestSettings().settings;
        settings.useForceLanguage = c.force;
        settings.forceLanguage = c.forced;
        EXPECT_EQ(settings.GetLanguageTag(), c.expected);
        // The tag is also kept in the field, which later calls rely on.
        EXPECT_EQ(settings.currentLanguage, c.expected);
    }
}

TEST_F(LocalizationSettingsTest, MatchWithAnEmptyTagFallsBack) {
    TestSettings settings;
    // French is now in two maps, this one without a tag and the later fr one. The search stops at
    // the first, so the order of the maps matters.
    settings->languageMaps.insert(settings->languageMaps.begin(), {"", {SystemLanguage::French}});
    // Differs from the default en and from fr, so the result can only be the fallback.
    settings->fallbackLanguage = "it";
    DeviceLocale locale("fr_FR.UTF-8");
    EXPECT_EQ(settings->GetLanguageTag(), "it") << "the first match decides, even with no tag";
}

TEST_F(LocalizationSettingsTest, TagIsWorkedOutOncePerRun) {
    TestSettings settings;
    DeviceLocale locale("ru_RU.UTF-8");
    EXPECT_EQ(settings->GetLanguageTag(), "ru");
    // A choice stored behind the settings' back does not change a tag already worked out;
    // ChangeLanguage does, as the next test shows.
    engine::PlayerPrefs::SetInt("SetLanguage", static_cast<int>(SystemLanguage::German));
    EXPECT_EQ(settings->GetLanguageTag(), "ru");
}

TEST_F(LocalizationSettingsTest, ChangeLanguageStoresTheFirstLanguageOfTheTagAndSaves) {
    TestSettings settings;
    // Index 1 is the fr map, which now lists French and then Dutch. Only the first can be stored,
    // as the prefs hold a single number.
    settings->languageMaps[1].applicableLanguages.push_back(SystemLanguage::Dutch);
    settings->ChangeLanguage("fr");
    EXPECT_EQ(settings->GetLanguageTag(), "fr");
    engine::PlayerPrefs::ResetForTests(temp.path());  // read back what was saved
    // The default of -1 would show that nothing had been saved.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SetLanguage", -1), static_cast<int>(SystemLanguage::French));

    // A tag that no map lists is still taken as the current one, but there is no language to store
    // for it, so the number saved is 0 and replaces French.
    settings->ChangeLanguage("xx");
    EXPECT_EQ(settings->GetLanguageTag(), "xx");
    engine::PlayerPrefs::ResetForTests(temp.path());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SetLanguage", -1), 0);
}

// These values hold when no asset sets them. They differ from the shipped asset, which turns
// language tags and constant English off.
TEST_F(LocalizationSettingsTest, NewAssetDefaults) {
    LocalizationSettings settings;
    EXPECT_TRUE(settings.useLanguageTags);
    EXPECT_TRUE(settings.useEnglishForMissingValues);
    EXPECT_TRUE(settings.alwaysUseEnglish);
    EXPECT_FALSE(settings.useForceLanguage);
    EXPECT_EQ(settings.forceLanguage, SystemLanguage::English);
    EXPECT_EQ(settings.fallbackLanguage, "en");
    // With no maps no lookup can match, so the tag is the fallback unless currentLanguage is set.
    EXPECT_TRUE(settings.languageMaps.empty());
    EXPECT_EQ(settings.currentLanguage, "");
}

TEST_F(LocalizationSettingsTest, ShippedAssetShowsTheUsersLanguageWithEnglishForGaps) {
    engine::Resources::SetFolder({});
    auto settings = LocalizationSettings::instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->useLanguageTags);
    EXPECT_TRUE(settings->useEnglishForMissingValues);
    EXPECT_FALSE(settings->alwaysUseEnglish);
    EXPECT_FALSE(settings->useForceLanguage);
    EXPECT_EQ(settings->fallbackLanguage, "en");
    EXPECT_EQ(settings->currentLanguage, "");
    const std::pair<const char*, SystemLanguage> expected[] = {
        {"en", SystemLanguage::English}, {"fr", SystemLanguage::French},
        {"it", SystemLanguage::Italian}, {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish}, {"ptbr", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian}, {"ja", SystemLanguage::Japanese}};
    // The loop below indexes the maps by the length of the expected list, so the sizes must agree
    // first.
    ASSERT_EQ(settings->languageMaps.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Compared by position, so reordering the maps in the asset fails here too.
        EXPECT_EQ(settings->languageMaps[i].languageId, expected[i].first);
        EXPECT_EQ(settings->languageMaps[i].applicableLanguages,
                  std::vector<SystemLanguage>{expected[i].second});
    }
    engine::Resources::UnloadAll();
}

// Names and numbers may be mixed in one list: 14 reads as French and 10 as English. An empty error
// text means that the read succeeded.
TEST_F(LocalizationSettingsTest, ReadsLanguagesByNameOrNumberAndRefusesUnknownOnes) {
    LocalizationSettings settings;
    EXPECT_EQ(settings
                  .ReadJsonText(R"({"forceLanguage": 14, "languageMaps": [{"languageId": "ja",
        "applicableLanguages": ["Japanese", 10]}]})")
                  .error(),
              "");
    EXPECT_EQ(settings.forceLanguage, SystemLanguage::French);
    EXPECT_EQ(settings.languageMaps.at(0).applicableLanguages,
              (std::vector<SystemLanguage>{SystemLanguage::Japanese, SystemLanguage::English}));
    EXPECT_FALSE(settings.ReadJsonText(R"({"forceLanguage": "Klingon"})"));
    // A number outside the list is refused in JSON, whereas the same kind of number in the prefs
    // only leads to the fallback.
    EXPECT_FALSE(settings.ReadJsonText(R"({"forceLanguage": 77})"));
    LocalizationSettings copy;
    EXPECT_EQ(copy.ReadJsonText(settings.WriteJsonText()).error(), "");
    // Compares the languages read back, not the JSON text, so the test does not fix how they are
    // written.
    EXPECT_EQ(copy.languageMaps.at(0).applicableLanguages, settings.languageMaps.at(0).applicableLanguages);
}

TEST_F(LocalizationSettingsTest, MissingAssetIsAnError) {
    engine::testing::TempFolder empty;
    engine::Resources::SetFolder(empty.path());
    engine::LogCapture log;
    EXPECT_EQ(LocalizationSettings::instance(), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find LocalizationSettings in the resources folder"));
    // Where instance() gives null, instanceOrDefaults() still gives usable settings; they have no
    // maps, hence en.
    EXPECT_EQ(LocalizationSettings::instanceOrDefaults()->GetLanguageTag(), "en");
    // Leaves the temporary folder before it is deleted, and for the tests that follow.
    engine::Resources::SetFolder({});
}

}  // namespace
}  // namespace localization_test
