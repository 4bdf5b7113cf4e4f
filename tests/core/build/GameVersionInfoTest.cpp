// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "core/build/GameVersionInfo.h"
#include "core/build/SetVersionText.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Text.h"

namespace Oxel::Build {
namespace {

// Tests how version info is loaded from a JSON asset, how its display text is put together and how
// the server environment in use is chosen. The cases fix the order of choice: an override, then a
// stored preference that names a listed environment, then the asset's own environment if it has a
// name, then the entry named as default. The fixture points preferences and resources at a fresh
// temporary folder and lists Dev before Prod, an order that one test relies on.
ServerEnv Env(std::string name, std::string abbreviation, std::string content = "") {
    return ServerEnv{std::move(name), std::move(abbreviation), "", std::move(content)};
}

class GameVersionInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("core-gameversion-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left. A parameterised test's name contains a slash,
        // so its folder is nested, and create_directories makes the levels in between.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "resources");
        engine::PlayerPrefs::ResetForTests(folder);
        engine::Resources::SetFolder(folder / "resources");
        info.serverEnvMap.Add("Dev", Env("Dev", "D", "https://dev/"));
        info.serverEnvMap.Add("Prod", Env("Prod", "P", "https://prod/"));
    }
    void TearDown() override {
        // The resource and preference settings outlive a test, so they are reset before the folder
        // they point to is deleted.
        engine::Resources::SetFolder({});
        engine::PlayerPrefs::ResetForTests();
        std::filesystem::remove_all(folder);
    }
    void WriteAsset(const std::string& json) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a test loads it.
        std::ofstream(folder / "resources" / "GameVersion.json") << json;
    }

    std::filesystem::path folder;
    GameVersionInfo info;
};

struct VersionCase {
    const char* name;
    const char* buildDate;
    const char* buildInfo;
    const char* expected;
};

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class VersionTextTest : public GameVersionInfoTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTextTest, BuildsTheVersionText) {
    info.appDisplayVersion = "1.4";
    info.appChangeVersion = "250";
    info.buildDate = GetParam().buildDate;
    info.appBuildInfo = GetParam().buildInfo;
    info.copyrightText = "(c) Maker";
    info.defaultServerEnvName = "Prod";
    EXPECT_EQ(info.GetGameVersion(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VersionTextTest,
    ::testing::Values(VersionCase{"build_info_none", "", "none", "V 1.4.250P\n(c) Maker"},
                      VersionCase{"build_info_empty", "", "", "V 1.4.250P\n(c) Maker"},
                      VersionCase{"build_info_line", "", "beta 2", "V 1.4.250P\nbeta 2\n(c) Maker"},
                      VersionCase{"build_date", "20240102", "none", "V 1.4.250.20240102P\n(c) Maker"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(GameVersionInfoTest, VersionTextWithoutEnvironmentHasNoAbbreviation) {
    GameVersionInfo empty;
    empty.appDisplayVersion = "2";
    empty.appChangeVersion = "7";
    EXPECT_EQ(empty.GetGameVersion(), std::string("V 2.7\n") + GameVersionInfo::DEFAULT_COPYRIGHT_TEXT);
}

TEST_F(GameVersionInfoTest, OverrideWithOnlyContentPathWinsOverEverything) {
    // Three sources compete here: the asset's own Dev, the preference Prod and the override. The
    // base environment ignores the override and so is Prod, which is also what returns once the
    // override is cleared.
    info._activeServerEnv = Env("Dev", "D");
    engine::PlayerPrefs::SetString("activeServerEnv", "Prod");
    info.OverrideActiveServerEnvValues("", "", "", "file:///tmp/content/");
    ASSERT_TRUE(info.activeServerEnv());
    EXPECT_EQ(info.activeServerEnv()->contentPath, "file:///tmp/content/");
    EXPECT_EQ(info.GetBaseServerEnv()->envName, "Prod");
    info.ClearOverrideActiveServer();
    EXPECT_EQ(info.activeServerEnv()->envName, "Prod");
}

TEST_F(GameVersionInfoTest, OverrideWithFourEmptyStringsIsIgnored) {
    info.defaultServerEnvName = "Dev";
    // If four empty strings counted as an override, the active environment would have no name
    // instead of being Dev.
    info.OverrideActiveServerEnvValues("", "", "", "");
    EXPECT_EQ(info.activeServerEnv()->envName, "Dev");
}

TEST_F(GameVersionInfoTest, PreferenceNamingAListedEnvironmentWinsAndIsReadAnew) {
    info._activeServerEnv = Env("Dev", "D");
    engine::PlayerPrefs::SetString("activeServerEnv", "Prod");
    EXPECT_EQ(info.activeServerEnv()->envName, "Prod");
    // The choice is not cached: deleting the key brings the asset's own environment back on the
    // next call.
    engine::PlayerPrefs::DeleteKey("activeServerEnv");
    EXPECT_EQ(info.activeServerEnv()->envName, "Dev");
}

TEST_F(GameVersionInfoTest, PreferenceNamingAnUnlistedEnvironmentIsIgnored) {
    info.defaultServerEnvName = "Prod";
    // A stale name in the preferences must not leave the game without an environment, so the
    // choice moves on to the default entry.
    engine::PlayerPrefs::SetString("activeServerEnv", "Nowhere");
    EXPECT_EQ(info.activeServerEnv()->envName, "Prod");
}

TEST_F(GameVersionInfoTest, DefaultEntryServesOnlyWhileTheAssetsOwnIsUnnamed) {
    info.defaultServerEnvName = "Prod";
    EXPECT_EQ(info.activeServerEnv()->envName, "Prod");  // own is none
    // An environment with an empty name counts as absent even though its abbreviation is set.
    info._activeServerEnv = Env("", "X");
    EXPECT_EQ(info.activeServerEnv()->envName, "Prod");  // own is unnamed
    info._activeServerEnv = Env("Own", "O");
    EXPECT_EQ(info.activeServerEnv()->envName, "Own");
    // Reading does not fall back to the first entry when the default name matches nothing, unlike
    // SetActiveServerEnv with none.
    info.defaultServerEnvName = "Missing";
    info._activeServerEnv.reset();
    EXPECT_FALSE(info.activeServerEnv());
}

TEST_F(GameVersionInfoTest, WritingNoneTakesTheDefaultEntryElseTheFirst) {
    info.SetActiveServerEnv(Env("Given", "G"));
    EXPECT_EQ(info._activeServerEnv->envName, "Given");
    info.defaultServerEnvName = "Prod";
    info.SetActiveServerEnv(std::nullopt);
    EXPECT_EQ(info._activeServerEnv->envName, "Prod");
    // Now the default name matches nothing, so the first entry added in SetUp, Dev, is taken.
    info.defaultServerEnvName = "Missing";
    info.SetActiveServerEnv(std::nullopt);
    EXPECT_EQ(info._activeServerEnv->envName, "Dev");
    GameVersionInfo empty;
    // With an empty map there is no first entry either, so the field stays unset.
    empty.SetActiveServerEnv(std::nullopt);
    EXPECT_FALSE(empty._activeServerEnv);
}

TEST_F(GameVersionInfoTest, SetActiveEnvByNameStoresOnlyListedNames) {
    // A plain name is checked against the map and dropped if unlisted, whereas the call with a
    // whole environment below stores its name unchecked.
    info.SetActiveEnv(std::string("Nowhere"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("activeServerEnv"));
    info.SetActiveEnv(std::string("Prod"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("activeServerEnv"), "Prod");
    info.SetActiveEnv(Env("Anything", ""));
    EXPECT_EQ(engine::PlayerPrefs::GetString("activeServerEnv"), "Anything");
}

TEST_F(GameVersionInfoTest, ServerEnvValidity) {
    EXPECT_FALSE(ServerEnv::IsValid(std::nullopt));
    EXPECT_FALSE(ServerEnv::IsValid(ServerEnv{}));
    // One filled field is enough, and it need not be the name.
    EXPECT_TRUE(ServerEnv::IsValid(ServerEnv{"", "", "x", ""}));
}

TEST_F(GameVersionInfoTest, CompressionSupportIsAskedOncePerRun) {
    engine::SystemInfo::SetSupportsAstc6x6(true);
    EXPECT_TRUE(info.CheckCompressionSupport());
    // The first answer is kept in the object, so changing the device's answer affects only a new
    // instance.
    engine::SystemInfo::SetSupportsAstc6x6(false);
    EXPECT_TRUE(info.CheckCompressionSupport());
    GameVersionInfo other;
    EXPECT_FALSE(other.CheckCompressionSupport());
}

TEST_F(GameVersionInfoTest, RegionPreferenceWinsAndIsCopied) {
    info._activeRegion = "eu";
    EXPECT_EQ(info.ActiveRegion(), "eu");
    engine::PlayerPrefs::SetString("GameVersionInfo.ActiveRegion", "us");
    EXPECT_EQ(info.ActiveRegion(), "us");
    // Reading the region also writes the preference into the field, replacing eu.
    EXPECT_EQ(info._activeRegion, "us");
    info.SetActiveRegion("jp");
    EXPECT_EQ(engine::PlayerPrefs::GetString("GameVersionInfo.ActiveRegion"), "jp");
}

TEST_F(GameVersionInfoTest, BundleAndCompanyIdentifiers) {
    engine::LogCapture log;
    info.SetCompanyIdentifier("com.maker");
    info.bundleProductName = "app";
    EXPECT_EQ(info.GetBundleIdentifier(), "com.maker.app");
    EXPECT_TRUE(log.Contains("New Value For Company Identifier : com.maker"));
}

TEST_F(GameVersionInfoTest, DeviceIdentifierFallsBackToAKeptGuid) {
    // Under a root that does not exist there is no system identifier to read, so the method makes
    // a GUID and stores it in the preferences. The second call must return the same one, or the
    // device would appear new each time.
    engine::SystemInfo::SetRootForTests(folder / "no-such-root");
    const std::string id = info.GetDeviceIdentifier();
    engine::SystemInfo::SetRootForTests({});
    EXPECT_TRUE(
        std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(engine::PlayerPrefs::GetString("GameVersionInfo:Identifier"), id);
    engine::SystemInfo::SetRootForTests(folder / "no-such-root");
    EXPECT_EQ(info.GetDeviceIdentifier(), id);
    engine::SystemInfo::SetRootForTests({});
}

TEST_F(GameVersionInfoTest, BuildStepsAreNotAvailableAtRunTime) {
    engine::LogCapture log;
    // At run time the list is empty. This call and ConfigureBuildSteps together leave the two log
    // entries counted below.
    EXPECT_EQ(info.buildSteps().Count(), 0);
    info.ConfigureBuildSteps({});
    EXPECT_EQ(log.Count(engine::LogType::Log), 2);
    EXPECT_TRUE(log.Contains("Build Configuration Steps Not Available to get at Runtime."));
}

TEST_F(GameVersionInfoTest, AssetLoadsFromResourcesAndRepairsDuplicateEnvironmentNames) {
    // Two entries share the key Live, as a hand-edited asset might. The asset's own environment
    // has no name, so the default entry Live is used, and the version text ends in L from the
    // first of the two.
    WriteAsset(R"({
      "appDisplayVersion": "3.1", "appChangeVersion": "12", "DevelopmentBuild": true,
      "defaultServerEnvName": "Live",
      "_activeServerEnv": {"envName": "", "abbreviation": "", "apiPath": "", "contentPath": ""},
      "serverEnvMap": {"items": [
        {"Key": "Live", "Value": {"envName": "Live", "abbreviation": "L", "apiPath": "", "contentPath": "https://a/"}},
        {"Key": "Live", "Value": {"envName": "Live", "abbreviation": "L2", "apiPath": "", "contentPath": "https://b/"}},
        {"Key": "Test", "Value": {"envName": "Test", "abbreviation": "T", "apiPath": "", "contentPath": "https://c/"}}
      ]}})");
    auto loaded = GameVersionInfo::instance();
    ASSERT_TRUE(loaded);
    // A successful load is kept, so a second call gives the same object.
    EXPECT_EQ(GameVersionInfo::instance(), loaded);
    EXPECT_TRUE(loaded->DevelopmentBuild);
    EXPECT_EQ(loaded->GetGameVersion(), std::string("V 3.1.12L\n") + GameVersionInfo::DEFAULT_COPYRIGHT_TEXT);
    EXPECT_EQ(loaded->activeServerEnv()->contentPath, "https://a/");
    const auto keys = loaded->serverEnvMap.Keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], "Live");
    // The first Live keeps its key; the second is not dropped but gets a generated key of 32 hex
    // digits and keeps its place and its value.
    EXPECT_TRUE(std::regex_match(keys[1], std::regex("[0-9a-f]{32}"))) << keys[1];
    EXPECT_EQ(loaded->serverEnvMap.at(keys[1]).abbreviation, "L2");
    EXPECT_EQ(keys[2], "Test");

    // Saving writes the repaired key back in the map's order.
    const auto saved = loaded->ToJson();
    EXPECT_EQ(saved["serverEnvMap"]["items"][1]["Key"], keys[1]);
    GameVersionInfo again;
    again.FromJson(saved);
    // The saved keys are unique, so reading them back repairs nothing and the generated key stays
    // the same.
    EXPECT_EQ(again.serverEnvMap.Keys(), keys);
    EXPECT_EQ(again.GetGameVersion(), loaded->GetGameVersion());
}

TEST_F(GameVersionInfoTest, MissingAssetLogsAndIsTriedAgain) {
    {
        // The scope ends this capture before the second attempt.
        engine::LogCapture log;
        EXPECT_EQ(GameVersionInfo::instance(), nullptr);
        EXPECT_TRUE(log.Contains("Unable to find GameVersionInfo in the resources folder"));
    }
    WriteAsset(R"({"appDisplayVersion": "9"})");
    // The failed load was not remembered, so an asset that turns up later is found without a
    // reset.
    auto loaded = GameVersionInfo::instance();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->appDisplayVersion, "9");
}

TEST_F(GameVersionInfoTest, DamagedAssetIsReportedAsMissing) {
    // The text breaks off after a comma, so parsing fails; the caller gets null and the same log
    // message as for a missing asset.
    WriteAsset(R"({"appDisplayVersion": 9, )");
    engine::LogCapture log;
    EXPECT_EQ(GameVersionInfo::instance(), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find GameVersionInfo in the resources folder"));
}

TEST_F(GameVersionInfoTest, ShippedAssetLoads) {
    // Reads the real asset from the source tree instead of the temporary folder. The version
    // checks compare its fields with each other, so a new version number does not break the test.
    engine::Resources::SetFolder(std::filesystem::path(CC_SOURCE_DIR) / "resources");
    auto shipped = GameVersionInfo::instance();
    ASSERT_TRUE(shipped);
    EXPECT_FALSE(shipped->checkASTC);
    ASSERT_TRUE(shipped->activeServerEnv());
    EXPECT_EQ(shipped->activeServerEnv()->envName, shipped->defaultServerEnvName);
    // rfind with position 0 matches only at the start, which makes this a prefix test.
    EXPECT_EQ(shipped->GetGameVersion().rfind("V " + shipped->appDisplayVersion + ".", 0), 0u);
}

TEST_F(GameVersionInfoTest, SetVersionTextShowsTheVersionWhenItStarts) {
    WriteAsset(R"({"appDisplayVersion": "1.4", "appChangeVersion": "250", "copyrightText": "(c) Maker"})");
    engine::Runtime runtime;
    auto* object = engine::GameObject::Create("version");
    auto& text = object->AddComponent<engine::Text>();
    auto& setter = object->AddComponent<SetVersionText>();
    setter.text = &text;
    // The component writes its text when it starts, which happens in the first step, so its text
    // pointer must be set before this. The asset lists no environment, hence no letter after 250.
    runtime.Step();
    EXPECT_EQ(text.text(), "V 1.4.250\n(c) Maker");
}

}  // namespace
}  // namespace Oxel::Build
