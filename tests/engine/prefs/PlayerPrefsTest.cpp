// SPDX-License-Identifier: MIT
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/files/AppFolders.h"
#include "engine/log/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Tests the static preferences store against a prefs.json in a temporary folder: typed values,
// defaults, saving, and what happens when the file is damaged, unreadable or cannot be written.
// The file is loaded on first use, not on reset, so a test can plant its contents beforehand.
// Changes live in memory until Save or Shutdown writes them. Since the store is shared by the
// whole process, the fixture resets it before and after a test, and Reload plays the part of a
// restart by dropping the memory and reading the file again.
class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefs::ResetForTests(temp.path()); }
    // Without an argument the store goes back to its default folder, so later tests do not use
    // this temporary one.
    void TearDown() override { PlayerPrefs::ResetForTests(); }

    // As after a restart of the app: memory forgotten, the file read again.
    void Reload() { PlayerPrefs::ResetForTests(temp.path()); }
    std::filesystem::path File() const { return temp / "prefs.json"; }

    TempFolder temp;
};

TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("none", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("none"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("none"), "");
    EXPECT_EQ(PlayerPrefs::GetString("none", "fallback"), "fallback");
    EXPECT_FALSE(PlayerPrefs::HasKey("none"));
}

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheFile) {
    PlayerPrefs::SetInt("firstLaunch", 1);
    // The two ends of the int range are the values a narrower or floating-point path through the
    // file would spoil.
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    // 0.1 has no exact binary form, and the comparison after the reload is exact, so the file must
    // hold enough digits to restore the same float.
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("whole", 3.0f);
    PlayerPrefs::SetString("ackConsent", "true");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("unicode", "日本語 \"quoted\"\n");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("firstLaunch"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    // A whole-number float must come back as a float, not as an int.
    EXPECT_EQ(PlayerPrefs::GetFloat("whole", -1.0f), 3.0f);
    // The reverse of the check above: a float is not converted on reading, even when it is whole.
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("ackConsent"), "true");
    // A stored empty string is a value. The key exists, and the given default is not used.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "日本語 \"quoted\"\n");
}

TEST_F(PlayerPrefsTest, TheFileIsAJsonObjectOfTypedValues) {
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::SetString("s", "text");
    ASSERT_TRUE(PlayerPrefs::Save());
    auto json = nlohmann::json::parse(ReadText(File()));
    EXPECT_EQ(json, nlohmann::json::parse(R"({"f": 0.5, "i": 5, "s": "text"})"));
    // The JSON comparison treats 5 and 5.0 as equal, so the number kinds need checks of their own.
    // The loader depends on them to tell ints from floats.
    EXPECT_TRUE(json["f"].is_number_float());
    EXPECT_TRUE(json["i"].is_number_integer());
}

// One row stores a value under "k" and lists the default and the expected result for each getter.
// The getter of the stored type gives the value; the other two give their defaults.
struct MismatchCase {
    const char* label;
    // A plain function pointer, so the lambdas in the rows must not capture anything.
    void (*set)();
    int intDefault;
    float floatDefault;
    const char* stringDefault;
    int expectInt;
    float expectFloat;
    const char* expectString;
};

class PlayerPrefsMismatch : public PlayerPrefsTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(PlayerPrefsMismatch, AGetOfAnotherTypeGivesTheDefault) {
    const auto& c = GetParam();
    c.set();
    // The first pass reads from memory, then saves and reloads at its end, so that the second
    // reads what the file gave back. Both must agree, or a type would change over a restart.
    for (bool reloaded : {false, true}) {
        SCOPED_TRACE(reloaded ? "after reload" : "in memory");
        EXPECT_EQ(PlayerPrefs::GetInt("k", c.intDefault), c.expectInt);
        EXPECT_EQ(PlayerPrefs::GetFloat("k", c.floatDefault), c.expectFloat);
        EXPECT_EQ(PlayerPrefs::GetString("k", c.stringDefault), c.expectString);
        EXPECT_TRUE(PlayerPrefs::HasKey("k"));
        ASSERT_TRUE(PlayerPrefs::Save());
        Reload();
    }
}

// The defaults differ from the stored values, so a result shows where it came from. A stored float
// 4.0 is not an int 4, and the string "4" is not parsed as a number.
INSTANTIATE_TEST_SUITE_P(Types, PlayerPrefsMismatch,
                         ::testing::Values(MismatchCase{"Int", [] { PlayerPrefs::SetInt("k", 4); }, 9, 9.5f,
                                                        "d", 4, 9.5f, "d"},
                                           MismatchCase{"Float", [] { PlayerPrefs::SetFloat("k", 4.0f); }, 9,
                                                        9.5f, "d", 9, 4.0f, "d"},
                                           MismatchCase{"String", [] { PlayerPrefs::SetString("k", "4"); }, 9,
                                                        9.5f, "d", 9, 9.5f, "4"},
                                           MismatchCase{"IntThenString",
                                                        [] {
                                                            PlayerPrefs::SetInt("k", 4);
                                                            // A key holds one value of one type. Setting it
                                                            // again with another type replaces the int, which
                                                            // must not remain readable beside the string.
                                                            PlayerPrefs::SetString("k", "s");
                                                        },
                                                        9, 9.5f, "d", 9, 9.5f, "s"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostOnRestart) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("lost", 2);
    // Drops the memory without saving, so the second key, set after the last Save, has nowhere to
    // come back from.
    Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, ShutdownSavesWhatChanged) {
    PlayerPrefs::SetString("SetLanguage", "fr");
    // Stands in for Save: the pending change must reach the file before the reload discards the
    // memory.
    PlayerPrefs::Shutdown();
    Reload();
    EXPECT_EQ(PlayerPrefs::GetString("SetLanguage"), "fr");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllArePersisted) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist is allowed and does nothing.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    // A deletion counts as a change to be saved. Had Save skipped it, "a" would return from the
    // older file here.
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    // Takes effect in memory at once, and the file follows with the next Save, just as for a
    // single key.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, SaveWithoutChangesWritesNothing) {
    // Reading loads the store but does not mark it as changed, so the Save below succeeds without
    // creating a file.
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PlayerPrefsTest, LoadsTheFileOnFirstUse) {
    // Written after the reset in SetUp and still seen, because the file is not opened before the
    // first access.
    WriteText(File(), R"({"onDiskManifestVersion": 12, "scale": 1.5, "consentVersion": "3"})");
    EXPECT_EQ(PlayerPrefs::GetInt("onDiskManifestVersion", -1), 12);
    EXPECT_EQ(PlayerPrefs::GetFloat("scale"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("consentVersion"), "3");
}

TEST_F(PlayerPrefsTest, InfinityRoundTripsAndNaNIsStoredAsZero) {
    // JSON numbers cannot express infinity or NaN, so these values need special treatment on the
    // way to the file and back.
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("-inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    // The default of 7 is not returned, which shows that the key is present and holds 0.
    EXPECT_EQ(PlayerPrefs::GetFloat("nan", 7.0f), 0.0f);
}

TEST_F(PlayerPrefsTest, InvalidUtf8IsReplacedRatherThanFailingTheSave) {
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, the b would become part of the escape. The expected string below is split for the
    // same reason.
    PlayerPrefs::SetString("bad", std::string("a\xff") + "b");
    PlayerPrefs::SetInt("other", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    // The three bytes are U+FFFD, the replacement character, in UTF-8. One bad byte costs one
    // character, and the text around it and the other keys are kept.
    EXPECT_EQ(PlayerPrefs::GetString("bad"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 1);
}

// The contents are written to the file as they stand, and the reason is the text expected between
// the brackets of the log message.
struct DamagedCase {
    const char* label;
    const char* contents;
    const char* reason;
};

class PlayerPrefsDamaged : public PlayerPrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

// A damaged file is moved aside rather than overwritten, so that its contents can still be
// recovered, and the store carries on empty. The message must name the file, the reason and the
// new place.
TEST_P(PlayerPrefsDamaged, IsKeptAsideAndTheStoreStartsEmpty) {
    const auto& c = GetParam();
    WriteText(File(), c.contents);
    LogCapture log;
    // This first access triggers the load. The answer is false even for the row where "a" is a
    // valid int beside a bad "b": one bad value rejects the whole file, and nothing is taken over
    // in part.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    auto aside = temp / "prefs.json.damaged";
    EXPECT_TRUE(log.Contains("The preferences file " + File().string() + " is damaged (" + c.reason +
                             "); kept as " + aside.string() + ", starting with empty preferences"))
        << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(ReadText(aside), c.contents);
    // The original name is free again, so the next Save creates a new file instead of meeting the
    // damaged one.
    EXPECT_FALSE(std::filesystem::exists(File()));

    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    // Saving afterwards must leave the file kept aside as it was.
    EXPECT_EQ(ReadText(aside), c.contents);
}

// The numeric rows lie just beyond int: 2147483648 is one above the largest value and -2147483649
// one below the smallest. 18446744073709551615 is the largest unsigned 64-bit value, which would
// turn into -1 if it were narrowed without a check.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsDamaged,
    ::testing::Values(
        DamagedCase{"Truncated", R"({"a": 1, "b)", "not valid JSON"},
        DamagedCase{"Empty", "", "not valid JSON"}, DamagedCase{"Array", "[1, 2]", "not a JSON object"},
        DamagedCase{"Bool", R"({"a": true})", "the value of \"a\" is not an int, float or string"},
        DamagedCase{"Null", R"({"a": 1, "b": null})", "the value of \"b\" is not an int, float or string"},
        DamagedCase{"Nested", R"({"a": {"x": 1}})", "the value of \"a\" is not an int, float or string"},
        DamagedCase{"IntTooLarge", R"({"a": 2147483648})",
                    "the value of \"a\" is not an int, float or string"},
        DamagedCase{"IntTooSmall", R"({"a": -2147483649})",
                    "the value of \"a\" is not an int, float or string"},
        DamagedCase{"HugeUnsigned", R"({"a": 18446744073709551615})",
                    "the value of \"a\" is not an int, float or string"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerPrefsTest, ASecondDamagedFileDoesNotReplaceTheFirstOneKeptAside) {
    WriteText(File(), "first");
    {
        LogCapture log;
        PlayerPrefs::HasKey("a");
    }
    // The store is already loaded at this point. Without a reset the second file would never be
    // looked at.
    Reload();
    WriteText(File(), "second");
    {
        LogCapture log;
        PlayerPrefs::HasKey("a");
    }
    EXPECT_EQ(ReadText(temp / "prefs.json.damaged"), "first");
    // The plain .damaged name is taken, so the second file gets a number; numbering starts at 2.
    EXPECT_EQ(ReadText(temp / "prefs.json.damaged.2"), "second");
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsNeverSavedOver) {
    std::filesystem::create_directory(File());  // in the way, and unreadable as a file
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(log.Contains("Cannot load the preferences: Cannot read " + File().string() +
                             ": Is a directory; preferences will not be saved"))
        << ::testing::PrintToString(log.Texts());
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);  // still usable in memory
    // Refused because the store does not know what the existing file holds, and saving would
    // replace it with just the keys set in this run.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(
        log.Contains("Not saving the preferences over " + File().string() + ", which could not be loaded"));
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(PlayerPrefsTest, AFailedSaveIsReportedAndTheChangesStayToSaveLater) {
    // A plain file where a folder is needed, so creating "sub" beneath it must fail.
    auto blocked = temp / "not-a-folder";
    WriteText(blocked, "x");
    PlayerPrefs::ResetForTests(blocked / "sub");
    PlayerPrefs::SetInt("a", 1);
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.ContainsSubstring("Cannot save the preferences: Cannot create the folder " +
                                          (blocked / "sub").string() + ": "))
            << ::testing::PrintToString(log.Texts());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    std::filesystem::remove(blocked);
    // Passes without setting the value again. If the failed attempt had marked the changes as
    // saved, this call would have nothing to write and the file checked next would not exist.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(blocked / "sub" / "prefs.json"));
}

// Does without the fixture because its SetUp would give the store an explicit folder, and the
// default is what is tested here.
TEST(PlayerPrefsFolder, DefaultsToTheDataFolder) {
    TempFolder temp;
    AppFolders::SetDataFolderOverride(temp / "data");
    // Comes after the override, so that the store takes its default folder from it and not from
    // the real data folder of the user.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::FilePath(), temp / "data" / "prefs.json");
    PlayerPrefs::SetInt("x", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(temp / "data" / "prefs.json"));
    // Drops the state that belongs to the temporary folder before the override is lifted.
    PlayerPrefs::ResetForTests();
    AppFolders::SetDataFolderOverride({});
}

}  // namespace
}  // namespace engine
