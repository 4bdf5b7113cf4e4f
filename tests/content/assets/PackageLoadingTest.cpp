// SPDX-License-Identifier: MIT
#include "content/assets/AssetBundleRestWorker.h"
#include "content/network/RestProgress.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageChecks.h"
#include "tests/support/ContentServerFixture.h"

namespace content_assets_test {
namespace {

using content::AssetBundleSettings;
using contentpack::TextAssetEntry;
using engine::packages::PackageCache;
using engine::packages::TextAsset;
using engine::packages::Texture2D;

// Drives the asset bundle manager against a content server whose replies can be held behind a gate
// or spoiled, and checks what is then loaded, cached and requested. Each test starts with the
// packages published and the manifest read, since that is where the manager gets its names and
// versions. Tests that need a load in flight hold the reply, step frames until the server has one
// active request, act, and then open the gate. Arrival counts tell a fresh download from a shared,
// cached or retried one. Load returning true means only that the routine ended, so whether the
// package is there is checked separately.
class PackageLoadingTest : public AssetsTest {
  protected:
    void SetUp() override {
        auto pair = contentpack::SampleVariantPair("sample_variant");
        // The second field becomes part of the address on the server: db_xy1 is requested as
        // "tables/db_xy1", while hashes has no folder and is requested by its bare name.
        std::vector<contentpack::PackageSpec> specs{{"hashes", "", {TextAssetEntry("hashes", "table")}},
                                                    {"db_xy1", "tables/", {TextAssetEntry("db_xy1", "rows")}},
                                                    pair[0],
                                                    pair[1]};
        Publish(specs);
        ASSERT_TRUE(LoadManifest());
    }
    bool Loaded(const std::string& name) { return manager->IsAssetBundleLoaded(name, true); }
    // The cache is brought up to date on a worker, after the package is in use: until the versions are
    // these, frames are stepped.
    bool CachedVersionsBecome(const std::string& name,
                              const std::vector<engine::packages::Hash128>& versions) {
        // The whole list is compared, so a leftover older version keeps this false just as a
        // missing one does. It gives up after 1000 steps.
        return runtime.StepUntil([&] { return PackageCache::GetCachedVersions(name) == versions; }, 1000);
    }
};

TEST_F(PackageLoadingTest, LoadedPackageGivesItsAssetsAndIsCached) {
    // The name is asked for in upper case but published in lower case, so this also covers the
    // lower-casing of names.
    ASSERT_TRUE(Load("DB_XY1"));
    EXPECT_TRUE(Loaded("db_xy1"));
    EXPECT_EQ(manager->GetLoadedBundles(), std::vector<std::string>{"db_xy1"});
    EXPECT_TRUE(manager->DoesAssetExist("db_xy1", "DB_XY1"));
    EXPECT_EQ(manager->GetAvailiableAssets("db_xy1"), "db_xy1");
    // This wait has to come before the next check, which asks for the manifest's own version in
    // the cache and could run ahead of the worker otherwise.
    EXPECT_TRUE(CachedVersionsBecome("db_xy1", {HashOf("db_xy1")}));
    EXPECT_TRUE(manager->IsAssetBundleDownloaded("db_xy1", true));
    EXPECT_FALSE(manager->IsAssetBundleUpdateAvailiable("db_xy1"));
}

TEST_F(PackageLoadingTest, SecondLoadSaysAlreadyLoadedAndEndsAtOnce) {
    ASSERT_TRUE(Load("db_xy1"));
    engine::LogCapture log;
    auto handle = runtime.StartRoutine(manager->LoadAssetBundle("db_xy1"));
    // No frame is stepped after the start, so the routine must finish within StartRoutine itself.
    EXPECT_FALSE(runtime.routines().IsRunning(handle));
    EXPECT_TRUE(log.Contains("AssetBundle[db_xy1] is Already Loaded"));
    EXPECT_EQ(server.CountArrivals("tables/db_xy1"), 1);
}

TEST_F(PackageLoadingTest, TwoLoadsInOneFrameShareOneDownload) {
    // With the reply held, the first load cannot finish before the second has joined it.
    server.Hold("tables/db_xy1", "table");
    auto first = runtime.StartRoutine(manager->LoadAssetBundle("db_xy1"));
    auto second = runtime.StartRoutine(manager->LoadAssetBundle("db_xy1"));
    ASSERT_TRUE(runtime.StepUntil([&] { return server.active() == 1; }));
    EXPECT_TRUE(manager->IsAssetBundleCurrentlyLoading("db_xy1"));
    server.Open("table");
    ASSERT_TRUE(runtime.StepUntil(
        [&] { return !runtime.routines().IsRunning(first) && !runtime.routines().IsRunning(second); }));
    // One arrival for two finished routines shows that the second waited on the first one's
    // request.
    EXPECT_EQ(server.CountArrivals("tables/db_xy1"), 1);
    EXPECT_TRUE(Loaded("db_xy1"));
}

TEST_F(PackageLoadingTest, UnloadDuringTheDownloadCancelsItAndLeavesNothingBehind) {
    server.Hold("tables/db_xy1", "table");
    auto handle = runtime.StartRoutine(manager->LoadAssetBundle("db_xy1"));
    // Waiting for an active request makes the unload hit a transfer under way and not one still to
    // be started.
    ASSERT_TRUE(runtime.StepUntil([&] { return server.active() == 1; }));
    engine::LogCapture log;
    manager->UnloadAssetBundle("db_xy1", false);
    EXPECT_TRUE(log.Contains("Cancel Download of bundle db_xy1"));
    // The gate is still closed here, so the routine can end only through the cancel and not
    // through a finished download.
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }));
    EXPECT_TRUE(log.Contains("AssetBundleRestCall for [db_xy1] was Canceled"));
    EXPECT_TRUE(manager->GetLoadedBundles().empty());
    EXPECT_FALSE(manager->IsAssetBundleCurrentlyLoading("db_xy1"));
    EXPECT_FALSE(PackageCache::IsVersionCached("db_xy1", HashOf("db_xy1")));
    server.Open("table");
    EXPECT_EQ(server.CountArrivals("tables/db_xy1"), 1) << "no retry after a cancel";
}

TEST_F(PackageLoadingTest, CorruptedDownloadIsRefusedRetriedAndNeverCached) {
    // Three spoiled replies use up every try of one load: the first request and two retries.
    server.Spoil("tables/db_xy1", 3);
    engine::LogCapture log;
    // This passes although the load fails, because a refused package ends the routine in the
    // ordinary way.
    ASSERT_TRUE(Load("db_xy1"));
    EXPECT_EQ(server.CountArrivals("tables/db_xy1"), 3);
    EXPECT_FALSE(Loaded("db_xy1"));
    EXPECT_TRUE(manager->GetLoadedBundles().empty());
    EXPECT_FALSE(PackageCache::IsVersionCached("db_xy1", HashOf("db_xy1")));
    EXPECT_TRUE(PackageCache::GetCachedVersions("db_xy1").empty());
    EXPECT_TRUE(log.ContainsSubstring(
        "AssetBundleRestCall for [db_xy1] Failed due to The package db_xy1 was refused: MD5 "));
    EXPECT_FALSE(manager->LoadAssetFromAssetBundle<TextAsset>("db_xy1", "db_xy1", "Nowhere/"));
}

TEST_F(PackageLoadingTest, CorruptedOnceThenGoodLoadsOnTheRetry) {
    server.Spoil("tables/db_xy1", 1);
    ASSERT_TRUE(Load("db_xy1"));
    // One spoiled reply and one good one make two arrivals.
    EXPECT_EQ(server.CountArrivals("tables/db_xy1"), 2);
    EXPECT_TRUE(Loaded("db_xy1"));
    EXPECT_TRUE(CachedVersionsBecome("db_xy1", {HashOf("db_xy1")}));
}

TEST_F(PackageLoadingTest, CachedVersionLoadsWithoutADownloadAndOtherVersionsAreCleared) {
    ASSERT_TRUE(Load("db_xy1"));
    // The second load below must find the package in the cache, so the worker has to be done
    // before the unload.
    ASSERT_TRUE(CachedVersionsBecome("db_xy1", {HashOf("db_xy1")}));
    manager->UnloadAssetBundle("db_xy1", false);
    EXPECT_TRUE(manager->GetLoadedBundles().empty());
    const auto stale = *engine::packages::Hash128::Parse(std::string(32, '0'));
    // A second version now lies beside the published one, which gives the next load something to
    // clear.
    ASSERT_TRUE(PackageCache::Store("db_xy1", stale, "stale version"));
    EXPECT_TRUE(manager->IsAssetBundleDownloaded("db_xy1", true));
    ASSERT_TRUE(Load("db_xy1"));
    // The count is still the one from the first load, so the second was served from the cache.
    EXPECT_EQ(server.CountArrivals("tables/db_xy1"), 1);
    EXPECT_TRUE(Loaded("db_xy1"));
    EXPECT_TRUE(CachedVersionsBecome("db_xy1", {HashOf("db_xy1")}));
}

TEST_F(PackageLoadingTest, UpdateIsAvailableWhenOnlyAnotherVersionIsCached) {
    ASSERT_TRUE(
        PackageCache::Store("db_xy1", *engine::packages::Hash128::Parse(std::string(32, '0')), "old"));
    // With false any cached version will do; with true it must be the one the manifest names. An
    // update is available when the first holds and the second does not.
    EXPECT_TRUE(manager->IsAssetBundleDownloaded("db_xy1", false));
    EXPECT_FALSE(manager->IsAssetBundleDownloaded("db_xy1", true));
    EXPECT_TRUE(manager->IsAssetBundleUpdateAvailiable("db_xy1"));
    EXPECT_FALSE(manager->IsAssetBundleDownloaded("unknown", false));
}

TEST_F(PackageLoadingTest, KeepAliveSurvivesOrdinaryUnloads) {
    ASSERT_TRUE(Load("hashes", true));
    // Passing false leaves a keep-alive package loaded, in the single unload and in the unload of
    // all. Only the call with true below clears the flag and unloads it.
    manager->UnloadAssetBundle("hashes", false);
    manager->UnloadAllBundles(false);
    EXPECT_TRUE(Loaded("hashes"));
    manager->UnloadAssetBundle("hashes", true);
    EXPECT_FALSE(Loaded("hashes"));
    EXPECT_FALSE(manager->availableBundles.at("hashes")->keepAlive);
}

TEST_F(PackageLoadingTest, FailedKeepAliveLoadIsTriedAgainLater) {
    server.Spoil("hashes", 3);
    ASSERT_TRUE(Load("hashes", true));
    EXPECT_FALSE(Loaded("hashes"));
    EXPECT_TRUE(manager->GetLoadedBundles().empty());
    ASSERT_TRUE(Load("hashes", true));
    // Three spoiled tries and one good one make four. A failed load must therefore not leave the
    // entry looking loaded, or the second Load would end without a request.
    EXPECT_EQ(server.CountArrivals("hashes"), 4);
    EXPECT_TRUE(Loaded("hashes"));
    auto table = manager->LoadAssetFromAssetBundle<TextAsset>("hashes", "hashes", "");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->bytes(), "table");
}

TEST_F(PackageLoadingTest, KeepAliveDownloadIsCancelledOnlyWhenKeepAliveIsCleared) {
    server.Hold("hashes", "hashes");
    // The arguments after the name are the priority, the progress routine and the keep-alive flag.
    auto handle = runtime.StartRoutine(manager->LoadAssetBundle("hashes", 0, {}, true));
    ASSERT_TRUE(runtime.StepUntil([&] { return server.active() == 1; }));
    manager->UnloadAssetBundle("hashes", false);
    manager->UnloadAllBundles(false);
    EXPECT_TRUE(manager->IsAssetBundleCurrentlyLoading("hashes"));
    // Clearing keep-alive is what lets the cancel through; the gate is still closed, so the
    // download cannot have ended by itself.
    manager->UnloadAllBundles(true);
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }));
    EXPECT_TRUE(manager->GetLoadedBundles().empty());
    EXPECT_FALSE(manager->availableBundles.at("hashes")->keepAlive);
    server.Open("hashes");
}

TEST_F(PackageLoadingTest, ProgressRoutineAndPriorityReachTheWorker) {
    server.Hold("tables/db_xy1", "table");
    float lastProgress = -1;
    int progressSteps = 0;
    content::WorkerProgress progress = [&](std::shared_ptr<content::RestProgress> p) -> engine::Routine {
        // The inner lambda captures nothing and takes all it needs as parameters. Parameters are
        // kept in the coroutine's frame, whereas captures live in the lambda object, which is gone
        // once the call returns and would dangle after the first suspension.
        return [](std::shared_ptr<content::RestProgress> p, float& last, int& steps) -> engine::Routine {
            // Sending may not have begun when this routine starts, so it first waits for that, for
            // at most 1000 frames. Either loop also ends when the worker is gone.
            while (p->worker && p->worker->isSending == false && steps < 1000) {
                ++steps;
                co_await engine::NextFrame{};
            }
            while (p->worker && p->worker->isSending) {
                last = p->CurrentProgress();
                ++steps;
                co_await engine::NextFrame{};
            }
        }(p, lastProgress, progressSteps);
    };
    auto handle = runtime.StartRoutine(manager->LoadAssetBundle("db_xy1", 1, progress));
    ASSERT_TRUE(runtime.StepUntil([&] { return server.active() == 1; }));
    // The worker is fetched while the gate is closed, so the load is still in flight and its entry
    // still holds one.
    auto worker = manager->availableBundles.at("db_xy1")->assetBundleRest;
    ASSERT_TRUE(worker);
    EXPECT_EQ(worker->priority, 1);
    server.Open("table");
    ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }));
    EXPECT_GT(progressSteps, 0);
    // The value starts at -1, so zero or more proves that progress was read at least once during
    // sending.
    EXPECT_GE(lastProgress, 0.0f);
    EXPECT_TRUE(Loaded("db_xy1"));
}

TEST_F(PackageLoadingTest, UnknownPackageIsLoggedAndNotLoaded) {
    engine::LogCapture log;
    ASSERT_TRUE(Load("Nope"));
    // The message carries the lower-cased name, not the "Nope" that was asked for.
    EXPECT_TRUE(log.Contains("AssetBundle[nope] is not availiable"));
    EXPECT_FALSE(Loaded("nope"));
}

TEST_F(PackageLoadingTest, VariantChoiceFollowsDeviceSupportAndTheManifest) {
    struct Case {
        bool astc;
        const char* asked;
        const char* chosen;
    };
    // Only the sample has a variant, so db_xy1 keeps its name whether or not ASTC is supported.
    const Case cases[] = {{true, "Sample_Variant", "sample_variant_astc"},
                          {false, "SAMPLE_VARIANT", "sample_variant"},
                          {true, "db_xy1", "db_xy1"},
                          {false, "db_xy1", "db_xy1"}};
    for (const auto& c : cases) {
        SetAstc(c.astc);
        // The device is asked once per manager: each case gets a new one.
        engine::Destroy(&manager->gameObject());
        // The step lets the old manager go before the new one is made; a second manager beside a
        // living one is destroyed.
        runtime.Step();
        manager =
            &engine::GameObject::Create("AssetBundleManager")->AddComponent<content::AssetBundleManager>();
        runtime.Step();
        // The new manager starts without a manifest, and the variant choice depends on what the
        // manifest lists.
        ASSERT_TRUE(LoadManifest());
        EXPECT_EQ(manager->GetAndroidBundleName(c.asked), c.chosen) << c.asked << " astc " << c.astc;
        EXPECT_TRUE(manager->DoesAssetBundleExist(c.asked));
    }
}

TEST_F(PackageLoadingTest, SecondManagerIsDestroyedAtOnce) {
    auto* other = &engine::GameObject::Create("Other")->AddComponent<content::AssetBundleManager>();
    // The reference is taken before the step, so that the end of the component can be seen without
    // touching a dead pointer.
    engine::Ref<content::AssetBundleManager> ref(other);
    runtime.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(content::AssetBundleManager::instance(), manager);
}

TEST_F(PackageLoadingTest, VariantPackageIsTheOneLoadedWhereSupported) {
    // This must be set before the first load, because the manager asks the device only once.
    SetAstc(true);
    ASSERT_TRUE(Load("sample_variant"));
    // The loaded list shows the chosen name, while the calls below still accept the plain name and
    // find the variant.
    EXPECT_EQ(manager->GetLoadedBundles(), std::vector<std::string>{"sample_variant_astc"});
    auto texture = manager->LoadAssetFromAssetBundle<Texture2D>("SAMPLE_VARIANT", "sample_variant", "");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixels32()[0].b, 255) << "the variant's picture is blue";
    EXPECT_TRUE(manager->IsAssetBundleLoaded("sample_variant", true));
}

TEST_F(PackageLoadingTest, DestroyingTheManagerUnloadsEverythingAndClearsTheRegistry) {
    ASSERT_TRUE(Load("hashes", true));
    // The entry is kept in a local because it can no longer be looked up through the manager
    // afterwards.
    auto entry = manager->availableBundles.at("hashes");
    engine::LogCapture log;
    engine::Destroy(&manager->gameObject());
    runtime.Step();
    EXPECT_TRUE(log.Contains("On Destroy Called"));
    EXPECT_FALSE(entry->GetAssetBundle());
    EXPECT_EQ(content::AssetBundleManager::instance(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to get Instance of type AssetBundleManager"));
}

}  // namespace
}  // namespace content_assets_test
