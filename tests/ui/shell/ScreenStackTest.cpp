// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "catalogue/manager/CardDatabase.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/ViewTestSupport.h"
#include "tests/ui/shell/ShellTestSupport.h"
#include "ui/shell/RepopulatableSetGrid.h"
#include "ui/shell/SlideBack.h"

namespace {

using engine::Vector2;
using widgets_test::ExpectColor;

// Drives the stack of screens through the frame that the base fixture builds, with taps, swipes
// and direct calls to the menu manager, and reads back the current screen, the stack's size, the
// title, the tabs and the way back. Nothing runs until the clock steps, so a test settles once to
// start the frame and again after a change to let its fades end. Checks made without settling are
// about what a call does at once. The derived swipe fixture starts one screen away from home, and
// the layout fixture repeats its test for several window sizes.
class ScreenStackTest : public shell_test::ShellTest {
  protected:
    MenuManager& menus() { return *frame.menus; }
    MenuInfo& search() { return *frame.searchScreen; }
    MenuInfo& browse() { return *frame.browseScreen; }
    MenuInfo& scan() { return *frame.scanScreen; }
    static bool Active(MenuInfo& screen) { return screen.gameObject().activeSelf(); }
    // Both signs must agree: the animator's flag and an active indicator. Under() passes over
    // inactive objects, so an indicator that is switched off counts as not selected.
    static bool TabSelected(const std::string& tab) {
        return Find(tab).GetComponent<engine::Animator>()->GetBool("Active") &&
               Under(tab, "Indicator") != nullptr;
    }
    // A screen of the stack that is not a tab: as the set view or the search results are.
    MenuInfo& Detail() {
        // Made on first use and kept, so every call in one test gives the same screen and tests
        // that don't ask for it run without it.
        if (!detail) detail = &ui::shell::AddScreen(menus(), "DetailScreen", "ui_title_search", false);
        return *detail;
    }
    MenuInfo* detail = nullptr;
};

TEST_F(ScreenStackTest, StartsOnTheHomeScreenWithItsTabAndNoWayBack) {
    Settle();
    EXPECT_EQ(menus().GetCurrentMenu(), &browse());
    EXPECT_TRUE(Active(browse()));
    EXPECT_FLOAT_EQ(Alpha(browse()), 1);
    EXPECT_FALSE(Active(search()));
    EXPECT_FALSE(Active(scan()));
    EXPECT_EQ(Title(), "Browse");
    EXPECT_FALSE(Shown("Back"));
    EXPECT_FALSE(Shown("SlideBack"));
    EXPECT_TRUE(Shown(ui::shell::kBrowseScreenContent));
    EXPECT_FALSE(Shown(ui::shell::kSearchScreenContent));
    EXPECT_EQ(frame.tabs->GetCurrentTab(), NavBarManager::kBrowseTab);
    // No tab was tapped: starting on the home screen already reports its tab as an interaction.
    EXPECT_EQ(analytics->interactionType(), "ChangeTabBrowse");
    EXPECT_EQ(TextOf(Under("TabBrowse", "Label")), "Browse");
}

TEST_F(ScreenStackTest, TabsGoForwardAndTheBackButtonReturnsWithTheTabBar) {
    Settle();
    Tap("TabSearch");
    Settle();
    EXPECT_EQ(menus().GetCurrentMenu(), &search());
    EXPECT_TRUE(Active(search()));
    EXPECT_FALSE(Active(browse()));
    EXPECT_EQ(Title(), "Search");
    // The stack holds the screens to go back to, not the one shown, so one step away from home
    // makes it 1.
    EXPECT_EQ(menus().menuStack.size(), 1u);
    EXPECT_TRUE(Shown("Back"));
    EXPECT_TRUE(Shown("SlideBack"));
    EXPECT_EQ(analytics->interactionType(), "ChangeTabSearch");

    Tap("TabScan");
    Settle();
    // Tabs stack up instead of replacing each other: Browse and Search both wait below Scan now.
    EXPECT_EQ(menus().menuStack.size(), 2u);
    EXPECT_EQ(frame.tabs->GetCurrentTab(), NavBarManager::kScanTab);

    Tap("Back");
    Settle();
    EXPECT_EQ(menus().GetCurrentMenu(), &search());
    EXPECT_EQ(frame.tabs->GetCurrentTab(), NavBarManager::kSearchTab);
    // The back button moves the tab bar along with the screen, so the tab just left becomes the
    // previous one, as after a tap.
    EXPECT_EQ(frame.tabs->previousTab, NavBarManager::kScanTab);

    // Home is base-level: pressing its tab empties the stack and hides the way back.
    Tap("TabBrowse");
    Settle();
    EXPECT_EQ(menus().GetCurrentMenu(), &browse());
    EXPECT_TRUE(menus().menuStack.empty());
    EXPECT_FALSE(Shown("Back"));
    EXPECT_FALSE(Shown("SlideBack"));
}

TEST_F(ScreenStackTest, AChangeFadesTheOldScreenOutThenTheNewOneIn) {
    Settle();
    menus().GoToSubmenu(search());
    // The leaving screen fades over fadeOutDuration and is switched off at its end; the entering one is on
    // at once but waits that long before fading in over fadeInDuration.
    EXPECT_TRUE(Active(search()));
    // Half way through the fade-out the old screen should be roughly half transparent. The wide
    // range from 0.2 to 0.8 allows for frame rounding, while the new screen must still be at
    // exactly 0.
    runtime.StepSeconds(menus().fadeOutDuration / 2);
    EXPECT_GT(Alpha(browse()), 0.2f);
    EXPECT_LT(Alpha(browse()), 0.8f);
    EXPECT_FLOAT_EQ(Alpha(search()), 0);
    // The second half and 0.05 s more ends just after the fade-out, when the old screen is off and
    // the new one has barely begun to appear.
    runtime.StepSeconds(menus().fadeOutDuration / 2 + 0.05);
    EXPECT_FALSE(Active(browse()));
    EXPECT_LT(Alpha(search()), 0.5f);
    Settle();
    EXPECT_FLOAT_EQ(Alpha(search()), 1);
    EXPECT_EQ(search().transform().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(ScreenStackTest, GoingBackWhileTheFirstChangeStillFadesEndsOnTheScreenGoneBackTo) {
    Settle();
    menus().GoToSubmenu(search());
    // A third of the way in, Browse is still fading out. If that fade were left to finish after
    // the return, it would switch Browse off, hence the checks below for active, opaque and full
    // size.
    runtime.StepSeconds(menus().fadeOutDuration / 3);
    menus().MenuBack();
    Settle();
    EXPECT_EQ(menus().GetCurrentMenu(), &browse());
    EXPECT_TRUE(Active(browse()));
    EXPECT_FLOAT_EQ(Alpha(browse()), 1);
    EXPECT_EQ(browse().transform().localScale(), engine::Vector3(1, 1, 1));
    EXPECT_FALSE(Active(search()));
}

TEST_F(ScreenStackTest, ForwardToTheShownScreenChangesNothing) {
    Settle();
    menus().GoToSubmenu(search());
    Settle();
    // A marker: setting up a change writes this field, so finding 0.5 again after the call shows
    // that no change was begun.
    menus().temp_scaleOutValue = 0.5f;
    menus().GoToSubmenu(search());
    EXPECT_EQ(menus().menuStack.size(), 1u);
    EXPECT_FLOAT_EQ(menus().temp_scaleOutValue, 0.5f);
    // The tab already selected: its analytics and look stay, the navigation finds nothing to do.
    analytics->UpdateInteractionType("Elsewhere");
    Tap("TabSearch");
    Settle();
    EXPECT_EQ(analytics->interactionType(), "Elsewhere");
    EXPECT_EQ(menus().menuStack.size(), 1u);
    EXPECT_TRUE(TabSelected("TabSearch"));
    EXPECT_FALSE(TabSelected("TabBrowse"));
}

TEST_F(ScreenStackTest, ForwardUsesItsScalesCrossedAndBackItsOwnStraight) {
    Settle();
    // Four different numbers, so each result shows its source: forward takes out 0.5 and in 1.5,
    // the two swapped, while back takes out 2 and in 0.25 as they are.
    menus().forward_scaleOutValue = 1.5f;
    menus().forward_scaleInValue = 0.5f;
    menus().back_scaleOutValue = 2;
    menus().back_scaleInValue = 0.25f;
    menus().GoToSubmenu(search());
    EXPECT_FLOAT_EQ(menus().temp_scaleOutValue, 0.5f);
    EXPECT_FLOAT_EQ(menus().temp_scaleInValue, 1.5f);
    // Just past the fade-out, so the leaving screen has reached its final scale while the entering
    // one has hardly moved from its first.
    runtime.StepSeconds(menus().fadeOutDuration + 0.01);
    // The leaving screen ended at the first, the entering one starts from the second.
    EXPECT_FLOAT_EQ(browse().transform().localScale().x, 0.5f);
    // One more frame applies the entering screen's scale. On its way from 1.5 to 1 it must still
    // be above 1.3.
    runtime.Step();
    EXPECT_GT(search().transform().localScale().x, 1.3f);
    Settle();
    menus().MenuBack();
    EXPECT_FLOAT_EQ(menus().temp_scaleOutValue, 2);
    EXPECT_FLOAT_EQ(menus().temp_scaleInValue, 0.25f);
}

TEST_F(ScreenStackTest, OnlyABaseLevelScreenClearsThePictureAndTheStack) {
    Settle();
    // An empty sprite is enough, because the checks compare only which object is shown.
    auto picture = std::make_shared<engine::packages::Sprite>();
    Detail().bgImage = picture;
    Detail().darkenBG = true;
    // No settling between these changes: the picture, its colour and the stack are updated within
    // the call, and only the fades need time.
    menus().GoToSubmenu(search());
    menus().GoToSubmenu(Detail());
    EXPECT_EQ(menus().bgImage->sprite(), picture);
    ExpectColor(menus().bgImage->color(), engine::Color::white());
    EXPECT_TRUE(menus().bgImageDarken->enabled());
    EXPECT_FALSE(menus().default_BG->activeSelf());
    // Search has no picture: the last one stays, in the default colour.
    menus().MenuBack();
    EXPECT_EQ(menus().bgImage->sprite(), picture);
    ExpectColor(menus().bgImage->color(), menus().bgDefaultColor);
    EXPECT_FALSE(menus().bgImageDarken->enabled());
    EXPECT_TRUE(menus().default_BG->activeSelf());
    // Reached by a forward call, yet the stack ends up empty: being base-level decides this, not
    // the direction of the move.
    menus().GoToSubmenu(browse());
    EXPECT_EQ(menus().bgImage->sprite(), nullptr);
    EXPECT_TRUE(menus().menuStack.empty());
}

TEST_F(ScreenStackTest, BackClosesTheOpenOverlayFirstAndWithNothingToGoBackToDoesNothing) {
    Settle();
    Tap("Options");
    Settle();
    ASSERT_TRUE(Shown("OptionsPanel"));
    // Nothing stacked: back leaves the overlay and the screen as they are.
    menus().MenuBack();
    Settle();
    EXPECT_TRUE(Shown("OptionsPanel"));
    EXPECT_EQ(menus().GetCurrentMenu(), &browse());
    // Closed by hand, so that the second half opens the overlay afresh with a screen stacked
    // behind it.
    host->CloseOverlay();
    menus().GoToSubmenu(Detail());
    host->OpenOverlay(ui::shell::kOptionsOverlayIndex);
    Settle();
    // With something to go back to, a single back does both: it closes the overlay and returns to
    // Browse.
    menus().MenuBack();
    Settle();
    EXPECT_FALSE(Shown("OptionsPanel"));
    EXPECT_EQ(menus().GetCurrentMenu(), &browse());
}

TEST_F(ScreenStackTest, OnlyTheExactTrueSwitchesAFeatureOffAndOffersARestart) {
    Settle();
    // The value is compared exactly, capitals included, so "true", "TRUE" and "1" leave the
    // feature on. The last row pairs one feature's key with the other's tab, to show that each key
    // affects just its own.
    const struct {
        const char* key;
        const char* value;
        const char* tab;
        bool disabled;
    } cases[] = {
        {"searchdisable", "True", "TabSearch", true}, {"searchdisable", "true", "TabSearch", false},
        {"searchdisable", "1", "TabSearch", false},   {"scannerdisable", "True", "TabScan", true},
        {"scannerdisable", "TRUE", "TabScan", false}, {"searchdisable", "True", "TabScan", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value + " " + c.tab);
        // A case that isn't disabled leaves Search or Scan open, so each one first returns home,
        // where a refused tab can be told by Browse staying current.
        menus().GoToSubmenu(browse());
        Settle();
        // Assigning replaces all entries, so the key of the case before can't affect this one.
        config->configEntries = {{c.key, c.value}};
        Tap(c.tab);
        Settle();
        EXPECT_EQ(menus().GetCurrentMenu() == &browse(), c.disabled);
        ASSERT_EQ(Shown("ConfirmDialog"), c.disabled);
        if (!c.disabled) continue;
        EXPECT_EQ(TextOf(Under("ConfirmDialog", "DialogText")), "Off");
        ASSERT_EQ(Under("ConfirmDialog", "Buttons")->childCount(), 2);
        // The order of the buttons matters here: the refusal comes first.
        EXPECT_EQ(Under("ConfirmDialog", "Buttons")->GetChild(0)->name(), "Ui_no");
        Tap("Ui_no");
        Settle();
        EXPECT_FALSE(Shown("ConfirmDialog"));
        // Refusing just closes the dialog; the restart scene, whose builder does the counting, is
        // never loaded.
        EXPECT_EQ(restarts, 0);
    }
}

TEST_F(ScreenStackTest, YesInTheFeatureDialogRestartsTheApp) {
    Settle();
    config->configEntries = {{"scannerdisable", "True"}};
    Tap("TabScan");
    Settle();
    Tap("Ui_yes");
    // A few frames let the scene load asked for by the button take place. Exactly 1 also rules out
    // a second restart from the same press.
    runtime.StepFrames(3);
    EXPECT_EQ(restarts, 1);
}

TEST_F(ScreenStackTest, TheFirstScanTabVisitIsRemembered) {
    Settle();
    // Starting on the home tab must not write the key; only the visit to the scan tab does.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("FirstChangeTabScan"));
    Tap("TabScan");
    Settle();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstChangeTabScan"), 1);
    EXPECT_EQ(menus().GetCurrentMenu(), &scan());
    EXPECT_EQ(analytics->interactionType(), "ChangeTabScan");
}

// A grid of set buttons as the browse screens make it, remembering what the stack asked of it.
class FakeSetGrid : public engine::Component, public RepopulatableSetGrid {
  public:
    // A count instead of a flag, so that a grid remade twice by one request is noticed.
    void Repopulate() override { ++repopulated; }
    void SetSeriesId(const std::string& id) override { seriesId = id; }
    int repopulated = 0;
    std::string seriesId;
};

TEST_F(ScreenStackTest, RepopulatingRemakesEveryGridForItsOwnSeriesMadeAfterTheStackStarted) {
    // The catalogue is filled before the clock first moves, so its series are there when the stack
    // starts.
    engine::GameObject* content = ui::shell::ScreenContent(browse());
    auto& database = engine::GameObject::Create("Catalogue")->AddComponent<catalogue::CardDatabase>();
    for (const char* id : {"base", "jungle"}) {
        auto series = std::make_shared<catalogue::SeriesInfo>();
        series->seriesID = id;
        database.seriesIdsInOrder.push_back(id);
        database.seriesInfosByName[id] = series;
    }
    Settle();
    // The browse list makes its grids when it starts, after the stack has: in any order, hidden or not.
    auto* hidden = engine::GameObject::Create("Hidden", content);
    hidden->SetActive(false);
    // This grid is made first, under an inactive parent, but for the later series. Pairing grids
    // with series by position would swap the two ids, and a search of active objects alone would
    // miss this one.
    auto& second = hidden->AddComponent<FakeSetGrid>();
    second.seriesId = "jungle";
    auto& first = ui::kit::Stretched("Grid", content).gameObject().AddComponent<FakeSetGrid>();
    first.seriesId = "base";
    // Called without another step: the grids didn't exist when the stack started, so the call
    // itself has to find them.
    menus().RepopulateSetButtons();
    ASSERT_EQ(menus().setGrids.size(), 2u);
    EXPECT_EQ(second.repopulated, 1);
    EXPECT_EQ(second.seriesId, "jungle");
    EXPECT_EQ(first.repopulated, 1);
    EXPECT_EQ(first.seriesId, "base");
}

TEST_F(ScreenStackTest, BarsCoverTheStripsOutsideTheBandInTheOverlayHostsUnits) {
    // On a 1080 x 2400 screen a 1:2 band leaves 120 pixels above and below, 96 units.
    SetScreen(1080, 2400);
    Settle();
    auto* top = Find("LetterboxTop").GetComponent<PanelLetterbox>();
    EXPECT_EQ(top->canvasScaler(), host->GetComponent<engine::CanvasScaler>());
    // 120 pixels for 96 units is 1.25 pixels a unit, so the 2400 pixels are 1920 units high. The
    // top bar's lower edge is then at 1920 - 96 = 1824, and the bottom bar mirrors it.
    EXPECT_FLOAT_EQ(top->rectTransform->offsetMin().y, 1824);
    EXPECT_FLOAT_EQ(Find("LetterboxBottom").GetComponent<engine::RectTransform>()->offsetMax().y, -1824);
    EXPECT_TRUE(Shown("LetterboxLeft"));
    EXPECT_TRUE(Shown("LetterboxRight"));
    // They cover; presses under them still land.
    Tap("Options");
    Settle();
    EXPECT_TRUE(Shown("OptionsPanel"));
}

TEST_F(ScreenStackTest, OnTheAppsScreenTheBarsHaveNoHeight) {
    Settle();
    const auto& top = *Find("LetterboxTop").GetComponent<engine::RectTransform>();
    // At 1080 pixels wide a 1:2 band would need 2160 in height, more than the 1920 there are, so
    // nothing is left above it. The height may come out negative, hence at most 0.
    EXPECT_LE(top.rect().height, 0);
}

// Leaves home before each test, because the swipe area is only active while there is a screen to
// go back to, and area() needs to find it active.
class SlideBackTest : public ScreenStackTest {
  protected:
    SlideBackTest() {
        Settle();
        menus().GoToSubmenu(search());
        Settle();
    }
    SlideBack& area() { return *Find("SlideBack").GetComponent<SlideBack>(); }
    // Points on the swipe area's strip, in screen pixels from the bottom left.
    static Vector2 At(float x) { return {x, 1000}; }
};

TEST_F(SlideBackTest, TheAreaMeasuresItsDistanceInScreenPixels) {
    // A quarter of the width: 270 pixels on this 1080 pixel screen.
    EXPECT_FLOAT_EQ(area().dragDeltaThreshold, 0.25f * 1080);
    EXPECT_FLOAT_EQ(area().velThreshold, 500);
}

TEST_F(SlideBackTest, AFarOrFastSwipeInEitherDirectionGoesBackAndASlowShortOneDoesNot) {
    // Either limit is enough. 660 pixels in 2 s is only 330 a second but beyond 270 in distance;
    // 80 in 1 s misses both; 160 in 0.1 s is 1600 a second and passes 500; 80 to the left in 0.1 s
    // is 800, so direction doesn't count.
    const struct {
        const char* what;
        float from, to, seconds;
        bool back;
    } cases[] = {
        {"far and slow", 40, 700, 2, true},
        {"short and slow", 40, 120, 1, false},
        {"short and fast", 40, 200, 0.1f, true},
        {"short and fast the other way", 90, 10, 0.1f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed only after a swipe that went back; a refused one leaves Search open for the next
        // case.
        if (menus().GetCurrentMenu() != &search()) {
            menus().GoToSubmenu(search());
            Settle();
        }
        // A new capture for each case, so that lines logged by an earlier swipe can't satisfy the
        // checks.
        engine::LogCapture log;
        Drag(At(c.from), At(c.to), c.seconds);
        Settle();
        EXPECT_EQ(menus().GetCurrentMenu() == &browse(), c.back);
        EXPECT_TRUE(log.ContainsSubstring("Velocity Threshold is "));
        EXPECT_TRUE(log.ContainsSubstring("Distance Threshold is "));
    }
}

TEST_F(SlideBackTest, ASwipeIsTimedFromItsOwnPressNotFromWhereTheLastOneEnded) {
    // The area's handlers in the order the event system calls them, one frame apart.
    engine::PointerEventData pointer{nullptr};
    // Presses at one point and does all the dragging at the other, with a single frame before the
    // release, so the area gets just one chance to measure speed.
    auto swipe = [&](float from, float to) {
        pointer.position = At(from);
        area().OnInitializePotentialDrag(pointer);
        pointer.position = At(to);
        area().OnBeginDrag(pointer);
        area().OnDrag(pointer);
        runtime.Step();
        area().OnEndDrag(pointer);
        Settle();
    };
    // A long swipe goes back and ends far to the right...
    swipe(40, 700);
    ASSERT_EQ(menus().GetCurrentMenu(), &browse());
    menus().GoToSubmenu(search());
    Settle();
    // ...and a nudge at the left edge, over after one speed sample, is no flick from where that ended.
    engine::LogCapture log;
    // One pixel in one frame is about 60 pixels a second, well below 500. Measured from 700, where
    // the last swipe ended, it would be 659 pixels in a frame and pass as a flick.
    swipe(40, 41);
    EXPECT_EQ(menus().GetCurrentMenu(), &search());
    EXPECT_TRUE(log.ContainsSubstring("Velocity Threshold is False"));
}

// The frame and the options at a phone's full size and at the window's default size.
class ShellLayoutTest : public shell_test::ShellTest,
                        public ::testing::WithParamInterface<view_test::WindowSize> {
  protected:
    // Adds the window size of the running case. The namespace has to be written out, as the plain
    // name would find this member instead.
    void ExpectButtonsLaidOut(const std::string& under) {
        view_test::ExpectButtonsLaidOut(Find(under), GetParam());
    }
};

TEST_P(ShellLayoutTest, EveryButtonIsOnScreenLargeEnoughAndClearOfTheOthers) {
    // Set before the first step, so the frame starts at this size and not at the one the base
    // constructor chose.
    SetScreen(GetParam().width, GetParam().height);
    Settle();
    // Away from home the back button is shown as well, so it takes part in the check for overlaps.
    Tap("TabSearch");
    Settle();
    ASSERT_TRUE(Shown("Back"));
    ExpectButtonsLaidOut("ShellCanvas");
    Tap("Options");
    Settle();
    ExpectButtonsLaidOut("OptionsMainPage");
    for (const char* page : {"OptionsAudio", "OptionsLanguage", "OptionsSettings", "OptionsLegal"}) {
        SCOPED_TRACE(page);
        Tap(page);
        Settle();
        // Pages are named after the button that opens them: "OptionsAudio" opens
        // "OptionsAudioPage".
        ExpectButtonsLaidOut(std::string(page) + "Page");
        // Closing a page leads back to the main page, where the button for the next round is.
        Tap("OptionsClose");
        Settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShellLayoutTest, view_test::PhoneAndWindowSizes(), view_test::SizeName);

}  // namespace
