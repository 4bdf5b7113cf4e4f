// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "content/config/ConfigService.h"
#include "content/network/NetworkHandler.h"
#include "core/build/GameVersionInfo.h"
#include "engine/files/FileIO.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "engine/web/FileUrl.h"
#include "tests/support/TempResources.h"
#include "tools/contentgen/lib/ContentGen.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;

// Checks the content generator from its command line to the tree it writes, by reading that tree
// back through the services that use it. Generate fills a temporary folder, UseTree makes the
// folder's file address the active environment, and ConfigService then loads its values from
// there. That order matters, because the load needs both a finished tree and an environment that
// points at it. The load and the connection check are routines, so the tests step the shared
// runtime until their handles stop running.
TEST(ContentGenOptions, ParsesAndRefuses) {
    const auto ok = ParseOptions({"--out", "/tmp/x", "--sets", "150", "--cards-per-set", "200", "--base-url",
                                  "http://127.0.0.1:8080/"});
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(ok.options.out, "/tmp/x");
    EXPECT_EQ(ok.options.sets, 150);
    EXPECT_EQ(ok.options.cardsPerSet, 200);
    EXPECT_EQ(ok.options.baseUrl, "http://127.0.0.1:8080/");

    // Each row pairs an argument list with the exact error text. "0" probes the lower bound, and
    // "12x" shows that trailing characters refuse the value instead of being dropped to give 12.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{}, "--out DIR is required"},
        {{"--out"}, "--out needs a value"},
        {{"--out", "d", "--sets", "0"}, "--sets needs a whole number of at least 1, not '0'"},
        {{"--out", "d", "--cards-per-set", "12x"},
         "--cards-per-set needs a whole number of at least 1, not '12x'"},
        {{"--out", "d", "--colour", "red"}, "unknown option '--colour'"},
    };
    for (const auto& [args, error] : bad) EXPECT_EQ(ParseOptions(args).error, error);
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

class ContentGenTest : public ::testing::Test {
  protected:
    ContentGenTest() {
        // A URL cannot hold a raw space, so this folder name also puts the conversion from path to
        // file address to the test.
        out = resources.dir / "content tree";
        // The language packages are made from the shipped start-up texts.
        fs::copy_file(fs::path(CC_RESOURCES_DIR) / "LocalizationAssetStub.json",
                      resources.dir / "LocalizationAssetStub.json");
    }
    // The override sits on a process-wide instance. Clearing it here, which also happens after a
    // failed ASSERT, keeps later tests from reading this test's folder.
    ~ContentGenTest() override { Oxel::Build::GameVersionInfo::instance()->ClearOverrideActiveServer(); }

    // Points the active environment at the tree, as --content does.
    void UseTree() {
        Oxel::Build::GameVersionInfo::instance()->OverrideActiveServerEnvValues("Test", "T", "",
                                                                                engine::FileUrlFromPath(out));
    }

    // Members are destroyed in reverse order, so the runtime goes before the temporary folder it
    // may have read from.
    testing_content::TempResources resources;
    fs::path out;
    engine::Runtime runtime;
};

TEST_F(ContentGenTest, TreeLoadsAsTheAppsWebConfiguration) {
    engine::LogCapture log;
    // An empty string means success. ASSERT is used because everything below reads the tree.
    ASSERT_EQ(Generate({out}), "");
    EXPECT_TRUE(fs::exists(out / kCompleteMarker));
    for (const auto& tag : LanguageTags()) {
        EXPECT_TRUE(fs::exists(out / "legal" / ("tou_" + tag + ".txt"))) << tag;
        EXPECT_TRUE(fs::exists(out / "legal" / ("privacy_" + tag + ".txt"))) << tag;
    }

    UseTree();
    auto* go = engine::GameObject::Create("Services");
    auto& config = go->AddComponent<content::ConfigService>();
    auto& network = go->AddComponent<content::NetworkHandler>();
    auto h = config.StartRoutine(config.LoadWebConfig());
    // The wait ends when the routine stops, whether or not the load worked, so HasError has to be
    // asked before the values mean anything.
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(h); }, 100000));
    ASSERT_FALSE(config.HasError());
    // tou_path is expected to be this address with "legal/" put straight behind it, so the address
    // must end in a slash to name a folder of the tree.
    const std::string base = engine::FileUrlFromPath(out);
    EXPECT_EQ(config.GetValue("contentpath", ""), base);
    // The "-1" default keeps stoi from throwing when the key is absent; the comparison with 1 then
    // fails instead.
    EXPECT_EQ(std::stoi(config.GetValue("manifestVersion", "-1")), 1);
    EXPECT_EQ(config.GetValue("consent_version", "0"), "1");
    // The default "x" differs from the expected empty value, which tells a key that is present but
    // empty from a missing one.
    EXPECT_EQ(config.GetValue("bcmsg", "x"), "");
    EXPECT_EQ(config.GetValue("searchdisable", ""), "False");
    EXPECT_EQ(config.GetValue("telemetry_override", "x"), "");
    EXPECT_EQ(config.GetValue("tou_path", ""), base + "legal/");

    // The legal text address the configuration names is there.
    auto tou = engine::FileIO::ReadAll(out / "legal" / "tou_en.txt");
    EXPECT_TRUE(tou.ok());

    bool reachable = false;
    network.internetTestAddress = kPingFile;
    auto check = network.StartRoutine(network.CheckInternetConnection([&](bool ok) { reachable = ok; }));
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(check); }, 100000));
    EXPECT_TRUE(reachable);
}

TEST_F(ContentGenTest, GivenBaseAddressIsWhatTheConfigurationNames) {
    engine::LogCapture log;
    ASSERT_EQ(Generate({out, "http://127.0.0.1:8123"}), "");
    UseTree();
    auto& config = engine::GameObject::Create("ConfigService")->AddComponent<content::ConfigService>();
    auto h = config.StartRoutine(config.LoadWebConfig());
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(h); }, 100000));
    EXPECT_EQ(config.GetValue("contentpath", ""), "http://127.0.0.1:8123/");
    EXPECT_EQ(config.GetValue("privacy_path", ""), "http://127.0.0.1:8123/legal/");
}

TEST_F(ContentGenTest, RewritingATreeMarksItCompleteOnlyAtTheEnd) {
    engine::LogCapture log;
    ASSERT_EQ(Generate({out}), "");
    // A file where the legal folder goes makes the second run fail part way.
    fs::remove_all(out / "legal");
    ASSERT_TRUE(engine::FileIO::WriteAtomic(out / "legal", "in the way"));
    EXPECT_NE(Generate({out}), "");
    // The first run left the marker, so its absence shows that the second run removed it before
    // failing. A marker left in place would pass off a half-written tree as complete.
    EXPECT_FALSE(fs::exists(out / kCompleteMarker));
}

}  // namespace
}  // namespace contentgen
