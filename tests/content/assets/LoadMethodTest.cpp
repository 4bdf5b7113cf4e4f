// SPDX-License-Identifier: MIT
#include "engine/resources/Resources.h"
#include "tests/support/ContentServerFixture.h"

namespace content_assets_test {
namespace {

using content::AssetBundleSettings;
using LoadMethod = AssetBundleSettings::LoadMethod;
using contentpack::DataAssetEntry;
using contentpack::TextAssetEntry;
using engine::packages::TextAsset;

// Checks which source answers a request for an asset, the loaded package or the resources folder,
// under each load method, and how the settings that hold the method are read. The fixture puts one
// asset in both sources with different texts and one in each source alone, so the text returned
// tells where it came from. Tests switch the method on the shared settings and ask the same
// manager again. The last tests cover the settings themselves: their JSON form, their defaults and
// the log threshold.
class GoalInfoStub : public engine::packages::DataAsset {
  public:
    // SetUp packs g2 under this same type name, so the two must be changed together.
    static constexpr const char* kTypeName = "GoalInfoStub";
    std::string_view typeName() const override { return kTypeName; }
    // Throws when title is missing or is not a string, so a broken asset cannot pass as one with
    // an empty title.
    void FromJson(const Json& json) override { title = json.at("title").get<std::string>(); }
    std::string title;
};

class LoadMethodTest : public AssetsTest {
  protected:
    void SetUp() override {
        const auto res = temp.path() / "res";
        engine::testing::WriteText(res / "CardData/in_both.txt", "from resources");
        engine::testing::WriteText(res / "CardData/only_resources.txt", "resources only");
        engine::testing::WriteText(res / "GoalsData/g1.json", R"({"title":"resource goal"})");
        engine::Resources::SetFolder(res);
        Publish({{"pkg",
                  "",
                  {TextAssetEntry("in_both", "from package"), TextAssetEntry("only_package", "package only"),
                   DataAssetEntry("g2", "GoalInfoStub", R"({"title":"package goal"})")}}});
        // The manifest has to come first, because a package is looked up in the registry that it
        // fills. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(LoadManifest());
        ASSERT_TRUE(Load("pkg"));
    }
    // The folder is set through a static call and outlives the fixture. Without the reset, later
    // tests would look for resources in this test's temporary folder.
    void TearDown() override { engine::Resources::SetFolder({}); }

    // A missing asset becomes "none", so the expected results can be plain texts in a table. The
    // folder applies to the resources side; inside the package the asset is stored by its name
    // alone.
    std::string Text(const std::string& asset) {
        auto found = manager->LoadAssetFromAssetBundle<TextAsset>("pkg", asset, "CardData/");
        return found ? found->text() : "none";
    }
};

TEST_F(LoadMethodTest, EachMethodAsksItsSourcesInItsOrder) {
    struct Case {
        LoadMethod method;
        const char* inBoth;
        const char* onlyPackage;
        const char* onlyResources;
    };
    // The two Only methods never fall back, which gives their "none" entries. With
    // ResourcesThenAssetBundles, only_package is not found in the resources, so the package
    // answers with "package only".
    const Case cases[] = {
        {LoadMethod::AssetBundlesOnly, "from package", "package only", "none"},
        {LoadMethod::AssetBundlesThenResources, "from package", "package only", "resources only"},
        {LoadMethod::ResourcesOnly, "from resources", "none", "resources only"},
        {LoadMethod::ResourcesThenAssetBundles, "from resources", "package only", "resources only"},
    };
    for (const auto& c : cases) {
        // The method is read at each request, so the change takes effect without loading the
        // package again.
        settings->loadMethod = c.method;
        SCOPED_TRACE(content::ToString(c.method));
        // Both sources store the name in lower case, so this also shows that neither lookup
        // depends on case.
        EXPECT_EQ(Text("IN_BOTH"), c.inBoth);
        EXPECT_EQ(Text("only_package"), c.onlyPackage);
        EXPECT_EQ(Text("only_resources"), c.onlyResources);
    }
}

TEST_F(LoadMethodTest, MissingAssetIsLoggedWithThePackageDetails) {
    // With this method the resources are not asked, and its name is part of both messages expected
    // below.
    settings->loadMethod = LoadMethod::AssetBundlesOnly;
    engine::LogCapture log;
    EXPECT_EQ(Text("absent"), "none");
    EXPECT_TRUE(log.Contains("Unable to find asset absent using AssetBundlesOnly from pkg"));
    EXPECT_TRUE(log.ContainsSubstring(
        "Load Method:AssetBundlesOnly\nResourcePath:CardData/\nAssetBundle[pkg] Details:\n"
        "Bundle Name:pkg"));
}

TEST_F(LoadMethodTest, AssetsOfATypeComeFromTheFirstSourceThatAnswers) {
    settings->loadMethod = LoadMethod::AssetBundlesThenResources;
    auto goals = manager->LoadAssetsOfTypeFromAssetBundle<GoalInfoStub>("pkg", "GoalsData/");
    ASSERT_TRUE(goals);
    // One result and not two: g1 and g2 both exist, but the first source that gives a list ends
    // the search and the lists are not joined.
    ASSERT_EQ(goals->size(), 1u);
    EXPECT_EQ((*goals)[0]->title, "package goal");

    settings->loadMethod = LoadMethod::ResourcesThenAssetBundles;
    goals = manager->LoadAssetsOfTypeFromAssetBundle<GoalInfoStub>("pkg", "GoalsData/");
    ASSERT_EQ(goals->size(), 1u);
    EXPECT_EQ((*goals)[0]->title, "resource goal");

    settings->loadMethod = LoadMethod::AssetBundlesThenResources;
    goals = manager->LoadAssetsOfTypeFromAssetBundle<GoalInfoStub>("not_loaded", "GoalsData/");
    ASSERT_EQ(goals->size(), 1u) << "a package that is not loaded gives no list: the resources answer";
    EXPECT_EQ((*goals)[0]->title, "resource goal");
}

TEST_F(LoadMethodTest, ResourcesOnlyLoadsNothingAndCountsEveryPackageLoaded) {
    settings->loadMethod = LoadMethod::ResourcesOnly;
    const int before = server.CountArrivals("other");
    // No package of this name was published, so the load can succeed only by doing nothing, and
    // the unchanged request count confirms it.
    ASSERT_TRUE(Load("other"));
    EXPECT_EQ(server.CountArrivals("other"), before);
    EXPECT_TRUE(manager->IsAssetBundleLoaded("anything"));
    // With the second argument set, the load method alone no longer makes the answer true.
    EXPECT_FALSE(manager->IsAssetBundleLoaded("anything", true));
    settings->loadMethod = LoadMethod::ResourcesThenAssetBundles;
    // The same holds for the method that asks the resources first, even though it can still go on
    // to packages.
    EXPECT_TRUE(manager->IsAssetBundleLoaded("anything"));
}

TEST_F(LoadMethodTest, LoadThenHandOverGivesTheAssetToTheHandler) {
    std::string got;
    // The handler writes to a local variable by reference, so Run has to finish the load before
    // the variable is read.
    ASSERT_TRUE(Run(manager->LoadAssetBundleAndAsset<TextAsset>(
        "pkg", "only_package", [&](std::shared_ptr<TextAsset> a) { got = a ? a->text() : "none"; }, 0, {},
        "")));
    EXPECT_EQ(got, "package only");
}

TEST(AssetBundleSettingsTest, ReadsNamesOrNumbersAndKeepsDefaultsForTheRest) {
    AssetBundleSettings settings;
    // One enum is given by name and the other by number, where 1 is Verbose. An empty error text
    // means the JSON was accepted.
    ASSERT_EQ(
        settings
            .ReadJsonText(
                R"({"loadMethod":"ResourcesOnly","logLevel":1,"localBundles":[{"bundleID":"localization_{}"}]})")
            .error(),
        "");
    EXPECT_EQ(settings.loadMethod, LoadMethod::ResourcesOnly);
    EXPECT_EQ(settings.logLevel, content::AssetBundleLogLevel::Verbose);
    EXPECT_EQ(settings.localBundles.at(0).bundleID, "localization_{}");
    EXPECT_EQ(settings.webAssetBundleURL, "");
    // A fresh object is needed here, since the first one has already been changed by the JSON.
    AssetBundleSettings defaults;
    EXPECT_EQ(defaults.loadMethod, LoadMethod::AssetBundlesThenResources);
    EXPECT_EQ(defaults.logLevel, content::AssetBundleLogLevel::Error);
}

TEST(AssetBundleSettingsTest, BuiltInAssetHoldsTheDefaults) {
    auto settings = AssetBundleSettings::instance();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->name(), "AssetBundleSettings");
    EXPECT_EQ(settings->loadMethod, LoadMethod::AssetBundlesThenResources);
}

TEST(AssetBundleSettingsTest, LogLevelFiltersMessages) {
    auto settings = std::make_shared<AssetBundleSettings>();
    // Log is static and takes its threshold from the installed instance, so a settings object that
    // is not installed would have no effect.
    AssetBundleSettings::SetInstance(settings);
    struct Case {
        content::AssetBundleLogLevel threshold;
        content::AssetBundleLogLevel level;
        bool written;
    };
    using L = content::AssetBundleLogLevel;
    // A message is written when it is no more detailed than the threshold. Error therefore passes
    // at Error but not Verbose, and None stops even errors.
    const Case cases[] = {{L::Error, L::Verbose, false},  {L::Error, L::Error, true},
                          {L::Warning, L::Warning, true}, {L::Verbose, L::Verbose, true},
                          {L::None, L::Error, false},     {L::Warning, L::Verbose, false}};
    for (const auto& c : cases) {
        settings->logLevel = c.threshold;
        // A new capture for each row, or a message written in an earlier row would count for this
        // one.
        engine::LogCapture log;
        content::AssetBundleManager::Log("message", c.level);
        EXPECT_EQ(log.Contains("message"), c.written);
    }
    // Removes this instance so that later tests get the built-in settings again.
    AssetBundleSettings::SetInstance(nullptr);
}

}  // namespace
}  // namespace content_assets_test
