// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "content/assets/AssetBundleManager.h"
#include "engine/device/BuildFlags.h"
#include "engine/device/Toast.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "tests/ui/shell/ShellTestSupport.h"
#include "ui/shell/DebugActions.h"
#include "ui/shell/DebugButtonActions.h"
#include "ui/shell/DebugManager.h"
#include "ui/shell/DebugPanelView.h"
#include "ui/shell/UnloadScene.h"

namespace {

using engine::PlayerPrefs;
using widgets_test::ExpectColor;

// A hold-to-trigger button on its own, counting how often its work ran.
class HoldButtonTest : public widgets_test::WidgetTest {
  protected:
    // Puts the image, the button and the hold component on one object, with the hold component
    // added last so that the others are already there. The step then lets it start before a test
    // presses it.
    HoldButtonTest() {
        auto& rect = ui::kit::Box("Hold", &canvasRect->gameObject(), {0.5f, 0.5f}, {400, 120});
        image = &ui::kit::Fill(rect.gameObject(), engine::Color::white());
        button = &rect.gameObject().AddComponent<engine::Button>();
        hold = &rect.gameObject().AddComponent<DebugButtonActions>();
        hold->work.AddListener([this] { ++runs; });
        runtime.Step();
    }
    // Presses and lets time pass but never releases, so the press is still down when this returns.
    // A test that needs a release calls OnRelease itself.
    void HoldFor(double seconds) {
        hold->OnHoldDown();
        runtime.StepSeconds(seconds);
    }
    DebugButtonActions* hold = nullptr;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    int runs = 0;
};

TEST_F(HoldButtonTest, ReleasedTooSoonNothingHappens) {
    // 1.4 seconds is just too short, while the 1.52 seconds used below are enough, so the two
    // tests together pin the hold time between these values.
    HoldFor(1.4);
    hold->OnRelease();
    runtime.StepSeconds(1);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(hold->flashing());
    // The next hold starts from nothing.
    HoldFor(1.4);
    // If the first hold had been carried over, the total of 2.8 seconds would be long past the
    // trigger point.
    EXPECT_EQ(runs, 0);
}

TEST_F(HoldButtonTest, HeldLongEnoughItFlashesLockedAndThenRunsOnce) {
    HoldFor(1.52);
    EXPECT_TRUE(hold->flashing());
    // The button locks when the flash begins, and the hold counts as ended although no release has
    // come.
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(hold->held);
    std::vector<engine::Color> seen;
    // Follows the flash step by step, at most 30 steps, and notes a colour only when its green
    // part changes, so a tint that lasts several frames is counted once. This needs the flash and
    // pressed colours to differ in green.
    for (int i = 0; i < 30 && hold->flashing(); ++i) {
        if (seen.empty() || seen.back().g != image->color().g) seen.push_back(image->color());
        runtime.Step();
    }
    EXPECT_EQ(seen.size(), 6u);
    // EXPECT does not stop the test, so the size is checked again before indexing. Six entries are
    // three flash colours, at 0, 2 and 4, each followed by the pressed colour.
    if (seen.size() == 6) {
        for (int i = 0; i < 6; ++i) ExpectColor(seen[i], i % 2 == 0 ? hold->flashColor : hold->pressedColor);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(button->interactable());
    ExpectColor(image->color(), engine::Color::white());
    // The press was never released, so two more seconds show that a button kept down does not
    // trigger again.
    runtime.StepSeconds(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(HoldButtonTest, APressDuringTheFlashStartsNoSecondHold) {
    HoldFor(1.52);
    ASSERT_TRUE(hold->flashing());
    hold->OnHoldDown();
    EXPECT_FALSE(hold->held);
    // Three seconds would be enough for a second hold and its flash, so a count of one proves that
    // the press was ignored and not merely delayed.
    runtime.StepSeconds(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(HoldButtonTest, AButtonSwitchedOffMidHoldEndsTheHold) {
    HoldFor(1);
    // One second is short of the trigger. Locking the button must drop the hold itself, or it
    // would complete once the button is unlocked.
    button->SetInteractable(false);
    runtime.StepSeconds(1);
    EXPECT_FALSE(hold->held);
    button->SetInteractable(true);
    // Longer than a full hold, yet nothing runs, because being unlocked again does not count as a
    // new press.
    runtime.StepSeconds(2);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(hold->flashing());
}

TEST_F(HoldButtonTest, AFlashCutShortLeavesTheButtonUsableAndUntintedWithoutRunning) {
    HoldFor(1.6);
    ASSERT_TRUE(hold->flashing());
    // Switching the object off in the middle of the flash stops it before the work runs. The lock
    // and the tint set by the flash must still be undone, or the button would stay dead and
    // coloured.
    hold->gameObject().SetActive(false);
    runtime.StepSeconds(1);
    hold->gameObject().SetActive(true);
    EXPECT_TRUE(button->interactable());
    ExpectColor(image->color(), engine::Color::white());
    EXPECT_EQ(runs, 0);
    // 2.2 seconds cover a whole hold and its flash, which shows that the button works normally
    // after the interruption.
    HoldFor(2.2);
    EXPECT_EQ(runs, 1);
}

class DebugToolsTest : public widgets_test::WidgetTest {
  protected:
    // The folder override is shared by the whole process, so the destructor clears it to keep it
    // from reaching later tests.
    DebugToolsTest() { engine::AppFolders::SetDataFolderOverride(prefsFolder.path()); }
    ~DebugToolsTest() override { engine::AppFolders::SetDataFolderOverride({}); }
    // A missing file reads as empty text, so a search for a key in it finds nothing.
    static std::string SavedPrefs() { return engine::FileIO::ReadAll(PlayerPrefs::FilePath()).value_or(""); }
};

TEST_F(DebugToolsTest, ClearingThePreferencesMakesTheNextStartAFirstLaunch) {
    PlayerPrefs::SetInt("firstLaunch", 1);
    PlayerPrefs::SetString("ackConsent", "true");
    // Both values are written to disk first; otherwise the file check below would pass even if the
    // clearing never saved.
    PlayerPrefs::Save();
    auto& clear = engine::GameObject::Create("Clear")->AddComponent<DebugClearPlayerPrefs>();
    clear.ClearPrefByName("ackConsent");
    EXPECT_FALSE(PlayerPrefs::HasKey("ackConsent"));
    EXPECT_EQ(SavedPrefs().find("ackConsent"), std::string::npos);
    clear.ClearAllPrefs();
    // Starts the preferences again on the same folder, as a new launch would, so the check sees
    // what was left on disk and not in memory.
    PlayerPrefs::ResetForTests(prefsFolder.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("firstLaunch"));
}

TEST_F(DebugToolsTest, UnloadingContentRestartsOnlyWhenCatalogueContentAndScreensAreThere) {
    int restarts = 0;
    // The scene's build function does nothing but count, so each restart shows up as one.
    runtime.world().RegisterScene("RestartScene", [&](engine::Scene&) { ++restarts; });
    auto& clear = engine::GameObject::Create("Clear")->AddComponent<DebugClearAssetBundles>();
    clear.ClearAssetBundles();
    engine::GameObject::Create("Catalogue")->AddComponent<catalogue::CardDatabase>();
    engine::GameObject::Create("Content")->AddComponent<content::AssetBundleManager>();
    // The catalogue and the content manager exist now but no MenuManager does, so this call must
    // do nothing, like the one before it.
    clear.ClearAssetBundles();
    // A scene load may finish on a later frame, so frames pass before the count is read.
    runtime.StepFrames(2);
    EXPECT_EQ(restarts, 0);
    engine::GameObject::Create("Menus")->AddComponent<MenuManager>();
    clear.ClearAssetBundles();
    runtime.StepFrames(2);
    EXPECT_EQ(restarts, 1);
}

TEST_F(DebugToolsTest, ClearingTheSaveEmptiesBothOwnedCardFiles) {
    auto& owned = engine::GameObject::Create("Owned")->AddComponent<catalogue::PlayerCardsOwned>();
    auto started = runtime.StartRoutine(owned.InitializeManager());
    // The owned-card manager loads in a routine, which has to end before cards are added.
    runtime.StepUntil([&] { return !runtime.routines().IsRunning(started); }, 100);
    // Adding and removing 12 leaves it only as previously owned, while 3 stays owned. That gives
    // each of the two records something to clear.
    owned.AcquireCard("ALP1", 12);
    owned.RemoveAcquiredCard("ALP1", 12);
    owned.AcquireCard("ALP1", 3);
    auto& clear = engine::GameObject::Create("Clear")->AddComponent<DebugClearPlayerSave>();
    clear.ClearPlayerSave();
    EXPECT_FALSE(owned.IsCardOwned("alp1", 3));
    EXPECT_FALSE(owned.WasCardPreviouslyOwned("alp1", 12));
    // Both files hold an empty dictionary now.
    const auto file = engine::FileIO::ReadAll(prefsFolder / "owned.bin");
    ASSERT_TRUE(file) << file.error();
    // Both spellings are searched, since the card is added in capitals but asked for in small
    // letters.
    EXPECT_EQ(file->find("ALP1"), std::string::npos);
    EXPECT_EQ(file->find("alp1"), std::string::npos);
}

TEST_F(DebugToolsTest, TheSmallToolsDoWhatTheySay) {
    auto& date = engine::GameObject::Create("Date")->AddComponent<ModifyDate>();
    date.OnUpdateModifyDate("2030-01-01");
    EXPECT_EQ(PlayerPrefs::GetString("OverrideDate"), "2030-01-01");

    auto* hidden = engine::GameObject::Create("Hidden");
    hidden->AddComponent<DisableOnNonDebugBuilds>();
    runtime.Step();
    EXPECT_FALSE(hidden->activeSelf());
    hidden->SetActive(true);
    // No step lies between the two lines, so the component switches its object off at once each
    // time it is enabled.
    EXPECT_FALSE(hidden->activeSelf());

    auto& debug = engine::GameObject::Create("Debug")->AddComponent<DebugManager>();
    EXPECT_FALSE(debug.alwaysShowQueryResults || debug.acquireCardOnClick || debug.multiThreadedQueries ||
                 debug.sortResultsByArchetype);
    auto init = runtime.StartRoutine(debug.InitializeManager());
    // The routine does not finish in the call that starts it, but it must be done within two
    // frames.
    EXPECT_TRUE(runtime.routines().IsRunning(init));
    runtime.StepFrames(2);
    EXPECT_FALSE(runtime.routines().IsRunning(init));
    EXPECT_TRUE(debug.SuccessfulInit());
    // The list may hold null cards; only its length matters here.
    debug.SetCurrentCardList({nullptr, nullptr});
    EXPECT_EQ(debug.currentCardList.size(), 2u);
    // This test creates no catalogue, so the call has nothing to hand out and just has to return.
    engine::GameObject::Create("AcquireAll")->AddComponent<DebugAcquireAllCards>().AcquireAllCards();
}

TEST_F(DebugToolsTest, UnloadSceneGreetsWhenAskedAndUnloadsItsScene) {
    runtime.world().RegisterScene("Extra",
                                  [](engine::Scene& scene) { engine::GameObject::Create("InExtra", scene); });
    // Additive loading keeps the current scene, so the object that does the unloading is not lost.
    runtime.world().LoadSceneNow("Extra", engine::LoadSceneMode::Additive);
    // Capturing begins before the step that starts the component, or the greeting would be missed.
    // The fields are set before that step for the same reason.
    engine::LogCapture log;
    auto* object = engine::GameObject::Create("Unloader");
    auto& unload = object->AddComponent<UnloadScene>();
    unload.showToastOnStart = true;
    unload.sceneName = "Extra";
    runtime.Step();
    EXPECT_TRUE(log.ContainsSubstring(UnloadScene::kGreeting));
    ASSERT_TRUE(engine::GameObject::Find("InExtra"));
    // Unloading is an operation that ends later, so the object is looked for only after it reports
    // done.
    auto operation = unload.UnloadSceneEvent();
    ASSERT_TRUE(operation);
    runtime.StepUntil([&] { return operation->IsDone(); }, 10);
    EXPECT_FALSE(engine::GameObject::Find("InExtra"));
}

// The options overlay as a development build makes it.
struct DevelopmentBuild {
    DevelopmentBuild() { engine::BuildFlags::SetDevelopmentBuild(true); }
    // The flag is global and must go back to false, because the shipped-build test below requires
    // it.
    ~DevelopmentBuild() { engine::BuildFlags::SetDevelopmentBuild(false); }
};

// Base classes are built in the order listed, so the flag is on before the shell is made and stays
// on until the shell has been torn down. Swapping the two would build the options without the
// debug page.
class DevelopmentOptionsTest : public DevelopmentBuild, public shell_test::ShellTest {};

TEST_F(DevelopmentOptionsTest, TheDebugToolsAreAPageOfTheOptions) {
    Settle();
    Tap("Options");
    Settle();
    Tap("OptionsDebug");
    Settle();
    for (const char* name :
         {"DebugClearPrefs", "DebugClearOwned", "DebugClearBundles", "DebugAcquireAll", "DebugOverrideDate"})
        EXPECT_TRUE(Shown(name)) << name;
    // This option must not appear even in a development build.
    EXPECT_FALSE(Shown("DebugAcquireCardOnClick"));
    PlayerPrefs::SetInt("firstLaunch", 1);
    const auto centre = engine::ScriptedInput::CentreOf("DebugClearPrefs");
    ASSERT_TRUE(centre) << centre.error();
    // A plain tap would be too short for a hold-to-trigger button, so the touch goes down, stays
    // for 2.3 seconds to cover hold and flash, and is then lifted.
    engine::Input::QueueTouchDown(engine::ScriptedInput::kPrimaryTouch, *centre);
    runtime.StepSeconds(2.3);
    engine::Input::QueueTouchUp(engine::ScriptedInput::kPrimaryTouch);
    runtime.StepFrames(2);
    EXPECT_FALSE(PlayerPrefs::HasKey("firstLaunch"));
    // The tap puts the focus in the field, the typing fills it, and Return hands the date over to
    // be stored.
    Tap("DebugOverrideDate");
    RunInput(engine::ScriptedInput::Type("2031-02-03"));
    RunInput(engine::ScriptedInput::Key(engine::KeyCode::Return));
    EXPECT_EQ(PlayerPrefs::GetString("OverrideDate"), "2031-02-03");
}

class ShippedOptionsTest : public shell_test::ShellTest {};

TEST_F(ShippedOptionsTest, AShippedBuildHasNoDebugPage) {
    // Stops here if another test left the development flag on, since the checks below would then
    // mean nothing.
    ASSERT_FALSE(engine::BuildFlags::IsDevelopmentBuild());
    Settle();
    Tap("Options");
    Settle();
    // Shows that the options did open, so the missing debug entry is not just a closed overlay.
    EXPECT_TRUE(Shown("OptionsSupport"));
    EXPECT_FALSE(Shown("OptionsDebug"));
    // Looks through the pages themselves, so a debug page that was built but hidden would fail as
    // well.
    for (const auto& page : options->optSubmenu) EXPECT_NE(page->name(), "OptionsDebugPage");
}

}  // namespace
