// SPDX-License-Identifier: MIT
#include "content/logging/LoggingManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using content::LoggingManager;

// Checks that LoggingManager writes log messages to a dated file and to a console text of limited
// size, and that it removes old log files. The fixture replaces the local clock with one that
// reads now and puts the data folder inside a temporary one. Tests use a manager in two ways:
// Make() adds it to a game object, where it receives the engine's log, while a plain local one is
// given its file path by hand and is called directly. The second way checks the format and the
// size limit without the engine's log taking part.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    // Zeroes the fields not set below, such as the weekday, which are not worked out from the
    // date.
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so January 2024 is stored as 124 and 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

class LoggingManagerTest : public ::testing::Test {
  protected:
    LoggingManagerTest() {
        // Has to be in place before Make(), because a manager decides its file path when it is
        // added.
        engine::AppFolders::SetDataFolderOverride(temp.path() / "data");
        // Reads now at each call, so a test moves the time by assigning to it.
        LoggingManager::SetLocalClock([this] { return now; });
    }
    ~LoggingManagerTest() override {
        // The clock refers to this fixture, so it must not stay set after the fixture is gone.
        LoggingManager::SetLocalClock({});
        engine::AppFolders::SetDataFolderOverride({});
    }

    LoggingManager& Make(const char* name = "LoggingManager") {
        return engine::GameObject::Create(name)->AddComponent<LoggingManager>();
    }
    // Usable only after an entry has been written, since the first entry makes the file.
    std::string FileText(const LoggingManager& manager) {
        return engine::FileIO::ReadAll(manager.logFilePath).value();
    }

    // Declared before the runtime, so the folder outlives the managers that write into it.
    engine::testing::TempFolder temp;
    engine::Runtime runtime;
    std::tm now = At(2024, 1, 2, 3, 4, 5);
};

TEST_F(LoggingManagerTest, FileIsNamedByTheStartTimeInTheDataFolder) {
    auto& manager = Make();
    EXPECT_EQ(manager.logFilePath, temp.path() / "data" / "Game_2024.01.02_03.04.05.log");
    EXPECT_FALSE(fs::exists(manager.logFilePath)) << "made by the first entry";
    EXPECT_EQ(LoggingManager::instance(), &manager);
}

// Error, Exception and Assert share one label and colour. A stack trace follows the text on a new
// line, and an empty one adds no line.
TEST_F(LoggingManagerTest, EntriesByLevel) {
    const struct {
        engine::LogType type;
        const char* text;
        const char* trace;
        const char* entry;
    } cases[] = {
        {engine::LogType::Warning, "abc", "", "<color=yellow>WARNING: </color>{2024.01.02_03.04.05}\nabc"},
        {engine::LogType::Log, "hello", "", "<color=white>LOG: </color>{2024.01.02_03.04.05}\nhello"},
        {engine::LogType::Error, "bad", "at A\nat B",
         "<color=red>ERROR: </color>{2024.01.02_03.04.05}\nbad\nat A\nat B"},
        {engine::LogType::Exception, "thrown", "at C",
         "<color=red>ERROR: </color>{2024.01.02_03.04.05}\nthrown\nat C"},
        {engine::LogType::Assert, "checked", "at D",
         "<color=red>ERROR: </color>{2024.01.02_03.04.05}\nchecked\nat D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LoggingManager manager;
        // A file for each case, so that its text is exactly one entry.
        manager.logFilePath = temp.path() / (std::string(c.text) + ".log");
        manager.HandleLog(c.text, c.trace, c.type);
        // The file has a blank line after each entry, while the console has only the line end.
        EXPECT_EQ(FileText(manager), std::string(c.entry) + "\n\n");
        EXPECT_EQ(manager.console, std::string(c.entry) + "\n");
    }
}

TEST_F(LoggingManagerTest, EngineLogReachesTheFileOwnerReadableOnly) {
    auto& manager = Make();
    {
        engine::LogCapture quiet;
        engine::Debug::LogWarning("abc");
        // The time in an entry is that of the message: the second one shows 06, while the file
        // keeps the name from the start at 05.
        now = At(2024, 1, 2, 3, 4, 6);
        engine::Debug::LogException("boom", "at Frame");
    }
    EXPECT_EQ(FileText(manager),
              "<color=yellow>WARNING: </color>{2024.01.02_03.04.05}\nabc\n\n"
              "<color=red>ERROR: </color>{2024.01.02_03.04.06}\nboom\nat Frame\n\n");
    struct stat info {};
    ASSERT_EQ(::stat(manager.logFilePath.c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets the owner read and write and gives nobody else
    // access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LoggingManagerTest, OtherThreadsMessagesAreNotTaken) {
    auto& manager = Make();
    {
        engine::LogCapture quiet;
        // Joined before the checks, so the message has surely been logged by then and its absence
        // means that it was left out.
        std::thread([] { engine::Debug::Log("from a worker"); }).join();
    }
    EXPECT_EQ(manager.console, "");
    EXPECT_FALSE(fs::exists(manager.logFilePath));
}

TEST_F(LoggingManagerTest, ConsoleKeepsTheNewestWholeLinesWithinTheBound) {
    LoggingManager manager;
    manager.logFilePath = temp.path() / "bound.log";
    std::string unbounded;
    // A line here takes about 70 bytes: 26 for the header, 43 for the text and the line end. The
    // 400 lines come to nearly 28000 bytes, far over the limit of 8000, so about 114 remain.
    for (int i = 0; i < 400; ++i) {
        const std::string text = "message number " + std::to_string(i) + " with some words after it";
        manager.AddToConsole(text, "", engine::LogType::Log);
        // A model of the console without a limit, newest line first. Called directly, AddToConsole
        // puts no time into the line.
        unbounded = "<color=white>LOG: </color>" + text + "\n" + unbounded;
        ASSERT_LE(manager.console.size(), LoggingManager::maxCharacters);
    }
    EXPECT_EQ(manager.console.rfind("<color=white>LOG: </color>message number 399 ", 0), 0u)
        << "newest first";
    // The console must equal the start of the model exactly, so no line is changed, skipped or out
    // of order.
    EXPECT_EQ(unbounded.compare(0, manager.console.size(), manager.console), 0);
    EXPECT_EQ(unbounded[manager.console.size()], '\n') << "ends at a line end";
    // Cutting at a line end loses less than one line of 70 bytes, so a larger gap would mean that
    // too much was dropped.
    EXPECT_GT(manager.console.size(), LoggingManager::maxCharacters - 100);
}

// With no line end inside the limit, the cut falls within the entry. After the 26-byte header 7974
// bytes remain, which is 3987 whole characters and a size of 8000. With the x in front 7973
// remain, so the last character would be split and the cut moves back to 7999.
TEST_F(LoggingManagerTest, OneEntryLongerThanTheBoundIsCutWhereACharacterBegins) {
    // The 26-byte header puts two-byte characters at even offsets; one more byte shifts the cut into one.
    const struct {
        const char* prefix;
        std::size_t kept;
    } cases[] = {{"", 8000}, {"x", 7999}};
    for (const auto& c : cases) {
        LoggingManager manager;
        manager.logFilePath = temp.path() / "long.log";
        std::string text = c.prefix;
        while (text.size() < 9000) text += "\u00e9";
        manager.AddToConsole(text, "", engine::LogType::Log);
        EXPECT_EQ(manager.console.size(), c.kept) << '"' << c.prefix << '"';
        // 0xA9 is the second byte of é in UTF-8.
        EXPECT_EQ(static_cast<unsigned char>(manager.console.back()), 0xA9) << "ends with a whole character";
    }
}

TEST_F(LoggingManagerTest, KeepsTheNewestTenLogFilesAndNothingElseIsRemoved) {
    const fs::path data = temp.path() / "data";
    std::vector<std::string> logs;
    for (int day = 1; day <= 12; ++day) {
        char name[64];
        std::snprintf(name, sizeof name, "Game_2023.12.%02d_10.00.00.log", day);
        logs.push_back(name);
        engine::testing::WriteText(data / name, "old");
    }
    // Names that come close to the pattern but must not match: a further ending, a day of one
    // digit, a small first letter. Their dates are older than those of the real logs, so they
    // would be the first to go if they were counted.
    const std::vector<std::string> others = {"Game_2023.11.01_10.00.00.log.bak",
                                             "Game_2023.11.1_10.00.00.log", "game_2023.11.01_10.00.00.log",
                                             "notes.txt", "prefs.json"};
    for (const auto& name : others) engine::testing::WriteText(data / name, "keep");
    // A folder whose name does match, and the oldest of all; only files may be removed.
    fs::create_directories(data / "Game_2023.10.01_10.00.00.log");

    Make();
    // The three oldest of the twelve go. Nine stay, which makes ten with the file that the new
    // manager will write.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(fs::exists(data / logs[i]), i >= 3) << logs[i];
    for (const auto& name : others) EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_TRUE(fs::is_directory(data / "Game_2023.10.01_10.00.00.log"));
}

// The whole name has to match, with fixed digit counts and the exact case of the letters.
TEST_F(LoggingManagerTest, LogFileNamePattern) {
    const struct {
        const char* name;
        bool matches;
    } cases[] = {
        {"Game_2024.01.02_03.04.05.log", true},
        {"Game_2024.01.02_03.04.05.log.gz", false},
        {"Game_2024.1.02_03.04.05.log", false},
        {"Game_2024.01.02-03.04.05.log", false},
        {"game_2024.01.02_03.04.05.log", false},
        {"Game_2024.01.02_03.04.0x.log", false},
        {"Game_.log", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LoggingManager::IsLogFileName(c.name), c.matches) << c.name;
}

TEST_F(LoggingManagerTest, SecondManagerIsDestroyedAndWritesNothing) {
    auto& first = Make("First");
    Make("Second");
    // The second manager is gone only after this step, so the message must come after it.
    runtime.Step();
    {
        engine::LogCapture quiet;
        engine::Debug::Log("once");
    }
    EXPECT_EQ(LoggingManager::instance(), &first);
    // Both managers started at the same time and would use the same file name, so a second writer
    // would show here as a repeated entry.
    EXPECT_EQ(FileText(first), "<color=white>LOG: </color>{2024.01.02_03.04.05}\nonce\n\n");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(temp.path() / "data"))
        files += LoggingManager::IsLogFileName(entry.path().filename().string()) ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(LoggingManagerTest, FailedWriteSwitchesFileLoggingOffAndIsLoggedOnce) {
    auto& manager = Make();
    // Also makes the data folder, so the write fails because of the folder at the file's own path
    // and not for want of a parent.
    fs::create_directories(manager.logFilePath);  // a folder where the file should be
    engine::LogCapture log;
    engine::Debug::Log("first");
    engine::Debug::Log("second");
    EXPECT_FALSE(manager.fileLoggingEnabled());
    // Two messages but one error: the first failure switches the file off, and the second message
    // does not try it again.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(
        log.ContainsSubstring("Log file writing stopped: Cannot create " + manager.logFilePath.string()));
    EXPECT_NE(manager.console.find("second"), std::string::npos) << "the console goes on";
    EXPECT_NE(manager.console.find("Log file writing stopped"), std::string::npos);
}

TEST_F(LoggingManagerTest, InstanceWithoutManagerLogsAnError) {
    engine::LogCapture log;
    EXPECT_EQ(LoggingManager::instance(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to get Instance of type LoggingManager"));
}

}  // namespace
