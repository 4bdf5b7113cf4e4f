// SPDX-License-Identifier: MIT
// Owned cards saved by one run of the app are owned in the next one: a second process reads the files.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/manager/PlayerCardsOwned.h"
#include "engine/files/AppFolders.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"

// POSIX leaves it to the program to declare this. It is read below to hand the parent's
// environment on to the second process.
extern char** environ;

namespace catalogue_manager_test {
namespace {

namespace fs = std::filesystem;

// Its presence marks the second process, and its value is the data folder to read.
constexpr const char* kChildData = "CC_OWNED_CHILD_DATA";

// The store of one run: made, initialised to its end, as start-up does.
catalogue::PlayerCardsOwned& StartStore(engine::Runtime& runtime, const fs::path& data) {
    // Folder and preferences are switched before the store exists, so its initialisation reads
    // from the given folder.
    engine::AppFolders::SetDataFolderOverride(data);
    engine::PlayerPrefs::ResetForTests(data);
    auto& store = engine::GameObject::Create("PlayerCardsOwned")->AddComponent<catalogue::PlayerCardsOwned>();
    auto handle = runtime.StartRoutine(store.InitializeManager());
    runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 1000);
    return store;
}

// Runs only inside the second process, which the test below starts.
TEST(OwnedCardsSecondProcess, ChildFindsTheSavedCards) {
    const char* data = std::getenv(kChildData);
    if (!data) GTEST_SKIP() << "runs as the second process of SavedCardsAreOwnedInTheNextProcess";
    engine::Runtime runtime;
    auto& store = StartStore(runtime, data);
    // The cards were saved as ALP1, so the lower-case question below also checks that case does
    // not matter. Card 3 was acquired and removed again: no longer owned, but still remembered as
    // once owned.
    EXPECT_TRUE(store.IsCardOwned("ALP1", 12));
    EXPECT_TRUE(store.IsCardOwned("alp1", 25));
    EXPECT_FALSE(store.IsCardOwned("ALP1", 3));
    EXPECT_TRUE(store.WasCardPreviouslyOwned("ALP1", 3));
}

TEST(OwnedCardsSecondProcess, SavedCardsAreOwnedInTheNextProcess) {
    // Keeps the second process from starting a third one.
    if (std::getenv(kChildData)) GTEST_SKIP();
    // The process id keeps simultaneous runs apart, and removing the folder first clears what an
    // earlier run with the same id left behind.
    const fs::path data = fs::temp_directory_path() / ("owned-second-process-" + std::to_string(::getpid()));
    fs::remove_all(data);
    {
        // This block ends the first run's runtime before the second process starts, which then has
        // only the saved files to go by.
        engine::Runtime runtime;
        auto& store = StartStore(runtime, data);
        store.AcquireCard("ALP1", 12);
        store.AcquireCard("ALP1", 25);
        store.AcquireCard("ALP1", 3);
        store.RemoveAcquiredCard("ALP1", 3);
        ASSERT_TRUE(store.SaveCardsOwned());
    }

    // Linux keeps the path of the running program here, so the second process runs this same test
    // binary.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=OwnedCardsSecondProcess.ChildFindsTheSavedCards";
    // posix_spawn wants writable, null-terminated pointer arrays. The pointers refer to self and
    // filter, which must stay unchanged until the call.
    std::vector<char*> argv{const_cast<char*>(self.c_str()), filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildData) + "=" + data.string());
    // Pointers are taken only once env is complete, since adding another string could move the
    // earlier ones and leave their pointers dangling.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status is zero when the child's expectations held. WIFEXITED is asked first because
    // the status has no meaning if a signal ended the process.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process did not find the cards";
    fs::remove_all(data);
}

}  // namespace
}  // namespace catalogue_manager_test
