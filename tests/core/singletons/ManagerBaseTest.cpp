// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/singletons/ManagerBase.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"

namespace {

// Runs managers through initialization, saving, loading and wiping against a real folder on disk.
// One manager relies on the base behaviour alone, one reports a failure halfway through its
// routine, and one saves whatever bytes a test gives it and records what it is handed back. The
// fixture points the data folder at a temporary one before each test and steps a runtime until an
// initialization routine has ended.
class PlainManager : public ManagerBase {};

class FailingManager : public ManagerBase {
  protected:
    engine::Routine Initialize() override {
        co_await engine::NextFrame{};
        // Reporting a failure does not end the coroutine: it goes on to the next frame and sets
        // reachedEnd. A routine that should stop here needs its own co_return.
        SetInitializationFailure("no data");
        co_await engine::NextFrame{};
        reachedEnd = true;
    }

  public:
    bool reachedEnd = false;
};

class SavingManager : public ManagerBase {
  public:
    std::optional<Bytes> data;
    std::vector<Bytes> loaded;

  protected:
    std::optional<Bytes> Save() override { return data; }
    // Appends instead of overwriting, so a test can also see how often loading reached this hook.
    void Load(const Bytes& saveEntry) override { loaded.push_back(saveEntry); }
};

class ManagerBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("core-manager-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run under the same name would otherwise count as saved data.
        std::filesystem::remove_all(folder);
        engine::AppFolders::SetDataFolderOverride(folder);
    }
    void TearDown() override {
        // The override is set through a static function and outlives the fixture, so it is cleared
        // before its folder goes.
        engine::AppFolders::SetDataFolderOverride({});
        std::filesystem::remove_all(folder);
    }

    bool RunToEnd(engine::Routine routine) {
        auto handle = runtime.StartRoutine(std::move(routine));
        // The routine has been moved into the runtime, so its handle is what gets polled. The
        // limit keeps a routine that never ends from hanging the test.
        return runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 100);
    }

    engine::Runtime runtime;
    std::filesystem::path folder;
};

TEST_F(ManagerBaseTest, BaseInitializeSucceedsAndTheStepIsLogged) {
    auto& manager = engine::GameObject::Create("Plain")->AddComponent<PlainManager>();
    // Capturing starts after the component is added, as the exact comparison below allows no other
    // message.
    engine::LogCapture log;
    ASSERT_TRUE(RunToEnd(manager.InitializeManager()));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"InitializeManager Plain"}));
    EXPECT_TRUE(manager.SuccessfulInit());
}

TEST_F(ManagerBaseTest, FailureIsLoggedAndTheRoutineDecidesWhetherToGoOn) {
    auto& manager = engine::GameObject::Create("Catalogue")->AddComponent<FailingManager>();
    engine::LogCapture log;
    ASSERT_TRUE(RunToEnd(manager.InitializeManager()));
    EXPECT_FALSE(manager.SuccessfulInit());
    EXPECT_TRUE(manager.reachedEnd);
    EXPECT_TRUE(log.Contains("Manager initialization failure : Catalogue : no data"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(ManagerBaseTest, SaveWithoutIdWritesNothingAndSaysSo) {
    auto& manager = engine::GameObject::Create("Owned")->AddComponent<SavingManager>();
    manager.data = ManagerBase::Bytes{1, 2, 3};
    engine::LogCapture log;
    manager.SaveManager();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Cannot save Owned missing "}));
    // SetUp removes the folder without creating it again, so both a missing and an empty folder
    // mean nothing was written.
    EXPECT_FALSE(std::filesystem::exists(folder) && !std::filesystem::is_empty(folder));
}

TEST_F(ManagerBaseTest, NoSaveDataWritesNothing) {
    auto& manager = engine::GameObject::Create("Owned")->AddComponent<SavingManager>();
    manager.managerId = "owned";
    engine::LogCapture log;
    manager.SaveManager();
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(engine::FileIO::Exists(manager.SavePath()));
}

TEST_F(ManagerBaseTest, SaveLoadAndWipeUseTheIdsFileInTheDataFolder) {
    auto& manager = engine::GameObject::Create("Owned")->AddComponent<SavingManager>();
    manager.managerId = "owned";
    EXPECT_EQ(manager.SavePath(), folder / "Save_owned.dat");
    manager.LoadManager();  // nothing saved yet
    EXPECT_TRUE(manager.loaded.empty());

    manager.data = ManagerBase::Bytes{0, 255, 7};
    manager.SaveManager();
    manager.data = ManagerBase::Bytes{9};
    manager.SaveManager();  // replaces the earlier file
    manager.LoadManager();
    ASSERT_EQ(manager.loaded.size(), 1u);
    // The first save held three bytes and the second one. Writing over the old file without
    // shortening it would give 9, 255, 7 here.
    EXPECT_EQ(manager.loaded[0], ManagerBase::Bytes{9});

    manager.WipeSave();
    EXPECT_FALSE(engine::FileIO::Exists(manager.SavePath()));
    manager.LoadManager();
    // Still the one entry from before the wipe: without a file the Load hook is not called.
    EXPECT_EQ(manager.loaded.size(), 1u);
}

}  // namespace
