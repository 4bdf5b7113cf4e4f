// SPDX-License-Identifier: MIT
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;
using testing::WriteText;

// Stores its list of names as text, as assets do whose run-time form differs from the stored one.
struct SampleSettings : SettingsAsset {
    std::string title = "untitled";
    int count = 3;
    // The comma separated text is the only form of the list that reaches the file. The two hooks
    // keep it and names in step.
    std::string storedNames;
    std::vector<std::string> names;  // run-time form of storedNames
    // The hook counters show that a load or a save runs its hook exactly once, and that a shared
    // instance is not read again.
    int afterLoads = 0;
    int beforeSaves = 0;

    // Splits at each comma. For "a,b,c" the pieces start at 0, 2 and 4; the last finds no comma,
    // ends at the size 5, and start becomes 6, which ends the loop. An empty text gives no names.
    // Clearing first keeps a second read from appending to the old list.
    void OnAfterDeserialize() override {
        ++afterLoads;
        names.clear();
        size_t start = 0;
        while (start < storedNames.size()) {
            auto end = storedNames.find(',', start);
            if (end == std::string::npos) end = storedNames.size();
            names.push_back(storedNames.substr(start, end - start));
            start = end + 1;
        }
    }
    // Rebuilds the text from names, which replaces whatever was stored before. A name may hold no
    // comma, since reading would split it in two.
    void OnBeforeSerialize() override {
        ++beforeSaves;
        storedNames.clear();
        for (const auto& n : names) storedNames += (storedNames.empty() ? "" : ",") + n;
    }

  protected:
    // Fills only the stored form; names becomes valid when OnAfterDeserialize has run after it. A
    // field missing from the JSON keeps the value it had.
    void ReadFields(const Json& json) override {
        ReadField(json, "title", title);
        ReadField(json, "count", count);
        ReadField(json, "names", storedNames);
    }
    // Being const, it cannot build the text itself, so OnBeforeSerialize must have run first. The
    // order of the assignments is the order of the fields in the output.
    void WriteFields(Json& json) const override {
        json["title"] = title;
        json["count"] = count;
        json["names"] = storedNames;
    }
};

// A second type that can read the same file as SampleSettings, to show that instances are kept
// apart by type.
struct OtherSettings : SettingsAsset {
    int count = 0;

  protected:
    void ReadFields(const Json& json) override { ReadField(json, "count", count); }
    void WriteFields(Json& json) const override { json["count"] = count; }
};

class ResourcesTest : public ::testing::Test {
  protected:
    // The folder is shared by the whole process, so each test sets its own and puts the default
    // back. TearDown runs before the temp member is destroyed, so Resources does not keep pointing
    // at a deleted folder. Setting a folder also forgets loaded assets, which lets the tests reuse
    // the name Sample.
    void SetUp() override { Resources::SetFolder(temp.path()); }
    void TearDown() override { Resources::SetFolder({}); }
    TempFolder temp;
};

TEST_F(ResourcesTest, LoadsTextAndBytesByNameWithoutExtension) {
    WriteText(temp / "GameVersion.json", R"({"a": 1})");
    // The length is given because the fifth of the six bytes is zero; built from the bare literal,
    // the string would end after four.
    WriteText(temp / "PromoArt" / "logo_en.png", std::string("\x89PNG\0\x01", 6));
    auto text = Resources::LoadText("GameVersion");
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(text.value(), R"({"a": 1})");
    auto bytes = Resources::LoadBytes("PromoArt/logo_en");
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(bytes.value(), std::string("\x89PNG\0\x01", 6));
}

TEST_F(ResourcesTest, MissingResourceNamesTheFolder) {
    auto text = Resources::LoadText("Nothing/Here");
    EXPECT_FALSE(text);
    EXPECT_EQ(text.error(), "No resource named \"Nothing/Here\" in " + temp.path().string());
}

TEST_F(ResourcesTest, AFileWithoutExtensionOrAFolderIsNoResource) {
    WriteText(temp / "Bare", "x");
    // A folder whose name looks like a JSON file must not be taken for one.
    std::filesystem::create_directories(temp / "Dir.json");
    EXPECT_FALSE(Resources::LoadText("Bare"));
    EXPECT_FALSE(Resources::LoadText("Dir"));
}

TEST_F(ResourcesTest, FindPrefersTheGivenExtensionsInOrder) {
    WriteText(temp / "Music" / "loop.ogg", "o");
    WriteText(temp / "Music" / "loop.wav", "w");
    EXPECT_EQ(Resources::Find("Music/loop").value(), temp / "Music" / "loop.ogg");
    // With a list, its order decides, so .wav now wins over the .ogg file found above.
    EXPECT_EQ(Resources::Find("Music/loop", {".wav", ".ogg"}).value(), temp / "Music" / "loop.wav");
    auto none = Resources::Find("Music/loop", {".mp3"});
    EXPECT_FALSE(none);
    // The file exists with other extensions, so the error speaks of the extension and not of a
    // missing resource.
    EXPECT_EQ(none.error(), "The resource \"Music/loop\" is not a .mp3 file");
}

struct BadName {
    const char* name;
    const char* error;
};

class ResourcesBadName : public ResourcesTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(ResourcesBadName, IsRefused) {
    WriteText(temp / "inside.txt", "x");
    WriteText(temp.path().parent_path() / (temp.path().filename().string() + "-outside.txt"), "secret");
    auto found = Resources::Find(GetParam().name);
    EXPECT_FALSE(found);
    // The whole message is compared, which tells a name refused by rule from one that merely
    // matches no file.
    EXPECT_EQ(found.error(), GetParam().error);
    // This file lies beside the temporary folder, so it is removed by hand. The checks above are
    // EXPECT and not ASSERT, so a failure still reaches this line.
    std::filesystem::remove(temp.path().parent_path() / (temp.path().filename().string() + "-outside.txt"));
}

// A part that is empty, "." or ".." is enough for a refusal, wherever the path would end up:
// "a/.." would resolve to the folder itself and is refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Names, ResourcesBadName,
    ::testing::Values(
        BadName{"", "An empty resource name"},
        BadName{"/etc/passwd", "The resource name \"/etc/passwd\" is an absolute path"},
        BadName{"../outside", "The resource name \"../outside\" leaves the resources folder"},
        BadName{"a/../../outside", "The resource name \"a/../../outside\" leaves the resources folder"},
        BadName{"a/..", "The resource name \"a/..\" leaves the resources folder"},
        BadName{"./inside", "The resource name \"./inside\" leaves the resources folder"},
        BadName{"a//inside", "The resource name \"a//inside\" leaves the resources folder"},
        BadName{"inside/", "The resource name \"inside/\" leaves the resources folder"},
        BadName{"..\\outside",
                "The resource name \"..\\outside\" holds a character that names may not hold"}));

TEST_F(ResourcesTest, LoadReadsFieldsAndRunsTheAfterLoadHook) {
    WriteText(temp / "Sample.json", R"({"title": "Shipped", "names": "a,b,c"})");
    auto loaded = Resources::Load<SampleSettings>("Sample");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ((*loaded)->name(), "Sample");
    EXPECT_EQ((*loaded)->title, "Shipped");
    EXPECT_EQ((*loaded)->count, 3);  // absent: keeps its default
    EXPECT_EQ((*loaded)->names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ((*loaded)->afterLoads, 1);
}

TEST_F(ResourcesTest, LoadSharesOneInstanceUntilUnloaded) {
    WriteText(temp / "Sample.json", R"({"count": 1})");
    auto first = Resources::Load<SampleSettings>("Sample");
    ASSERT_TRUE(first);
    (*first)->count = 42;
    auto second = Resources::Load<SampleSettings>("Sample");
    // Compares the pointers, not the contents: the change made through first is visible through
    // second because both are one object.
    EXPECT_EQ(second.value(), first.value());
    EXPECT_EQ((*second)->afterLoads, 1);

    Resources::UnloadAll();
    auto third = Resources::Load<SampleSettings>("Sample");
    ASSERT_TRUE(third);
    // first still keeps the old instance alive, so the new one cannot get the same address by
    // chance.
    EXPECT_NE(third.value(), first.value());
    // The value comes from the file again; the 42 lived only in the forgotten instance.
    EXPECT_EQ((*third)->count, 1);
}

TEST_F(ResourcesTest, OneFileLoadedAsTwoTypesGivesTwoInstances) {
    WriteText(temp / "Sample.json", R"({"count": 5})");
    auto sample = Resources::Load<SampleSettings>("Sample");
    auto other = Resources::Load<OtherSettings>("Sample");
    ASSERT_TRUE(sample);
    ASSERT_TRUE(other);
    EXPECT_EQ((*other)->count, 5);
}

TEST_F(ResourcesTest, AFailedLoadIsTriedAgainNextTime) {
    auto missing = Resources::Load<SampleSettings>("Late");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No resource named \"Late\" in " + temp.path().string());
    // The failure must not be remembered: the same name loads as soon as the file exists. An empty
    // object is enough, as absent fields keep their defaults.
    WriteText(temp / "Late.json", "{}");
    EXPECT_TRUE(Resources::Load<SampleSettings>("Late"));
}

TEST_F(ResourcesTest, ASettingsAssetMustBeAJsonFile) {
    WriteText(temp / "Sample.txt", "{}");
    auto loaded = Resources::Load<SampleSettings>("Sample");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "The resource \"Sample\" is not a .json file");
}

TEST_F(ResourcesTest, ThreadsLoadingAtOnceShareOneInstance) {
    WriteText(temp / "Sample.json", R"({"count": 7})");
    // Sized before the threads start, so each writes its own element and nothing is moved under
    // them; no lock is needed.
    std::vector<std::shared_ptr<SampleSettings>> seen(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = Resources::Load<SampleSettings>("Sample").value(); });
    // The threads hold a reference to seen, so they have to be over before it is read or goes out
    // of scope.
    for (auto& t : threads) t.join();
    for (const auto& s : seen) EXPECT_EQ(s, Resources::Load<SampleSettings>("Sample").value());
}

// errorStart is only the beginning of the cause, because the rest of a parser message is the JSON
// library's own wording.
struct BadAsset {
    const char* label;
    const char* contents;
    const char* errorStart;
};

class ResourcesBadAsset : public ResourcesTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(ResourcesBadAsset, FailsWithTheFileAndTheCause) {
    WriteText(temp / "Sample.json", GetParam().contents);
    auto loaded = Resources::Load<SampleSettings>("Sample");
    EXPECT_FALSE(loaded);
    std::string prefix = "Cannot load the resource \"Sample\" (" + (temp / "Sample.json").string() + "): ";
    // rfind from position 0 can match only at the very start, so this asks whether the error
    // begins with the prefix and the cause.
    EXPECT_EQ(loaded.error().rfind(prefix + GetParam().errorStart, 0), 0u) << loaded.error();
    // A second try fails too, so no half-read asset was left behind as a loaded one.
    EXPECT_FALSE(Resources::Load<SampleSettings>("Sample"));
}

// The labels become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Contents, ResourcesBadAsset,
    ::testing::Values(BadAsset{"Truncated", R"({"title": )", "[json.exception.parse_error"},
                      BadAsset{"NotAnObject", "[]", "a settings asset must be a JSON object"},
                      BadAsset{"WrongFieldType", R"({"count": "three"})", "[json.exception.type_error"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SettingsAsset, WriteRunsTheBeforeSaveHookAndKeepsFieldOrder) {
    SampleSettings asset;
    asset.names = {"x", "y"};
    asset.title = "T";
    auto text = asset.WriteJsonText(-1);
    EXPECT_EQ(asset.beforeSaves, 1);
    // The fields come in the order WriteFields sets them, not sorted by name; sorting would put
    // count first. The -1 gives text without line breaks or spaces.
    EXPECT_EQ(text, R"({"title":"T","count":3,"names":"x,y"})");

    SampleSettings back;
    EXPECT_EQ(back.ReadJsonText(text).error(), "");
    EXPECT_EQ(back.names, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(back.afterLoads, 1);
}

TEST(ResourcesFolder, WithoutASetFolderTheSourceTreeServes) {
    // An empty path means that no folder is set.
    Resources::SetFolder({});
    EXPECT_EQ(Resources::Folder(), std::filesystem::path(CC_SOURCE_DIR) / "resources");
}

TEST(ResourcesFolder, SetFolderWinsAndForgetsLoadedAssets) {
    TempFolder a;
    TempFolder b;
    WriteText(a / "S.json", R"({"count": 1})");
    WriteText(b / "S.json", R"({"count": 2})");
    Resources::SetFolder(b.path());
    EXPECT_EQ(Resources::Load<OtherSettings>("S").value()->count, 2);
    Resources::SetFolder(a.path());
    // Both folders hold an S, so a remembered asset would still answer 2 here.
    EXPECT_EQ(Resources::Load<OtherSettings>("S").value()->count, 1);
    Resources::SetFolder({});
}

}  // namespace
}  // namespace engine
