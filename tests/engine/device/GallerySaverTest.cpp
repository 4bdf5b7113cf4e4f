// SPDX-License-Identifier: MIT
#include "engine/device/GallerySaver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/log/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::ScopedEnv;
using testing::TempFolder;
using testing::WriteText;

// Saves a small file into a pictures folder under a temporary directory and checks both ways an
// outcome is told. The returned Permission says whether saving was allowed at all, and the
// completion says whether an allowed save worked; without permission the completion is not called.
// Save records the completion in an Outcome that the tests read straight afterwards. The folder
// and permission overrides are static, so TearDown clears both, which the PicturesFolderTest cases
// also rely on.
class GallerySaverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GallerySaver::SetPicturesFolderOverride(pictures.path() / "Pictures");
        WriteText(source, "PNG bytes");
    }
    void TearDown() override {
        GallerySaver::SetPicturesFolderOverride({});
        GallerySaver::SetPermissionOverride(std::nullopt);
    }

    // called is kept apart from success so that a completion that never ran can be told from one
    // that reported a failure.
    struct Outcome {
        bool called = false;
        bool success = false;
        std::string path;
    };
    GallerySaver::Permission Save(Outcome& out, std::string_view album = "Zarnett",
                                  std::string_view name = "Picture") {
        // The completion writes into the caller's Outcome by reference, so it has to run while
        // that object lives.
        return GallerySaver::SaveImageToGallery(source, album, name, [&](bool ok, const std::string& p) {
            out = {true, ok, p};
        });
    }

    TempFolder pictures;
    TempFolder work;
    // Declared after work because its initial value is built from that folder.
    std::filesystem::path source = work / "promo.png";
};

TEST_F(GallerySaverTest, SavesIntoTheAlbumFolderWithTheImagesExtension) {
    Outcome out;
    EXPECT_EQ(Save(out), GallerySaver::Permission::Granted);
    // The name passed in is just "Picture"; the .png comes from the source file.
    const auto expected = pictures / "Pictures/Zarnett/Picture.png";
    EXPECT_TRUE(out.called && out.success);
    EXPECT_EQ(out.path, expected.string());
    EXPECT_EQ(ReadText(expected), "PNG bytes");
}

TEST_F(GallerySaverTest, ASecondSaveKeepsTheFirstPicture) {
    Outcome first, second;
    Save(first);
    WriteText(source, "other");
    Save(second);
    // A taken name gets a number before the extension, so the earlier file is not overwritten.
    EXPECT_EQ(second.path, (pictures / "Pictures/Zarnett/Picture 1.png").string());
    EXPECT_EQ(ReadText(first.path), "PNG bytes");
    EXPECT_EQ(ReadText(second.path), "other");
}

TEST_F(GallerySaverTest, AMissingSourceFileFailsThroughTheCompletion) {
    std::filesystem::remove(source);
    Outcome out;
    LogCapture log;
    // The permission is still granted, since the folder is fine; the missing file shows up only in
    // the completion and the log.
    EXPECT_EQ(Save(out), GallerySaver::Permission::Granted);
    EXPECT_TRUE(out.called);
    EXPECT_FALSE(out.success);
    EXPECT_TRUE(log.ContainsSubstring("GallerySaver could not save " + source.string()));
}

TEST_F(GallerySaverTest, NamesThatLeaveTheAlbumAreRefused) {
    // In turn: the parent folder, a nested path, no name at all and a hidden folder.
    for (const char* album : {"..", "a/b", "", ".hidden"}) {
        Outcome out;
        LogCapture log;
        Save(out, album, "Picture");
        EXPECT_TRUE(out.called) << album;
        EXPECT_FALSE(out.success) << album;
    }
    Outcome out;
    LogCapture log;
    Save(out, "Zarnett", "../../escape");
    EXPECT_FALSE(out.success);
    // From Pictures/Zarnett, two steps up lead to the temporary root, so this is where an
    // unchecked name would have put the file.
    EXPECT_FALSE(std::filesystem::exists(pictures / "escape.png"));
}

TEST_F(GallerySaverTest, AFolderThatCannotBeWrittenIsDeniedAndNothingIsCalled) {
    // Mode bits do not hold root back, so the folder locked below would still be writable.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    std::filesystem::create_directories(pictures / "locked");
    ::chmod((pictures / "locked").c_str(), 0500);
    GallerySaver::SetPicturesFolderOverride(pictures / "locked/Pictures");
    EXPECT_EQ(GallerySaver::CheckPermission(), GallerySaver::Permission::Denied);
    EXPECT_EQ(GallerySaver::RequestPermission(), GallerySaver::Permission::Denied);
    Outcome out;
    EXPECT_EQ(Save(out), GallerySaver::Permission::Denied);
    EXPECT_FALSE(out.called);
    ::chmod((pictures / "locked").c_str(), 0700);
}

TEST_F(GallerySaverTest, APicturesPathBlockedByAFileIsDenied) {
    // A file in the middle of the path stops the folder from being created for any user, so this
    // case needs no skip for root.
    WriteText(pictures / "blocker", "not a folder");
    GallerySaver::SetPicturesFolderOverride(pictures / "blocker/Pictures");
    EXPECT_EQ(GallerySaver::CheckPermission(), GallerySaver::Permission::Denied);
    Outcome out;
    EXPECT_EQ(Save(out), GallerySaver::Permission::Denied);
    EXPECT_FALSE(out.called);
}

TEST_F(GallerySaverTest, AnOverriddenAnswerStandsForTheFolderUntilCleared) {
    for (const auto answer : {GallerySaver::Permission::ShouldAsk, GallerySaver::Permission::Denied}) {
        GallerySaver::SetPermissionOverride(answer);
        EXPECT_EQ(GallerySaver::CheckPermission(), answer);
        EXPECT_EQ(GallerySaver::RequestPermission(), answer);
        // Still 1 in the second round, so setting an override starts the count anew.
        EXPECT_EQ(GallerySaver::permissionRequests(), 1);
        Outcome out;
        EXPECT_EQ(Save(out), answer);
        EXPECT_FALSE(out.called) << "nothing is stored without the permission";
    }
    GallerySaver::SetPermissionOverride(std::nullopt);
    Outcome out;
    EXPECT_EQ(Save(out), GallerySaver::Permission::Granted);
    EXPECT_TRUE(out.success);
}

// Finds the user's pictures folder from a controlled environment: HOME is a temporary folder and
// both XDG variables are unset, so the settings of the machine cannot decide the result. home
// comes first because homeEnv takes its path.
class PicturesFolderTest : public ::testing::Test {
  protected:
    TempFolder home;
    ScopedEnv homeEnv{"HOME", home.path().string()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv picturesEnv{"XDG_PICTURES_DIR", std::nullopt};
};

TEST_F(PicturesFolderTest, FallsBackToPicturesInHome) {
    EXPECT_EQ(GallerySaver::PicturesFolder(), home / "Pictures");
}

TEST_F(PicturesFolderTest, ReadsTheUserDirsFile) {
    // The value holds a literal $HOME, which has to be replaced by the fixture's HOME, and the
    // comment line before it has to be skipped.
    WriteText(home / ".config/user-dirs.dirs", "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(GallerySaver::PicturesFolder(), std::filesystem::path(home.path().string() + "/Bilder"));
}

TEST_F(PicturesFolderTest, TheEnvironmentWinsOverTheFile) {
    WriteText(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // Set on top of the fixture's unset variable, and undone first because locals go before the
    // fixture's members.
    ScopedEnv env("XDG_PICTURES_DIR", "/srv/pictures");
    EXPECT_EQ(GallerySaver::PicturesFolder(), std::filesystem::path("/srv/pictures"));
}

}  // namespace
}  // namespace engine
