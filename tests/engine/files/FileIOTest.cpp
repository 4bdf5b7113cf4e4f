// SPDX-License-Identifier: MIT
#include "engine/files/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Checks reading, atomic writing, appending and deleting against real files in temporary folders.
// The write tests compare the bytes on disk and also count the folder's entries, because a
// leftover temporary file would otherwise go unnoticed. Failing calls must return an error that
// names the path and leave what was there untouched.
int EntryCount(const std::filesystem::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(FileIO, WriteAtomicCreatesFileAndMissingFolders) {
    TempFolder temp;
    auto path = temp / "a" / "b" / "owned.bin";
    // The explicit length is needed because the text contains a zero byte; built from the pointer
    // alone, the string would end after "x".
    auto status = FileIO::WriteAtomic(path, std::string("x\0y", 3));
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(ReadText(path), std::string("x\0y", 3));
    EXPECT_EQ(EntryCount(temp / "a" / "b"), 1);  // no temporary file left behind
}

// The old text is longer than the new one, so a write without truncation would leave a tail. Mode
// 0600 must be carried over, since a file renamed into place brings its own mode.
TEST(FileIO, WriteAtomicReplacesOldFileAndKeepsItsMode) {
    TempFolder temp;
    auto path = temp / "prefs.json";
    WriteText(path, "old contents that are longer");
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(FileIO::WriteAtomic(path, "new"));
    EXPECT_EQ(ReadText(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(EntryCount(temp.path()), 1);
}

TEST(FileIO, WriteAtomicOfEmptyContentsLeavesAnEmptyFile) {
    TempFolder temp;
    ASSERT_TRUE(FileIO::WriteAtomic(temp / "empty", ""));
    EXPECT_TRUE(FileIO::Exists(temp / "empty"));
    EXPECT_EQ(ReadText(temp / "empty"), "");
}

TEST(FileIO, FailedReplaceLeavesTheOldEntryAndNoTemporaryFile) {
    TempFolder temp;
    // A folder in the way cannot be replaced by a file: the rename fails after the data was written.
    auto path = temp / "target";
    std::filesystem::create_directory(path);
    WriteText(path / "inside", "kept");
    auto status = FileIO::WriteAtomic(path, "data");
    EXPECT_FALSE(status);
    // rfind with position 0 tests for a prefix; the rest of the message is the system's own
    // wording.
    EXPECT_EQ(status.error().rfind("Cannot replace " + path.string() + ": ", 0), 0u) << status.error();
    EXPECT_EQ(ReadText(path / "inside"), "kept");
    // The one entry is the folder target itself.
    EXPECT_EQ(EntryCount(temp.path()), 1);
}

TEST(FileIO, WriteBelowAFileFailsWithTheFolderInTheError) {
    TempFolder temp;
    WriteText(temp / "file", "x");
    auto status = FileIO::WriteAtomic(temp / "file" / "child", "data");
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error().rfind("Cannot create the folder " + (temp / "file").string() + ": ", 0), 0u)
        << status.error();
}

TEST(FileIO, WriteWithoutAFileNameIsRefused) {
    TempFolder temp;
    // Joining an empty name gives a path that ends in a slash and has no file name.
    auto status = FileIO::WriteAtomic(temp.path() / "", "data");
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error(), "Cannot write a file without a name: " + (temp.path() / "").string());
}

TEST(FileIO, ReadAllReturnsEveryByte) {
    TempFolder temp;
    std::string big(200000, 'z');
    // The zero byte far inside a large file shows a read that stops at a terminator or after a
    // first partial block.
    big[123456] = '\0';
    WriteText(temp / "big", big);
    auto read = FileIO::ReadAll(temp / "big");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), big);
}

// Files in /proc report a size of 0, so the reader must go on to the end of the file instead of
// trusting the size.
TEST(FileIO, ReadAllOfAFileThatReportsNoSizeStillReadsIt) {
    auto read = FileIO::ReadAll("/proc/self/status");
    ASSERT_TRUE(read) << read.error();
    EXPECT_NE(read.value().find("Name:"), std::string::npos);
}

TEST(FileIO, ReadErrorsNameThePathAndTheCause) {
    TempFolder temp;
    auto missing = FileIO::ReadAll(temp / "missing");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error(), "Cannot open " + (temp / "missing").string() + ": No such file or directory");
    // Linux lets a folder be opened for reading and only fails the read itself, hence "Cannot
    // read" here and "Cannot open" above.
    auto folder = FileIO::ReadAll(temp.path());
    EXPECT_FALSE(folder);
    EXPECT_EQ(folder.error(), "Cannot read " + temp.path().string() + ": Is a directory");
}

TEST(FileIO, AppendAddsToTheEndAndCreatesTheFile) {
    TempFolder temp;
    auto path = temp / "logs" / "Game.log";
    ASSERT_TRUE(FileIO::Append(path, "one\n"));
    ASSERT_TRUE(FileIO::Append(path, "two\n"));
    EXPECT_EQ(ReadText(path), "one\ntwo\n");
}

TEST(FileIO, DeleteAndExists) {
    TempFolder temp;
    auto path = temp / "f";
    EXPECT_FALSE(FileIO::Exists(path));
    WriteText(path, "x");
    EXPECT_TRUE(FileIO::Exists(path));
    EXPECT_FALSE(FileIO::Exists(temp.path()));  // a folder is not a file
    EXPECT_TRUE(FileIO::Delete(path));
    EXPECT_FALSE(FileIO::Exists(path));
    // Deleting a missing file counts as success, so callers need not check for it first.
    EXPECT_TRUE(FileIO::Delete(path));  // already gone
}

TEST(FileIO, DeleteOfAFolderFails) {
    TempFolder temp;
    // The folder is empty on purpose: a general remove call would delete it, but Delete is for
    // files only.
    std::filesystem::create_directory(temp / "sub");
    auto status = FileIO::Delete(temp / "sub");
    EXPECT_FALSE(status);
    EXPECT_TRUE(std::filesystem::is_directory(temp / "sub"));
}

}  // namespace
}  // namespace engine
