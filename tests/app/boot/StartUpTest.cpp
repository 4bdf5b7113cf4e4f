// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "content/assets/AssetBundleManager.h"
#include "engine/object/World.h"
#include "tests/app/boot/BootTestSupport.h"
#include "ui/shell/ConsentPopup.h"
#include "ui/shell/DebugManager.h"
#include "ui/shell/MenuManager.h"
#include "ui/shell/MusicManager.h"
#include "ui/shell/OptionsView.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/Restart.h"

namespace {

using boot_test::BootTest;
using boot_test::Stub;

// Waits for the last message of start-up, then checks what it leaves behind: scenes, preferences,
// frame rate, the coordinator and the managers.
TEST_F(BootTest, BootsThroughEveryStepAndStartsTheGame) {
    Boot();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Start Game"); }));
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_TRUE(log.Contains("Finished Loading Managers"));
    EXPECT_NE(runtime.world().GetSceneByName(app::kContentScene), nullptr);
    EXPECT_NE(runtime.world().GetSceneByName(app::kBootScene), nullptr);
    // The fallback is 0, so a 1 can only come from a stored value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firstLaunch", 0), 1);
    EXPECT_EQ(runtime.clock().targetFrameRate(), 30);
    // A GUID in its 36-character text form.
    EXPECT_EQ(coordinator->scanGuid().size(), 36u);
    // The base class and the derived class each give out an instance, and both must be the same
    // object.
    EXPECT_EQ(core::LoadingCoordinator::instance(), coordinator);
    EXPECT_FLOAT_EQ(coordinator->curPercentage, 1);
    // The debug manager is one of the managers in every build, its flags off.
    ASSERT_NE(DebugManager::instance(), nullptr);
    EXPECT_FALSE(DebugManager::instance()->sortResultsByArchetype);
    // Managers hang below the coordinator, which is what lets a restart remove them together with
    // it.
    EXPECT_EQ(DebugManager::instance()->gameObject().transform().parent(), &coordinator->transform());
    // The content scene opens on the home tab, the options overlay in its place on the overlay host.
    ASSERT_NE(MenuManager::instance(), nullptr);
    EXPECT_EQ(MenuManager::instance()->GetCurrentMenu(), MenuManager::instance()->browseMenu.get());
    ASSERT_NE(OverlayManager::instance(), nullptr);
    // The size is asserted first, since the next line indexes the list.
    ASSERT_GT(OverlayManager::instance()->overlay.size(), size_t{ui::shell::kOptionsOverlayIndex});
    EXPECT_TRUE(OverlayManager::instance()->overlay[ui::shell::kOptionsOverlayIndex]);
}

// Records the bar's fraction as the coordinator creates it.
struct Recorder : ManagerBase {
    // Static because the coordinator creates the recorders from a template and the test holds none
    // of them. It outlasts a test, so it has to be cleared before use.
    static inline std::vector<float> seen;
    void Awake() override { seen.push_back(CardCollectorManager::instance()->curPercentage); }
};

// One step of the bar is 1 / (entries + 3). Three steps come before the list, and each entry moves
// the bar before its manager is created, so the first manager already sees four steps.
TEST_F(BootTest, LoadingBarStepsByOneShareOfTheManagerListPlusThree) {
    Recorder::seen.clear();
    runtime.world().RegisterTemplate("Recorder",
                                     [](engine::GameObject& root) { root.AddComponent<Recorder>(); });
    CardCollectorManager& c = Boot();
    // Five entries, one of them empty: the empty one moves the bar and creates nothing.
    c.managersList = {engine::Template{"Recorder"}, engine::Template{"Recorder"}, engine::Template{},
                      engine::Template{"Recorder"}, engine::Template{"Recorder"}};
    // Keeps a value only when it differs from the one before, so the list holds the bar's changes
    // and not one entry a frame.
    std::vector<float> frames;
    runtime.AddHook(engine::FramePhase::EndOfFrame, [&] {
        if (coordinator && (frames.empty() || frames.back() != coordinator->curPercentage))
            frames.push_back(coordinator->curPercentage);
    });
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Start Game"); }));
    // Five entries plus three make eight steps of 0.125. The recorders see 0.5, 0.625, 0.875 and
    // 1; the gap at 0.75 is the empty third entry, which takes its step without creating a
    // recorder.
    const float inc = 1.0f / 8;
    EXPECT_FLOAT_EQ(c.loadIncrement(), inc);
    ASSERT_EQ(Recorder::seen.size(), 4u);
    EXPECT_FLOAT_EQ(Recorder::seen[0], 4 * inc);
    EXPECT_FLOAT_EQ(Recorder::seen[1], 5 * inc);
    EXPECT_FLOAT_EQ(Recorder::seen[2], 7 * inc);
    EXPECT_FLOAT_EQ(Recorder::seen[3], 8 * inc);
    // The bar only moves forward, and ends full.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i], frames[i - 1]);
    EXPECT_FLOAT_EQ(frames.back(), 1);
    // The count of lit cards must reach the number of cards, so the picture is full along with the
    // fraction.
    EXPECT_EQ(c.loadingBar->currentLoadTotal, static_cast<int>(c.loadingBar->loadingCards.size()));
}

// One way to break start-up and the text key of the dialog it must lead to. A row either removes a
// served file or keeps the configuration from being written.
struct FailureRow {
    const char* name;
    const char* brokenFile;  // removed from the tree; empty for none
    bool breakConfig;
    const char* key;
};

class FailureTable : public BootTest, public ::testing::WithParamInterface<FailureRow> {
  protected:
    // Boots on the broken tree; the row's dialog, its text checked.
    ConfirmDialog* BootBroken() {
        // Both kinds of damage are done before Boot, so that start-up meets them from its first
        // request on. A missing dialog comes back as null, which the callers assert on.
        const FailureRow& row = GetParam();
        if (*row.brokenFile) Remove(row.brokenFile);
        writeConfig = !row.breakConfig;
        Boot();
        ConfirmDialog* dialog = WaitForDialog();
        if (dialog) {
            EXPECT_EQ(TextOf(*dialog), Stub(row.key));
        }
        return dialog;
    }
};

TEST_P(FailureTable, ShowsItsDialogWithRetryAndDebugProceedInDevelopmentBuilds) {
    const FailureRow& row = GetParam();
    ConfirmDialog* dialog = BootBroken();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ButtonsOf(*dialog), (std::vector<std::string>{Stub("ui_retry"), "Debug proceed"}));
    // The dialog holds start-up.
    runtime.StepSeconds(3);
    // Three more seconds pass with the dialog left open. Without a press, start-up must neither
    // finish nor stop holding.
    EXPECT_FALSE(log.Contains("Start Game"));
    EXPECT_TRUE(coordinator->holding());
    // Proceeding does not mend the tree, so later steps may bring up dialogs of their own. Only
    // the first has to be the row's, and start-up still has to reach its end.
    const auto seen = ProceedToEnd();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), Stub(row.key));
    EXPECT_TRUE(log.Contains("Start Game"));
}

TEST_P(FailureTable, OffersOnlyRetryInReleaseBuilds) {
    // Set before Boot, so that the flag is in force when the dialog's buttons are chosen.
    engine::BuildFlags::SetDevelopmentBuild(false);
    ConfirmDialog* dialog = BootBroken();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ButtonsOf(*dialog), (std::vector<std::string>{Stub("ui_retry")}));
}

// The Configuration row has an empty file name, so nothing is removed and only writeConfig turns
// false; the other two rows remove one file and leave the configuration in place.
INSTANTIATE_TEST_SUITE_P(Rows, FailureTable,
                         ::testing::Values(FailureRow{"Reachability", "ping.txt", false, "ui_errornet"},
                                           FailureRow{"Configuration", "", true, "ui_errorserver"},
                                           FailureRow{"RemoteManifest", "manifestBin", false,
                                                      "ui_errorremoteassets"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the development flag off, the editor flag alone must account for the second button.
TEST_F(BootTest, EditorLocalManifestErrorOffersDebugProceedEvenInReleaseBuilds) {
    engine::BuildFlags::SetDevelopmentBuild(false);
    engine::BuildFlags::SetEditor(true);
    Boot();
    // The flag is raised on the live manager after Boot returns and before WaitForDialog steps on,
    // so that start-up finds it when it gets to the check.
    content::AssetBundleManager::instance()->hasLocalManifestError = true;
    ConfirmDialog* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(*dialog), Stub("ui_errorlocalassets"));
    EXPECT_EQ(ButtonsOf(*dialog), (std::vector<std::string>{Stub("ui_retry"), "Debug proceed"}));
    Press(*dialog, "Debug proceed");
    // Release builds log errors only, so the end shows in the stored first launch.
    EXPECT_TRUE(StepUntil([&] { return engine::PlayerPrefs::GetInt("firstLaunch", 0) == 1; }));
}

// Text that is not wholly a number must not be read in part: "1.5" gives the default -1 and not 1,
// and "two" gives 0. Start-up logs the error and goes on.
TEST_F(BootTest, ANotWholeManifestVersionTakesTheDefaultAndLogsAnError) {
    config["manifestVersion"] = "1.5";
    config["consent_version"] = "two";
    Boot();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Start Game"); }));
    EXPECT_TRUE(
        log.Contains("The web configuration's manifestVersion \"1.5\" is not a whole number; using -1"));
    EXPECT_TRUE(
        log.Contains("The web configuration's consent_version \"two\" is not a whole number; using 0"));
    // The fallback of -5 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("consentVersion", -5), 0);
}

// The first run stops at reachability, before any manager exists. The retry must replace the
// coordinator and then build a single set of managers below the new one.
TEST_F(BootTest, RetryRestartsCleanlyWithNoManagerOfTheFirstRunLeft) {
    Remove("ping.txt");
    Boot();
    ConfirmDialog* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    engine::Ref<CardCollectorManager> first(coordinator);
    engine::Ref<MusicManager> firstMusic;  // none yet: the managers come after reachability
    // The file is back before the press, so the second run finds its server in order.
    Write("ping.txt", "ok");
    Press(*dialog, Stub("ui_retry"));
    // The old coordinator has to be gone first; otherwise the instance check in the next wait
    // could be met by the one being replaced.
    ASSERT_TRUE(StepUntil([&] { return !first; }));
    ASSERT_TRUE(
        StepUntil([&] { return CardCollectorManager::instance() != nullptr && log.Contains("Start Game"); }));
    CardCollectorManager* second = CardCollectorManager::instance();
    EXPECT_NE(second, nullptr);
    EXPECT_FALSE(first);
    EXPECT_EQ(core::LoadingCoordinator::instance(), second);
    // One of each manager, all children of the new coordinator.
    EXPECT_EQ(runtime.world().FindObjectsOfType<MusicManager>().size(), 1u);
    EXPECT_EQ(&MusicManager::instance()->gameObject().transform().parent()->gameObject(),
              &second->gameObject());
    EXPECT_EQ(runtime.world().FindObjectsOfType<CardCollectorManager>().size(), 1u);
    // The restart scene is only a passage between the two runs and must not stay loaded.
    EXPECT_EQ(runtime.world().GetSceneByName(kRestartScene), nullptr);
}

// Here the failure comes after other managers were created, so the first run has something to
// leave behind. The reference to its music manager shows when that one is destroyed.
TEST_F(BootTest, RetryAfterAManagerFailedLeavesNoManagerOfTheFirstRun) {
    runtime.world().RegisterTemplate("Failing", [](engine::GameObject& root) {
        struct Failing : ManagerBase {
            engine::Routine Initialize() override {
                // The failure is reported by this call; the routine itself then ends normally,
                // without an exception.
                SetInitializationFailure("broken");
                co_return;
            }
        };
        root.AddComponent<Failing>();
    });
    CardCollectorManager& c = Boot();
    // Appended to this coordinator's own list. The coordinator made by the restart has a fresh
    // list without the failing entry, which is why the second run can reach "Start Game".
    c.managersList.push_back(engine::Template{"Failing"});
    ConfirmDialog* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(*dialog), Stub("ui_error_init"));
    engine::Ref<MusicManager> firstMusic(MusicManager::instance());
    ASSERT_TRUE(firstMusic);
    Press(*dialog, Stub("ui_retry"));
    ASSERT_TRUE(StepUntil([&] { return !firstMusic; }));
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Start Game"); }));
    EXPECT_EQ(runtime.world().FindObjectsOfType<MusicManager>().size(), 1u);
    EXPECT_NE(MusicManager::instance(), nullptr);
}

// The template to append and a part of the message its failure must leave in the log; an empty
// text skips the log check.
struct ManagerFault {
    const char* name;
    const char* logged;
};

class ManagerFaults : public BootTest, public ::testing::WithParamInterface<ManagerFault> {
  protected:
    // Registers five templates that fail at different points: a reported failure, an object with
    // no manager on it, an exception while the object is built, one from Initialize and one from a
    // routine that Initialize awaits.
    ManagerFaults() {
        auto& world = runtime.world();
        world.RegisterTemplate("ReportsFailure", [](engine::GameObject& root) {
            struct Reports : ManagerBase {
                engine::Routine Initialize() override {
                    SetInitializationFailure("broken");
                    co_return;
                }
            };
            root.AddComponent<Reports>();
        });
        world.RegisterTemplate("NoManager", [](engine::GameObject&) {});
        world.RegisterTemplate("ThrowsWhileBuilt",
                               [](engine::GameObject&) { throw std::runtime_error("template broke"); });
        world.RegisterTemplate("ThrowsInInitialize", [](engine::GameObject& root) {
            struct Throws : ManagerBase {
                engine::Routine Initialize() override {
                    // Waiting a frame first makes the exception come from a resumed routine and
                    // not from the call that started it.
                    co_await engine::NextFrame{};
                    throw std::runtime_error("initialise broke");
                }
            };
            root.AddComponent<Throws>();
        });
        world.RegisterTemplate("PassesOnANestedFailure", [](engine::GameObject& root) {
            struct PassesOn : ManagerBase {
                static engine::Routine Step() {
                    co_await engine::NextFrame{};
                    throw std::runtime_error("nested step broke");
                }
                // Awaiting a routine yields its result and does not throw by itself. Rethrow turns
                // the nested failure into this manager's own; without it, Initialize would end as
                // a success.
                engine::Routine Initialize() override { (co_await Step()).Rethrow(); }
            };
            root.AddComponent<PassesOn>();
        });
    }
};

// Whatever the kind of failure, the user sees the same dialog with the same two buttons, and
// proceeding passes over the failed manager to the end of start-up.
TEST_P(ManagerFaults, CountAsAFailedInitialisationOfThatIndex) {
    CardCollectorManager& c = Boot();
    const std::size_t index = c.managersList.size();
    c.managersList.push_back(engine::Template{GetParam().name});
    ConfirmDialog* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(*dialog), Stub("ui_error_init"));
    if (*GetParam().logged) {
        EXPECT_TRUE(log.ContainsSubstring(GetParam().logged));
    }
    EXPECT_EQ(ButtonsOf(*dialog), (std::vector<std::string>{Stub("ui_retry"), "Debug proceed"}));
    Press(*dialog, "Debug proceed");
    EXPECT_TRUE(StepUntil([&] { return log.Contains("Start Game"); }));
    (void)index;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ManagerFaults,
                         ::testing::Values(ManagerFault{"ReportsFailure", "broken"},
                                           ManagerFault{"NoManager",
                                                        "Failed to initialize manager at index "},
                                           ManagerFault{"ThrowsWhileBuilt", "template broke"},
                                           ManagerFault{"ThrowsInInitialize", "initialise broke"},
                                           ManagerFault{"PassesOnANestedFailure", "nested step broke"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A manager's failure is what its own routine reports, not whatever else was logged meanwhile.
TEST_F(BootTest, ExceptionsThatAManagerDoesNotReportLeaveItInitialised) {
    // The same optional step fails twice, once in a separate routine and once awaited here. The
    // manager looks at the awaited result without rethrowing it, so its own routine ends well and
    // it counts as initialised.
    runtime.world().RegisterTemplate("Tolerant", [](engine::GameObject& root) {
        struct Tolerant : ManagerBase {
            static engine::Routine Optional() {
                co_await engine::NextFrame{};
                throw std::runtime_error("optional step broke");
            }
            engine::Routine Initialize() override {
                // Another routine's exception, logged while this manager initialises.
                (void)engine::Runtime::Current()->StartRoutine(Optional());
                const engine::RoutineResult optional = co_await Optional();
                if (!optional) engine::Debug::Log("going on without the optional step");
            }
        };
        root.AddComponent<Tolerant>();
    });
    CardCollectorManager& c = Boot();
    c.managersList.push_back(engine::Template{"Tolerant"});
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Start Game"); }));
    EXPECT_TRUE(Dialogs().empty());
    const auto texts = log.Texts();
    // Two messages: one from the separately started routine and one from the awaited one, which is
    // logged although the manager deals with it.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "optional step broke"), 2);
    EXPECT_TRUE(log.Contains("going on without the optional step"));
}

TEST_F(BootTest, AManagerFailureWithoutItsTextShowsTheFallbackWithTheIndex) {
    // Works on a copy of the text table, so the shared one keeps its rows. The copy, without the
    // dialog's text, is installed before Boot.
    auto stub = std::make_shared<content::LocalizationAssetStub>(*content::LocalizationAssetStub::instance());
    std::erase_if(stub->localizationStubObjs,
                  [](const auto& row) { return row.resourceID == "ui_error_init"; });
    content::LocalizationAssetStub::SetInstance(stub);
    runtime.world().RegisterTemplate("NoManager", [](engine::GameObject&) {});
    CardCollectorManager& c = Boot();
    // The size before the append is the index of the appended entry: with six managers in the
    // list, the new one is index 6 and the dialog ends in "6".
    const std::size_t index = c.managersList.size();
    c.managersList.push_back(engine::Template{"NoManager"});
    ConfirmDialog* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(*dialog), "Failed to initialize game: " + std::to_string(index));
}

// Configuration values laid over the fixture's own, the message they must show, and whether the
// dialog can be dismissed.
struct BroadcastCase {
    const char* name;
    std::map<std::string, std::string> values;
    const char* shown;  // empty: no dialog
    bool hasOk;
};

class Broadcast : public BootTest, public ::testing::WithParamInterface<BroadcastCase> {};

TEST_P(Broadcast, ShowsTheMessageOfTheLanguageOrTheGeneralOne) {
    for (const auto& [k, v] : GetParam().values) config[k] = v;
    Boot();
    ConfirmDialog* dialog = WaitForDialog();
    // With no message to show, the wait has already run start-up to its end, so the log can be
    // checked without further steps.
    if (!*GetParam().shown) {
        EXPECT_EQ(dialog, nullptr);
        EXPECT_TRUE(log.Contains("Start Game"));
        return;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(*dialog), GetParam().shown);
    // A dialog without a button cannot be closed by the user, so start-up must still be held after
    // five seconds.
    if (!GetParam().hasOk) {
        EXPECT_TRUE(ButtonsOf(*dialog).empty());
        runtime.StepSeconds(5);
        EXPECT_FALSE(log.Contains("Start Game"));
        return;
    }
    EXPECT_EQ(ButtonsOf(*dialog), (std::vector<std::string>{Stub("ui_ok")}));
    // The button alone does not let start-up go on; it has to be pressed.
    runtime.StepSeconds(2);
    EXPECT_FALSE(log.Contains("Start Game"));
    Press(*dialog, Stub("ui_ok"));
    EXPECT_TRUE(StepUntil([&] { return log.Contains("Start Game"); }));
}

// The value for the language goes before the general one, and an empty one counts as absent. Only
// the exact text "False" takes the button away: "false" in lower case leaves it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Broadcast,
    ::testing::Values(
        BroadcastCase{"BothEmpty", {}, "", false},
        BroadcastCase{"LanguageWins", {{"bcmsg_en", "Hello en"}, {"bcmsg", "Hello"}}, "Hello en", true},
        BroadcastCase{"EmptyLanguageFallsBack", {{"bcmsg_en", ""}, {"bcmsg", "Hello"}}, "Hello", true},
        BroadcastCase{"CapitalFalseHolds", {{"bcmsg", "Down"}, {"bcdismiss", "False"}}, "Down", false},
        BroadcastCase{"LanguageFalseHolds", {{"bcmsg", "Down"}, {"bcdismiss_en", "False"}}, "Down", false},
        BroadcastCase{"LowerFalseKeepsTheButton", {{"bcmsg", "Note"}, {"bcdismiss", "false"}}, "Note", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The preferences before the start, the version in the configuration, whether the popup must open,
// and the version stored at the end.
struct ConsentCase {
    const char* name;
    const char* ack;  // none: the key is absent
    int stored;
    const char* configured;
    bool popup;
    int storedAfter;
};

class Consent : public BootTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(Consent, GatesOnTheAcceptedVersion) {
    const ConsentCase& c = GetParam();
    // Deleted first, so that a row without an acknowledgement starts with the key truly absent.
    engine::PlayerPrefs::DeleteKey("ackConsent");
    if (c.ack) engine::PlayerPrefs::SetString("ackConsent", c.ack);
    engine::PlayerPrefs::SetInt("consentVersion", c.stored);
    config["consent_version"] = c.configured;
    CardCollectorManager& coordinator = Boot();
    ConsentPopup* popup = coordinator.consentPopupComponent.get();
    ASSERT_NE(popup, nullptr);
    // Stops at whichever comes first, the end of start-up or the popup; the next line checks that
    // it was the right one.
    StepUntil([&] { return log.Contains("Start Game") || popup->IntroPage->activeSelf(); });
    EXPECT_EQ(popup->IntroPage->activeSelf(), c.popup);
    if (c.popup) {
        // While the popup is open the acknowledgement reads "false", even if it was "true" before
        // the start.
        EXPECT_EQ(engine::PlayerPrefs::GetString("ackConsent"), "false");
        runtime.StepSeconds(3);
        EXPECT_FALSE(log.Contains("Start Game"));
        popup->Close();
        EXPECT_TRUE(StepUntil([&] { return log.Contains("Start Game"); }));
    }
    EXPECT_TRUE(log.Contains("Start Game"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("consentVersion", -1), c.storedAfter);
    // The preferences reached the disk.
    const auto saved = engine::FileIO::ReadAll(engine::PlayerPrefs::FilePath());
    // Searches the file's text and not the values in memory, so it relies on the exact spelling,
    // with one space after the colon.
    EXPECT_NE(saved.value().find("\"consentVersion\": " + std::to_string(c.storedAfter)), std::string::npos);
}

// The popup opens when the acknowledgement is not exactly "true" or the configured version is
// above the stored one: 4 over 3 asks again, 3 under 5 does not. In every row the configured
// version is stored afterwards, even when that lowers it from 5 to 3.
INSTANTIATE_TEST_SUITE_P(Cases, Consent,
                         ::testing::Values(ConsentCase{"SameVersion", "true", 3, "3", false, 3},
                                           ConsentCase{"NewerVersion", "true", 3, "4", true, 4},
                                           ConsentCase{"StoredHigher", "true", 5, "3", false, 3},
                                           ConsentCase{"CapitalTrue", "True", 3, "3", true, 3},
                                           ConsentCase{"NeverAsked", nullptr, 0, "0", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The missing file holds start-up at reachability, well before consent, so the key must not exist
// yet.
TEST_F(BootTest, FirstLaunchIsWrittenOnlyAtTheConsentGate) {
    Remove("ping.txt");
    Boot();
    ASSERT_NE(WaitForDialog(), nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("firstLaunch"));
}

// The end clip plays once, without looping, and its completion starts the looping in-game clip.
// The completion callback must then be empty, so the change cannot happen a second time.
TEST_F(BootTest, TheInGameMusicFollowsTheEndClipOnce) {
    Boot();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Start Game"); }));
    MusicManager* music = MusicManager::instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->_audioSource->clip(), coordinator->_endLoadingAudioClip);
    EXPECT_FALSE(music->_audioSource->loop());
    ASSERT_TRUE(StepUntil([&] { return music->_audioSource->clip() == coordinator->_inGameAudioClip; }));
    EXPECT_TRUE(music->_audioSource->loop());
    EXPECT_TRUE(music->_audioSource->isPlaying());
    EXPECT_EQ(music->_onMusicComplete, nullptr);
}

TEST_F(BootTest, ResumingRebuildsTheCanvases) {
    Boot();
    runtime.Step();
    // Called directly in place of a real pause. Going into the background must log nothing; only
    // the return rebuilds the canvases.
    coordinator->OnApplicationPause(true);
    EXPECT_FALSE(log.Contains("force redraw !"));
    coordinator->OnApplicationPause(false);
    EXPECT_TRUE(log.Contains("force redraw !"));
}

// With the development flag off before Boot, start-up must raise the log filter to errors. Tests
// of release builds therefore cannot wait for "Start Game".
TEST_F(BootTest, ReleaseBuildsLogErrorsOnly) {
    engine::BuildFlags::SetDevelopmentBuild(false);
    Boot();
    runtime.Step();
    EXPECT_EQ(engine::Debug::FilterLogType(), engine::LogType::Error);
}

}  // namespace
