// SPDX-License-Identifier: MIT
#include "tests/support/ContentServerFixture.h"

namespace content_assets_test {
namespace {

using content::AssetBundleManager;
using contentpack::TextAssetEntry;

// Tests how the manager obtains the asset manifest and turns it into its registry of packages.
// Most tests publish packages to the test server, load the manifest, and then look at the
// registry, the cached file, the stored version, the request count or the log. The cached file and
// the stored version together decide whether a download is needed, so tests of that choice set
// them up before loading. The last test handles an AssetManifest on its own, without a manager.
std::vector<contentpack::PackageSpec> TwoPackages() {
    return {{"hashes", "", {TextAssetEntry("hashes", "table")}},
            {"db_xy1", "tables/", {TextAssetEntry("db_xy1", "rows")}}};
}

class ManifestTest : public AssetsTest {
  protected:
    // Tests plant, delete and read this file directly to choose the starting state of the cache,
    // so the path has to be the one the manager uses.
    std::filesystem::path CacheFile() const {
        return temp.path() / "data" / AssetBundleManager::kCachedManifestFile;
    }
};

TEST_F(ManifestTest, DownloadFillsTheRegistryCachesTheFileAndStoresTheVersion) {
    Publish(TwoPackages());
    ASSERT_TRUE(LoadManifest(7));
    EXPECT_FALSE(manager->HasWebManifestError());
    EXPECT_TRUE(manager->IsManifestLoaded());
    // The names come back sorted, not in the order of publishing, which had hashes first.
    EXPECT_EQ(manager->GetAvailiableBundles(), (std::vector<std::string>{"db_xy1", "hashes"}));
    // The address is the content address, the entry's folder and the package name joined.
    EXPECT_EQ(manager->availableBundles.at("db_xy1")->GetAssetBundleURL(),
              server.ContentUrl() + "tables/db_xy1");
    EXPECT_EQ(manager->GetWebManifestBuildVersion(), "1");
    EXPECT_EQ(manager->GetWebManifestBuildDate(), "2026-12-27");
    EXPECT_TRUE(engine::FileIO::Exists(CacheFile()));
    // No test here stores -5, so a version that was never written cannot pass for a stored one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AssetBundleManager::kManifestVersionKey, -5), 7);
}

TEST_F(ManifestTest, CacheRulesDecideWhetherToDownload) {
    struct Case {
        int configured;
        int stored;  // -2: no preference
        bool cacheFile;
        bool downloads;
        int storedAfter;
    };
    // The cache is used only when the file exists and the stored version is at least the
    // configured one. Stored 8 against configured 7 needs no download and stays 8, while stored 6
    // downloads and becomes 7. A configured -1 downloads even though -1 is stored, and so does a
    // missing preference.
    const Case cases[] = {
        {7, 7, true, false, 7}, {7, 8, true, false, 8},   {7, 6, true, true, 7},
        {7, 7, false, true, 7}, {-1, -1, true, true, -1}, {7, -2, true, true, 7},
    };
    Publish(TwoPackages());
    // The planted cache must be a readable manifest, or the manager would download after all and
    // the counts would be wrong.
    const auto manifestBytes = engine::FileIO::ReadAll(temp.path() / "server" / "manifestBin").value();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "configured " << c.configured << " stored " << c.stored);
        engine::PlayerPrefs::DeleteAll();
        if (c.stored != -2) engine::PlayerPrefs::SetInt(AssetBundleManager::kManifestVersionKey, c.stored);
        // Must succeed for a file that is not there too, as the first row starts without one.
        ASSERT_TRUE(engine::FileIO::Delete(CacheFile()));
        if (c.cacheFile) {
            ASSERT_TRUE(engine::FileIO::WriteAtomic(CacheFile(), manifestBytes));
        }
        // The server's count keeps growing from row to row, so only the difference belongs to this
        // one.
        const int before = server.CountArrivals("manifestBin");
        // Emptied so that the two packages found at the end must come from this load and not from
        // an earlier row.
        manager->availableBundles.clear();
        ASSERT_TRUE(LoadManifest(c.configured));
        EXPECT_EQ(server.CountArrivals("manifestBin") - before, c.downloads ? 1 : 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(AssetBundleManager::kManifestVersionKey, -5), c.storedAfter);
        EXPECT_EQ(manager->GetAvailiableBundles().size(), 2u);
    }
}

TEST_F(ManifestTest, DamagedCachedManifestIsDownloadedAgain) {
    Publish(TwoPackages());
    // Equal versions and an existing file make the manager choose the cache. The log line then
    // proves that it was tried, and the single request that the manager went on to the server.
    engine::PlayerPrefs::SetInt(AssetBundleManager::kManifestVersionKey, 7);
    ASSERT_TRUE(engine::FileIO::WriteAtomic(CacheFile(), "damaged"));
    engine::LogCapture log;
    ASSERT_TRUE(LoadManifest(7));
    EXPECT_TRUE(log.Contains("Load cached asset manifest"));
    EXPECT_EQ(server.CountArrivals("manifestBin"), 1);
    EXPECT_FALSE(manager->HasWebManifestError());
    EXPECT_EQ(manager->GetAvailiableBundles().size(), 2u);
}

TEST_F(ManifestTest, UnparsableDownloadSetsTheErrorAndKeepsTheOldCache) {
    Publish(TwoPackages());
    ASSERT_TRUE(engine::FileIO::WriteAtomic(temp.path() / "server" / "manifestBin", "not a manifest"));
    ASSERT_TRUE(engine::FileIO::WriteAtomic(CacheFile(), "older manifest"));
    // A stored 3 is below the configured 7, which forces the download. Afterwards the old file and
    // the old version must both remain: storing 7 beside the older file would make the next start
    // accept it as current.
    engine::PlayerPrefs::SetInt(AssetBundleManager::kManifestVersionKey, 3);
    engine::LogCapture log;
    // True here means only that the load ran to its end. Whether a manifest was obtained is told
    // by HasWebManifestError.
    ASSERT_TRUE(LoadManifest(7));
    EXPECT_TRUE(manager->HasWebManifestError());
    EXPECT_FALSE(manager->IsManifestLoaded());
    EXPECT_TRUE(manager->GetAvailiableBundles().empty());
    EXPECT_TRUE(log.ContainsSubstring("Unable to load Manifest: " + server.ContentUrl() + "manifestBin ("));
    EXPECT_EQ(engine::FileIO::ReadAll(CacheFile()).value(), "older manifest");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AssetBundleManager::kManifestVersionKey, -5), 3);
}

TEST_F(ManifestTest, FailedDownloadSetsTheError) {
    engine::LogCapture log;
    // Nothing has been published, so the server has no manifest to give.
    ASSERT_TRUE(LoadManifest(-1));
    EXPECT_TRUE(manager->HasWebManifestError());
    EXPECT_TRUE(log.Contains("Unable to load Manifest: " + server.ContentUrl() + "manifestBin"));
    EXPECT_FALSE(engine::FileIO::Exists(CacheFile()));
}

TEST_F(ManifestTest, EmptyContentPathUsesTheSettingsAddress) {
    Publish(TwoPackages());
    settings->webAssetBundleURL = server.ContentUrl();
    ASSERT_TRUE(Run(manager->LoadAssetManifest("", -1)));
    EXPECT_EQ(manager->GetWebUrlInfo(), server.ContentUrl());
    EXPECT_EQ(manager->GetAvailiableBundles().size(), 2u);
}

TEST_F(ManifestTest, FileContentPathWorks) {
    Publish(TwoPackages());
    // The final slash is needed because folders and names are appended directly to the address.
    const std::string url = "file://" + (temp.path() / "server").string() + "/";
    ASSERT_TRUE(Run(manager->LoadAssetManifest(url, -1)));
    ASSERT_TRUE(Load("db_xy1"));
    EXPECT_TRUE(manager->IsAssetBundleLoaded("db_xy1"));
    auto rows = manager->LoadAssetFromAssetBundle<engine::packages::TextAsset>("db_xy1", "db_xy1", "");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->bytes(), "rows");
}

TEST_F(ManifestTest, EntriesWithUnsafeNamesFoldersOrHashesAreRefused) {
    content::AssetManifestData data{"1", "", "", {}};
    const std::string good = std::string(32, 'a');
    // The path is built from the same folder and name, so an entry is wrong only in the part its
    // row is about.
    auto entry = [&](std::string folder, std::string name, std::string hash) {
        return content::ManifestEntryData{folder + name, folder, name, 0, hash, "", 1};
    };
    // One good entry and seven bad ones. The two bad hashes fail for different reasons: "abc" has
    // valid digits but is too short, and the row of z has the right length but no hexadecimal
    // digits.
    data.assetList = {entry("", "ok", good),
                      entry("../", "escape", good),
                      entry("", "..", good),
                      entry("a/", "sub/name", good),
                      entry("", "Upper", good),
                      entry("", "shorthash", "abc"),
                      entry("", "nothex", std::string(32, 'z')),
                      entry("x", "nofolderslash", good)};
    const auto bytes = content::WriteAssetManifest(data);
    // Written straight into the server folder, because BuildPackage throws on such names and
    // folders.
    ASSERT_TRUE(engine::FileIO::WriteAtomic(
        temp.path() / "server" / "manifestBin",
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    engine::LogCapture log;
    ASSERT_TRUE(LoadManifest(-1));
    // A refused entry is left out on its own; the rest of the manifest still loads.
    EXPECT_EQ(manager->GetAvailiableBundles(), std::vector<std::string>{"ok"});
    EXPECT_TRUE(log.Contains("Manifest entry refused: \"../escape\" is not a plain package name"));
    EXPECT_TRUE(log.Contains("Manifest entry refused: the hash of shorthash is not 32 hexadecimal digits"));
}

TEST_F(ManifestTest, RefillKeepsEntriesOfTheSameHashAndReplacesChangedOnes) {
    Publish(TwoPackages());
    ASSERT_TRUE(LoadManifest(-1));
    auto hashesEntry = manager->availableBundles.at("hashes");
    auto tableEntry = manager->availableBundles.at("db_xy1");
    // The package hashes gets the same content again and must come out with the same bytes and
    // hash, so this also relies on building being repeatable.
    Publish({{"hashes", "", {TextAssetEntry("hashes", "table")}},
             {"db_xy1", "tables/", {TextAssetEntry("db_xy1", "new rows")}}});
    ASSERT_TRUE(LoadManifest(-1));
    // Compares the entry objects themselves, not their contents: an unchanged hash keeps the
    // object already in the registry, and a changed one puts a new object in its place.
    EXPECT_EQ(manager->availableBundles.at("hashes"), hashesEntry);
    EXPECT_NE(manager->availableBundles.at("db_xy1"), tableEntry);
}

TEST_F(ManifestTest, ManifestTextAndDetails) {
    Publish(TwoPackages());
    ASSERT_TRUE(LoadManifest(-1));
    const auto entry = contentpack::ManifestEntryFor(Built("hashes"));
    const std::string text = manager->GetManifestText();
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(text.rfind("buildVersion:1\ncreationDate:2026-12-27\nappVersion:1.0\n", 0), 0u) << text;
    EXPECT_NE(
        text.find("FileName:hashes{crc:" + std::to_string(entry.crc) + "}{hash:" + entry.hash + "}{size:"),
        std::string::npos);
    EXPECT_EQ(manager->GetWebManifestDetails(),
              "URL: " + server.ContentUrl() + "\nCreation date: 2026-12-27  app version: 1.0");
    EXPECT_EQ(manager->GetAssetBundleDetails("nope"), "Bundle nope was not found");
    EXPECT_EQ(manager->GetAvailiableAssets("nope"), "Bundle Not Found");
    // Found in spite of the upper case. Only the manifest was loaded, so the package is known but
    // not loaded.
    EXPECT_NE(manager->GetAssetBundleDetails("HASHES").find("Asset bundle is not loaded"), std::string::npos);
}

TEST(AssetManifestTest, BinaryAndCompressedFormsRoundTrip) {
    // The application version comes first and the build version second, as the checks for "5" and
    // "2.0" below show.
    content::AssetManifest manifest("2.0", "5");
    manifest.creationDate = "today";
    // 2097152 is 2 * 1024 * 1024, which the text export shows as "2 mb".
    manifest.assetList.push_back({"f/a", "f/", "a", 12, std::string(32, 'b'), "", 2097152});
    content::AssetManifest binary(manifest.ExportToBinary());
    EXPECT_EQ(binary.assetList, manifest.assetList);
    EXPECT_EQ(binary.buildVersion, "5");
    auto compressed = content::AssetManifest::ImportCompressed(manifest.ExportToCompressed());
    EXPECT_EQ(compressed.assetList, manifest.assetList);
    EXPECT_EQ(compressed.appVersion, "2.0");
    EXPECT_NE(manifest.ExportToString().find("{size:2 mb}"), std::string::npos);
    // Input that is not a compressed manifest has to end in an exception, not in an empty
    // manifest.
    const std::vector<std::uint8_t> junk{1, 2, 3};
    EXPECT_THROW(content::AssetManifest::ImportCompressed(junk), std::runtime_error);
}

}  // namespace
}  // namespace content_assets_test
