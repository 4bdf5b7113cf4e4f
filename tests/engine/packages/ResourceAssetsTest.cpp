// SPDX-License-Identifier: MIT
#include "engine/packages/ResourceAssets.h"

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "engine/resources/Resources.h"

namespace engine::packages {
namespace {

// Looks up typed assets by path below a resources folder filled with JSON, text and PNG files. The
// fixture writes the files into a temporary folder and points the static Resources at it, then
// clears that setting, so tests do not see each other's files. The requested type decides which
// files qualify and how they are read: ResGoal is a minimal data asset filled from JSON, while the
// same JSON can also be loaded as plain text.
class ResGoal : public DataAsset {
  public:
    static constexpr const char* kTypeName = "ResGoal";
    std::string_view typeName() const override { return kTypeName; }
    // at() throws when the title is missing, so a JSON file without one fails instead of giving an
    // empty title.
    void FromJson(const Json& json) override { title = json.at("title").get<std::string>(); }
    std::string title;
};

class ResourceAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto root = temp.path();
        packages_test::WriteText(root / "CardData/ReleaseDateInfo/releasedateinfo.json", "{\"releases\":[]}");
        // Channels are in BGR(A) order, so this is an opaque red image, 3 wide and 2 high.
        packages_test::WriteText(root / "CardImages/xy1_1_EN.png",
                                 packages_test::Png(3, 2, {0, 0, 255, 255}));
        packages_test::WriteText(root / "GoalsData/b.json", R"({"title":"B"})");
        packages_test::WriteText(root / "GoalsData/sub/a.json", R"({"title":"A"})");
        packages_test::WriteText(root / "GoalsData/notes.txt", "not a goal");
        Resources::SetFolder(root);
    }
    void TearDown() override { Resources::SetFolder({}); }
    packages_test::TempFolder temp;
};

TEST_F(ResourceAssetsTest, TypedAssetsUnderAPath) {
    // Paths carry no extension; the .json file is found from the bare name and the asset type.
    auto text = ResourceAssets::Load<TextAsset>("CardData/ReleaseDateInfo/releasedateinfo");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "{\"releases\":[]}");
    auto texture = ResourceAssets::Load<Texture2D>("CardImages/xy1_1_EN");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_TRUE(ResourceAssets::Load<Sprite>("CardImages/xy1_1_EN"));
    // The path exists, but as a PNG, which does not count as text.
    EXPECT_FALSE(ResourceAssets::Load<TextAsset>("CardImages/xy1_1_EN"));
    EXPECT_FALSE(ResourceAssets::Load<Texture2D>("CardImages/missing"));
}

TEST_F(ResourceAssetsTest, AllAssetsOfATypeUnderAFolderIncludingSubfolders) {
    auto goals = ResourceAssets::LoadAll<ResGoal>("GoalsData/");
    ASSERT_EQ(goals.size(), 2u);
    // The order follows the path and not the title: b.json comes before sub/a.json.
    EXPECT_EQ(goals[0]->title, "B");
    EXPECT_EQ(goals[1]->title, "A");
    // Three because notes.txt counts as text beside the two JSON files. The folder is also found
    // without its trailing slash.
    EXPECT_EQ(ResourceAssets::LoadAll<TextAsset>("GoalsData").size(), 3u);
    EXPECT_TRUE(ResourceAssets::LoadAll<ResGoal>("Nowhere/").empty());
}

TEST_F(ResourceAssetsTest, PathsLeavingTheResourcesFindNothing) {
    // The file really exists next to the root, so finding nothing shows that the path was refused
    // rather than that the target was absent.
    packages_test::WriteText(temp.path().parent_path() / "escape.txt", "secret");
    EXPECT_FALSE(ResourceAssets::Load<TextAsset>("../escape"));
    EXPECT_TRUE(ResourceAssets::LoadAll<TextAsset>("../").empty());
    EXPECT_TRUE(ResourceAssets::LoadAll<TextAsset>("/etc").empty());
    // Written outside the fixture's own folder, so it has to be removed by hand.
    std::filesystem::remove(temp.path().parent_path() / "escape.txt");
}

}  // namespace
}  // namespace engine::packages
