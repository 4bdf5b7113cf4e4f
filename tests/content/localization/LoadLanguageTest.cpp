// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "engine/device/BuildFlags.h"
#include "engine/resources/Resources.h"
#include "tests/content/localization/LocalizationTestSupport.h"
#include "tests/support/ContentServerFixture.h"
#include "tools/contentloc/LocalizationPackages.h"

namespace localization_test {
namespace {

using content::LocalizationManager;

// The sample language packages served over a real loopback server.
class LoadLanguageTest : public content_assets_test::AssetsTest {
  protected:
    // The packages must be on the server before the manifest is loaded, and the manager is created
    // after that. This work belongs in SetUp and not in a constructor, because Packages is virtual
    // and a base constructor would not reach a derived fixture's override.
    void SetUp() override {
        engine::Resources::SetFolder({});
        PublishPackages(Packages());
        ASSERT_TRUE(LoadManifest());
        localization =
            &engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        languages->useLanguageTags = false;
        languages->alwaysUseEnglish = false;
    }
    // The editor flag is static and outlives the test. Resetting it here works even when an ASSERT
    // ended the test early.
    void TearDown() override { engine::BuildFlags::SetEditor(false); }
    // Derived fixtures override this to publish a missing or damaged package; the rest of the
    // set-up stays the same.
    virtual std::vector<contentpack::BuiltPackage> Packages() {
        return contentloc::BuildLocalizationPackages();
    }

    void PublishPackages(std::vector<contentpack::BuiltPackage> packages) {
        built = std::move(packages);
        // WriteContentTree returns an error text, so the empty string means that the tree was
        // written.
        ASSERT_EQ(contentpack::WriteContentTree(temp.path() / "server", built, {"1", "2026-12-27", "1.0"}),
                  "");
    }
    bool LoadLanguage() { return Run(localization->LoadLanguage()); }
    // Counts what reached the server, which tells one download used twice from two downloads.
    int Requests(const std::string& tag) { return server.CountArrivals("localization/localization_" + tag); }

    TestSettings languages;
    LocalizationManager* localization = nullptr;
};

TEST_F(LoadLanguageTest, LoadsTheCurrentLanguageAndEnglish) {
    languages->currentLanguage = "fr";
    ASSERT_TRUE(LoadLanguage());
    ASSERT_NE(localization->loadedLocTable, nullptr);
    ASSERT_NE(localization->enFallbackLocTable, nullptr);
    EXPECT_EQ(localization->loadedLocTable->name, "localization_fr");
    EXPECT_EQ(localization->loadedLocTable->languageID, "fr");
    EXPECT_EQ(localization->enFallbackLocTable->languageID, "en");
    EXPECT_EQ(localization->GetString("ui_retry"), "Réessayer");
    // The id is in capitals and still matches, because the manager's lookup ignores case.
    // GetString does not format, so {0} stays for the caller to fill.
    EXPECT_EQ(localization->GetString("UI_LANGUAGE_CONFIRM"),
              "Passer la langue en {0} ? L'application va redémarrer.");
    EXPECT_EQ(Requests("fr"), 1);
    EXPECT_EQ(Requests("en"), 1);
}

TEST_F(LoadLanguageTest, EveryPackageHoldsTheSameIdsInItsOwnLanguage) {
    std::vector<std::string> englishIds;
    for (const auto& tag : contentloc::LanguageTags()) {
        SCOPED_TRACE(tag);
        // The package has to be loaded before an asset can be taken from it by name.
        ASSERT_TRUE(Load("localization_" + tag));
        auto table = manager->LoadAssetFromAssetBundle<content::LocalizationAsset>(
            "localization_" + tag, "localization_" + tag, "Localization/");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->languageID, tag);
        std::vector<std::string> ids;
        for (const auto& [id, text] : table->locTable.entries()) {
            EXPECT_FALSE(text.empty()) << id;
            // Ids must be stored in lower case, since an id that differs from its lower-case form
            // could be missed by the lookup that ignores case.
            EXPECT_EQ(id, engine::AsciiLower(id));
            ids.push_back(id);
        }
        // The first tag's ids become the reference for the later packages, whichever language
        // comes first. The vectors are compared whole, so the order of the ids has to agree too.
        if (englishIds.empty()) englishIds = ids;
        EXPECT_EQ(ids, englishIds);
        for (const char* id : {"ui_loadloc", "ui_retry", "ui_failed_download", "ui_yes", "ui_no"})
            EXPECT_NE(table->locTable.Find(id), nullptr) << id;
    }
}

TEST_F(LoadLanguageTest, WithoutEnglishSwitchesOnlyTheCurrentLanguageLoads) {
    languages->currentLanguage = "ja";
    languages->useEnglishForMissingValues = false;
    ASSERT_TRUE(LoadLanguage());
    EXPECT_NE(localization->loadedLocTable, nullptr);
    EXPECT_EQ(localization->enFallbackLocTable, nullptr);
    // No arrival means that English was not even requested, which is more than its table being
    // absent.
    EXPECT_EQ(Requests("en"), 0);
    EXPECT_EQ(localization->GetString("ui_yes"), "はい");
}

TEST_F(LoadLanguageTest, TheEditorAlwaysLoadsEnglish) {
    languages->currentLanguage = "de";
    languages->useEnglishForMissingValues = false;
    // The English switch is off just as in the previous test, so the editor flag alone accounts
    // for the English table here.
    engine::BuildFlags::SetEditor(true);
    ASSERT_TRUE(LoadLanguage());
    EXPECT_NE(localization->enFallbackLocTable, nullptr);
}

TEST_F(LoadLanguageTest, EnglishIsLoadedOnceWhenItIsTheCurrentLanguage) {
    languages->currentLanguage = "en";
    ASSERT_TRUE(LoadLanguage());
    // The two pointers share one table, and the single request below confirms that it was not
    // fetched again for the fallback.
    EXPECT_EQ(localization->loadedLocTable, localization->enFallbackLocTable);
    EXPECT_EQ(Requests("en"), 1);
}

class LoadLanguageWithoutItalianTest : public LoadLanguageTest {
  protected:
    std::vector<contentpack::BuiltPackage> Packages() override {
        std::vector<contentpack::BuiltPackage> packages;
        for (auto& package : contentloc::BuildLocalizationPackages())
            if (package.name != "localization_it") packages.push_back(std::move(package));
        return packages;
    }
};

TEST_F(LoadLanguageWithoutItalianTest, MissingPackageLeavesEnglishToFillIn) {
    languages->currentLanguage = "it";
    engine::LogCapture log;
    // A missing language does not fail the load. The routine goes on to English and reports
    // success, with the current table left null.
    ASSERT_TRUE(LoadLanguage());
    EXPECT_EQ(localization->loadedLocTable, nullptr);
    EXPECT_TRUE(log.Contains("AssetBundle[localization_it] is not availiable"));
    EXPECT_NE(localization->enFallbackLocTable, nullptr);
    EXPECT_EQ(localization->GetString("ui_retry"), "Retry");
    // A string that comes from the fallback is still logged as missing from the current table,
    // which is named "(none)" when there is no such table.
    EXPECT_TRUE(log.Contains("Unable to find String ui_retry in locTable (none)"));
}

class LoadLanguageDamagedTableTest : public LoadLanguageTest {
  protected:
    std::vector<contentpack::BuiltPackage> Packages() override {
        auto packages = contentloc::BuildLocalizationPackages();
        // The French package keeps its name and folder, and its JSON is well formed, but "Key"
        // holds a number where an id belongs. The download therefore works and the failure comes
        // when the table is read.
        for (auto& package : packages)
            if (package.name == "localization_fr")
                package = contentpack::BuildPackage(
                    {package.name,
                     package.folder,
                     {contentpack::DataAssetEntry(
                         package.name, content::LocalizationAsset::kTypeName,
                         R"({"languageID": "fr", "locTable": {"items": [{"Key": 1}]}})")}});
        return packages;
    }
};

TEST_F(LoadLanguageDamagedTableTest, DamagedTableIsRefusedAndEnglishStillLoads) {
    languages->currentLanguage = "fr";
    engine::LogCapture log;
    ASSERT_TRUE(LoadLanguage());
    // The unreadable table is dropped whole, leaving null as for a missing package, so lookups go
    // to English in both cases.
    EXPECT_EQ(localization->loadedLocTable, nullptr);
    EXPECT_TRUE(log.ContainsSubstring("The asset localization_fr of package localization_fr cannot be read"));
    ASSERT_NE(localization->enFallbackLocTable, nullptr);
    EXPECT_EQ(localization->GetString("ui_ok"), "OK");
}

TEST_F(LoadLanguageTest, ManagerGoneDuringTheDownloadEndsQuietly) {
    languages->currentLanguage = "ru";
    // The hold must be in place before the routine starts, or the answer could arrive before the
    // manager is destroyed.
    server.Hold("localization/localization_ru", "ru");
    // The routine is started on the runtime and not through the Run helper, because the test has
    // to act while the download is still waiting.
    auto handle = runtime.StartRoutine(localization->LoadLanguage());
    ASSERT_TRUE(runtime.StepUntil([&] { return server.active() == 1; }));
    engine::Destroy(&localization->gameObject());
    // This step runs with the manager destroyed and the answer still held back, so the routine
    // meets the loss in mid-download. From here on the localization pointer must not be used.
    runtime.Step();
    server.Open("ru");
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }));
    // With the default switches English would be requested next, as the first test shows. No
    // arrival means that the routine ended once it found the manager gone.
    EXPECT_EQ(Requests("en"), 0);
}

}  // namespace
}  // namespace localization_test
