// SPDX-License-Identifier: MIT
#include "tools/contentpack/ContentPack.h"

#include <gtest/gtest.h>

#include "engine/files/FileIO.h"
#include "engine/packages/AssetBundle.h"
#include "engine/packages/PackageChecks.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::packages::PackageError;

// Tests the tool that builds packages from a description, derives manifest entries from the built
// bytes and writes both out as a content tree. The results are judged through the code that
// consumes them: AssetBundle opens a package, ReadAssetManifest parses the manifest, and the hash
// and checksum are computed again from the bytes. Bad names and folders are stopped while
// building, before there is anything to write.
TEST(ContentPackTest, ManifestEntryCarriesTheChecksOfThePackageBytes) {
    auto pair = contentpack::SampleVariantPair("xy1_button");
    const auto plain = contentpack::BuildPackage(pair[0]);
    const auto variant = contentpack::BuildPackage(pair[1]);
    const auto entry = contentpack::ManifestEntryFor(plain);
    EXPECT_EQ(entry.assetName, "xy1_button");
    EXPECT_EQ(entry.hash, engine::packages::Md5Hex(plain.bytes));
    EXPECT_EQ(entry.crc, engine::packages::Crc32(plain.bytes));
    EXPECT_EQ(entry.size, plain.bytes.size());
    EXPECT_EQ(entry.variant, "");
    EXPECT_EQ(contentpack::ManifestEntryFor(variant).variant, "astc");
    EXPECT_EQ(contentpack::ManifestEntryFor(variant).assetName, "xy1_button_astc");

    // The suffix belongs to the package name alone. The asset inside the variant keeps the plain
    // name, so the same request works for either package.
    auto bundle = engine::packages::AssetBundle::LoadFromMemory("xy1_button_astc", variant.bytes);
    auto texture = bundle->LoadAsset<engine::packages::Texture2D>("xy1_button");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 8);
}

TEST(ContentPackTest, ContentTreeHoldsEveryPackageAndAReadableManifest) {
    engine::testing::TempFolder temp;
    std::vector<contentpack::BuiltPackage> built{
        contentpack::BuildPackage({"hashes", "", {contentpack::TextAssetEntry("hashes", "t")}}),
        contentpack::BuildPackage(
            {"goals",
             "data/",
             {contentpack::DataAssetEntry("goalsdatamanifestnew", "GoalsDataManifest", "{}")}})};
    // The result is an error text, and empty means success.
    ASSERT_EQ(contentpack::WriteContentTree(temp.path(), built, {"3", "2026-01-01", "1.2"}), "");
    EXPECT_EQ(engine::FileIO::ReadAll(temp.path() / "data/goals").value(), built[1].bytes);
    const auto bytes = engine::FileIO::ReadAll(temp.path() / "manifestBin").value();
    // The cast only views the characters as bytes without copying them, so the string read above
    // must outlive the span.
    const auto manifest = content::ReadAssetManifest(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(manifest.buildVersion, "3");
    ASSERT_EQ(manifest.assetList.size(), 2u);
    // Entries keep the order of the built packages, so index 1 is goals. Its path is the folder
    // and the name joined, which is why a folder must end in a slash.
    EXPECT_EQ(manifest.assetList[1].s3Folder, "data/");
    EXPECT_EQ(manifest.assetList[1].filePath, "data/goals");
}

TEST(ContentPackTest, NamesAndFoldersTheAppWouldRefuseAreNotWritten) {
    // Upper case, a parent folder and a slash are wrong in a name; a parent folder and a missing
    // final slash are wrong in a folder. The asset lists are empty.
    for (const auto& [name, folder] : std::vector<std::pair<std::string, std::string>>{
             {"Upper", ""}, {"..", ""}, {"a/b", ""}, {"ok", "../"}, {"ok", "noslash"}}) {
        EXPECT_THROW(contentpack::BuildPackage({name, folder, {}}), PackageError) << name << " " << folder;
    }
}

}  // namespace
