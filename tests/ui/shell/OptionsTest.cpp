// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/startup/LoadingCoordinator.h"
#include "engine/files/FileIO.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/telemetry/TelemetryTestSupport.h"
#include "tests/ui/shell/ShellTestSupport.h"
#include "ui/shell/ConsentPopup.h"
#include "ui/shell/OpenURL.h"
#include "ui/shell/OptionsAnimations.h"
#include "ui/shell/PlayerPrefToggle.h"
#include "ui/shell/PlayerPrefsManager.h"
#include "ui/widgets/CustomToggleDisplay.h"

namespace {

using engine::PlayerPrefs;

// Runs the options overlay as a user would, by tapping named buttons and letting the animations
// settle, then checks pages, links, switches and saved preferences. Most tests open the overlay
// first and go on to a sub-page, whose switches wake only when it is shown. Preference checks look
// both at the values in memory and at the file on disk, since the two can differ until a save. A
// derived fixture adds a local server that receives the events sent by the switches.
class OptionsTest : public shell_test::ShellTest {
  protected:
    // Settles before the tap so that the button is ready, and again so that the opening animation
    // is over when the test goes on.
    void OpenOptions() {
        Settle();
        Tap("Options");
        Settle();
    }
    engine::Animator& animator() { return *options->m_animator; }
    bool FullScreen() { return animator().GetBool("OpenFullScreen"); }
    std::string PageTitle() { return TextOf(&options->mainTitleText->gameObject()); }
    // The main page is held apart from the list of sub-pages, so its name is handled here and
    // never reaches the lookup.
    float PageAlpha(const std::string& page) {
        engine::GameObject& object = page == "OptionsMainPage" ? *options->optMainMenu : Page(page.c_str());
        return object.GetComponent<engine::CanvasGroup>()->alpha();
    }
    engine::GameObject& Page(const std::string& name) {
        for (const auto& page : options->optSubmenu)
            if (page->name() == name) return *page;
        // Marks the test as failed but still has to return a reference, so the main page stands in
        // and the test runs on.
        ADD_FAILURE() << "no page " << name;
        return *options->optMainMenu;
    }
    // Reads the file, not the values in memory, so a test can tell a saved preference from one
    // merely set. A file that cannot be read counts as empty.
    static std::string SavedPrefs() { return engine::FileIO::ReadAll(PlayerPrefs::FilePath()).value_or(""); }
};

TEST_F(OptionsTest, TheOptionsButtonOpensTheMainPageAndCloseLeavesIt) {
    OpenOptions();
    EXPECT_EQ(host->currentOverlay.get(), &animator());
    EXPECT_TRUE(Shown("OptionsMainPage"));
    EXPECT_TRUE(Shown("OptionsAudio"));
    EXPECT_EQ(PageTitle(), "Options");
    EXPECT_FALSE(FullScreen());
    // The sub-pages wait unseen and let every press through.
    EXPECT_FALSE(Shown("OptionsAudioPage"));
    Tap("OptionsClose");
    Settle();
    EXPECT_FALSE(Shown("OptionsPanel"));
    EXPECT_EQ(host->currentOverlay.get(), nullptr);
}

TEST_F(OptionsTest, ASubPageFadesInFullScreenWithTheCloseButtonBlockedUntilItHas) {
    OpenOptions();
    // Brings up the extra image first, so that the end of the test can show that closing the
    // sub-page hides it.
    Tap("OptionsVersion");
    ASSERT_TRUE(Shown("OptionsExtraImage"));
    Tap("OptionsAudio");
    EXPECT_TRUE(FullScreen());
    EXPECT_EQ(PageTitle(), "Audio");
    EXPECT_FALSE(options->floatingBtn->interactable());
    // Halfway through the fade the alpha must lie strictly between 0 and 1, which rules out a page
    // that appears at once.
    runtime.StepSeconds(options->fadeInDuration / 2);
    const float midway = PageAlpha("OptionsAudioPage");
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    // Pressed while the page fades in, close does nothing.
    Tap("OptionsClose");
    EXPECT_EQ(options->currentMenu.get(), &Page("OptionsAudioPage"));
    Settle();
    EXPECT_TRUE(options->floatingBtn->interactable());
    EXPECT_FLOAT_EQ(PageAlpha("OptionsAudioPage"), 1);
    EXPECT_FLOAT_EQ(PageAlpha("OptionsMainPage"), 0);
    EXPECT_EQ(Find("OptionsPanel").GetComponent<engine::RectTransform>()->offsetMin(), engine::Vector2(0, 0));

    // Closing a sub-page returns to the main page, the extra image hidden.
    Tap("OptionsClose");
    Settle();
    EXPECT_EQ(options->currentMenu.get(), options->optMainMenu.get());
    EXPECT_FALSE(FullScreen());
    EXPECT_EQ(PageTitle(), "Options");
    EXPECT_FALSE(Shown("OptionsExtraImage"));
    EXPECT_TRUE(Shown("OptionsPanel"));
}

// Goes from one sub-page straight to another and opens the main page twice in a row. Code that
// merely flipped the look on each change would fail on the second step, where it must stay full
// screen.
TEST_F(OptionsTest, TheFullScreenLookFollowsThePageShownNotHowItWasReached) {
    OpenOptions();
    const struct {
        const char* page;
        bool full;
    } steps[] = {{"OptionsAudioPage", true},
                 {"OptionsSettingsPage", true},
                 {nullptr, false},
                 {nullptr, false},
                 {"OptionsLegalPage", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.page ? step.page : "main page");
        options->OpenOptionSubmenu(step.page ? Page(step.page) : *options->optMainMenu);
        Settle();
        EXPECT_EQ(FullScreen(), step.full);
    }
}

TEST_F(OptionsTest, TheOverlayHiddenInTheMiddleOfAPageChangeComesBackWhole) {
    OpenOptions();
    Tap("OptionsSettings");
    // Confirms that the page change is still running; otherwise hiding the overlay would interrupt
    // nothing.
    ASSERT_FALSE(options->floatingBtn->interactable());
    options->gameObject().SetActive(false);
    Settle();
    options->gameObject().SetActive(true);
    Settle();
    EXPECT_TRUE(options->floatingBtn->interactable());
    EXPECT_FLOAT_EQ(PageAlpha("OptionsSettingsPage"), 1);
    EXPECT_TRUE(Page("OptionsSettingsPage").GetComponent<engine::CanvasGroup>()->blocksRaycasts());
    // The page that was left must let presses through, or it could take those meant for the page
    // now shown.
    EXPECT_FALSE(options->optMainMenu->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
}

// The addresses are worked out on each call, so replacing the configuration entries changes the
// answer of the same object.
TEST_F(OptionsTest, LinksTakeTheConfiguredAddressElseTheBuiltInOne) {
    Settle();
    EXPECT_EQ(options->PrivacyURL(), options->defaultPrivacy);
    EXPECT_EQ(options->TOUURL(), options->defaultTOU);
    config->configEntries = {{"privacy", "https://example.org/p"}, {"tou", "https://example.org/t"}};
    EXPECT_EQ(options->PrivacyURL(), "https://example.org/p");
    EXPECT_EQ(options->TOUURL(), "https://example.org/t");
    // A configured support address wins over the language, and an empty one counts as not
    // configured. Otherwise the language is matched without regard to case, so FR gives the fr
    // page, while en and ja take the default.
    const struct {
        const char* language;
        const char* support;
        std::string expected;
    } cases[] = {
        {"fr", "", std::string(OptionsManager::kHelpCentre) + "/hc/fr/categories/360001373091"},
        {"FR", "", std::string(OptionsManager::kHelpCentre) + "/hc/fr/categories/360001373091"},
        {"de", "", std::string(OptionsManager::kHelpCentre) + "/hc/de/categories/360001373091"},
        {"en", "", options->defaultSUPPORT},
        {"ja", "", options->defaultSUPPORT},
        {"it", "https://example.org/help", "https://example.org/help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        settings->currentLanguage = c.language;
        config->configEntries = {{"support", c.support}};
        EXPECT_EQ(options->SupportURL(), c.expected);
    }
    EXPECT_EQ(options->defaultSUPPORT,
              std::string(OptionsManager::kHelpCentre) + "/hc/en-us/categories/360001373091");
}

// Covers a plain http address, a file address and an https address with a space in its host; all
// three must be refused.
TEST(OpenURLTest, OnlySecureAddressesAreOpened) {
    engine::LogCapture log;
    OpenURL link;
    EXPECT_FALSE(link.ButtonOpenURL("http://example.org/"));
    EXPECT_FALSE(link.ButtonOpenURL("file:///etc/passwd"));
    EXPECT_FALSE(link.ButtonOpenURL("https://exa mple.org/"));
}

// Stands in for the start-up coordinator and is registered for exactly as long as it lives. Only
// the popup getter gives something useful; the other overrides do nothing or return empty values.
// The popup is borrowed, not owned.
class FakeCoordinator : public core::LoadingCoordinator {
  public:
    explicit FakeCoordinator(engine::GameObject* popup) : popup_(popup) { Register(this); }
    ~FakeCoordinator() override { Unregister(this); }
    void SetLoadText(const std::string&) override {}
    void AddLoadPercentage(float) override {}
    float loadIncrement() const override { return 0; }
    std::string scanGuid() const override { return {}; }
    void SetScanGuid(std::string) override {}
    engine::MonoBehaviour* routineHost() override { return nullptr; }
    engine::GameObject* consentPopup() override { return popup_; }

  private:
    engine::GameObject* popup_;
};

TEST_F(OptionsTest, TheConsentButtonReopensTheStartUpPopupInOptionsMode) {
    auto* popupObject = engine::GameObject::Create("ConsentCanvas");
    auto& popup = popupObject->AddComponent<ConsentPopup>();
    // All three parts start hidden, so the options page being active later can only come from the
    // button.
    for (auto* page : {&popup.BG, &popup.IntroPage, &popup.OptionsPage}) {
        auto* o = engine::GameObject::Create("Page", popupObject);
        o->SetActive(false);
        *page = o;
    }
    // Has to exist before the consent button is tapped and stay alive through the tap, because the
    // popup is found through it.
    FakeCoordinator coordinator(popupObject);
    OpenOptions();
    Tap("OptionsLegal");
    Settle();
    Tap("OptionsConsent");
    EXPECT_TRUE(popup.fromOptionsMenu);
    EXPECT_TRUE(popup.OptionsPage->activeSelf());
    EXPECT_FALSE(popup.IntroPage->activeSelf());
}

// The two switches cover both cases. One has no stored value and must write its default of 1,
// while the other has a 1 stored beforehand, which must be kept and shown.
TEST_F(OptionsTest, ASwitchStoresItsDefaultWhenFirstWokenAndShowsTheStoredState) {
    PlayerPrefs::SetInt("scannedCardFilter", 1);
    OpenOptions();
    // The switches wake with their page.
    EXPECT_FALSE(PlayerPrefs::HasKey("youngsterMode"));
    Tap("OptionsSettings");
    Settle();
    EXPECT_EQ(PlayerPrefs::GetInt("youngsterMode", -1), 1);
    // The default must also have reached the file, not just memory.
    EXPECT_NE(SavedPrefs().find("\"youngsterMode\": 1"), std::string::npos);
    EXPECT_TRUE(Find("youngsterMode").GetComponent<engine::Toggle>()->isOn());
    EXPECT_TRUE(Find("youngsterMode").GetComponent<CustomToggleDisplay>());
    EXPECT_TRUE(Under("youngsterMode", "KnobOn"));
    EXPECT_TRUE(Find("scannedCardFilter").GetComponent<engine::Toggle>()->isOn());
}

// The server outlives the runtime, whose client would otherwise hold connections it waits out.
struct AnalyticsServer {
    testing_telemetry::RecordingServer server;
};

// The order of the bases matters: the server comes first, so it is built before the options
// fixture and destroyed after it.
class SwitchEventsTest : public AnalyticsServer, public OptionsTest {
  protected:
    void OpenSettings() {
        OpenOptions();
        // Points the analytics at the test server before the settings page opens, so events from
        // its switches go there.
        analytics->InitializeAPIs("key", server.Url("/api/v1/events"));
        Tap("OptionsSettings");
        Settle();
    }
    // The "State" tag of each toggle event of the switch that arrived.
    std::vector<std::string> ToggleStates(const std::string& key) {
        std::vector<std::string> out;
        for (const auto& r : server.received()) {
            // With exceptions turned off, a body that is not valid JSON gives a value that is no
            // object, and the next line skips it.
            const auto body = nlohmann::json::parse(r.body, nullptr, false);
            if (!body.is_object() || body.value("title", "") != "toggle_" + key) continue;
            // The prefix has six characters, so a tag of State:1 adds 1 to the result.
            for (const auto& tag : body["tags"])
                if (tag.get<std::string>().rfind("State:", 0) == 0)
                    out.push_back(tag.get<std::string>().substr(6));
        }
        return out;
    }
};

// The switch starts at its default of 1, so two presses store 0 and then 1. Exactly those two
// events are expected, which also means that opening the page must send none.
TEST_F(SwitchEventsTest, EachPressStoresTheSwitchStateAndSendsIt) {
    OpenSettings();
    Tap("youngsterMode");
    EXPECT_EQ(PlayerPrefs::GetInt("youngsterMode", -1), 0);
    EXPECT_NE(SavedPrefs().find("\"youngsterMode\": 0"), std::string::npos);
    Tap("youngsterMode");
    EXPECT_EQ(PlayerPrefs::GetInt("youngsterMode", -1), 1);
    // Events arrive some time after the press, so the runtime is stepped until both are in; the
    // limit keeps a lost event from hanging the test.
    ASSERT_TRUE(runtime.StepUntil([&] { return ToggleStates("youngsterMode").size() >= 2; }, 600));
    EXPECT_EQ(ToggleStates("youngsterMode"), (std::vector<std::string>{"0", "1"}));
}

TEST_F(SwitchEventsTest, TheStoredValueFollowsTheSwitchEvenWhenTheyDisagreed) {
    OpenSettings();
    // Something else wrote the key while the switch showed on; turning the switch off stores off.
    PlayerPrefs::SetInt("youngsterMode", 0);
    // Inverting the stored 0 would give 1 here; the value has to come from the switch itself.
    Tap("youngsterMode");
    EXPECT_FALSE(Find("youngsterMode").GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(PlayerPrefs::GetInt("youngsterMode", -1), 0);
}

TEST_F(OptionsTest, TheSwitchRunsItsExtraWorkWithItsValue) {
    OpenOptions();
    Tap("OptionsSettings");
    Settle();
    std::vector<bool> heard;
    // Added once the page has settled, so the list holds only what the two taps cause. The switch
    // starts off, hence true and then false.
    Find("scannedCardFilter").GetComponent<PlayerPrefToggle>()->extraWork.AddListener([&](bool v) {
        heard.push_back(v);
    });
    Tap("scannedCardFilter");
    Tap("scannedCardFilter");
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(OptionsTest, TheAudioPageDrivesTheMusicAndEffectsPlayers) {
    OpenOptions();
    Tap("OptionsAudio");
    Settle();
    EXPECT_TRUE(Shown("MusicSlider"));
    EXPECT_TRUE(Shown("SFXSlider"));
    // Moves the slider on the page and reads the result from the player, which covers the whole
    // path between them.
    Find("SFXSlider").GetComponent<engine::Slider>()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(SFXManager::instance()->volume(), 0.25f);
    Tap("MuteToggle");
    EXPECT_TRUE(SFXManager::instance()->isMute());
}

TEST_F(OptionsTest, PreferencesHaveTheirDefaultsAndAreSavedWhenTheAppLeavesTheForeground) {
    Settle();
    PlayerPrefsManager& prefs = *PlayerPrefsManager::instance();
    EXPECT_EQ(prefs.youngsterMode(), 1);
    EXPECT_EQ(prefs.scannedCardFilter(), 0);
    EXPECT_EQ(prefs.scanTipPopup(), 0);
    prefs.SetScanTipPopup(1);
    // Setting a preference changes memory only, so the file must not have it yet.
    EXPECT_EQ(SavedPrefs().find("scanTipPopup"), std::string::npos);
    // A pause value of false means coming back to the foreground, which must not save; true means
    // leaving it, which must.
    prefs.OnApplicationPause(false);
    EXPECT_EQ(SavedPrefs().find("scanTipPopup"), std::string::npos);
    prefs.OnApplicationPause(true);
    EXPECT_NE(SavedPrefs().find("\"scanTipPopup\": 1"), std::string::npos);
    prefs.SetYoungsterMode(0);
    // Quitting saves as well, without any pause before it.
    prefs.OnApplicationQuit();
    EXPECT_NE(SavedPrefs().find("\"youngsterMode\": 0"), std::string::npos);
}

TEST_F(OptionsTest, ThePagesMoveByTheSafeAreaInsetAlongTheCurveFrameByFrame) {
    Settle();
    auto& moves = *options->GetComponent<OptionsAnimations>();
    engine::LogCapture log;
    moves.GetLetterBoxRectSize();
    // A marker that a second measurement would overwrite. It survives the next call and only one
    // dimensions line is logged, so the measuring is done once.
    moves.panelTop = 7;
    moves.GetLetterBoxRectSize();
    int dims = 0;
    for (const auto& text : log.Texts()) dims += text.rfind("Safe Screen Dims: ", 0) == 0;
    EXPECT_EQ(dims, 1);
    EXPECT_TRUE(log.ContainsSubstring("Safe Screen Dims: t=-120, b=2040, l=0, r=1080"));
    EXPECT_EQ(moves.panelTop, 7);
    // A straight curve makes each of the four frames move an equal share.
    moves.transCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    moves.menuGroup->SetAnchoredPosition({5, 0});
    moves.OffsetMenusYPos(4);
    // The call itself moves nothing; the first change comes with the next step.
    EXPECT_EQ(moves.menuGroup->anchoredPosition(), engine::Vector2(5, 0));
    runtime.Step();
    // One frame of four covers a quarter of the way to -7, which is -1.75.
    EXPECT_FLOAT_EQ(moves.menuGroup->anchoredPosition().y, -7 / 4.f);
    // That makes five steps for a move of four frames, so the group must stop at -7 and not go
    // past it. The horizontal 5 is kept throughout.
    runtime.StepFrames(4);
    EXPECT_EQ(moves.menuGroup->anchoredPosition(), engine::Vector2(5, -7));
    // With zero frames the group is back in place at once, without a step.
    moves.ResetMenusYPos(0);
    EXPECT_EQ(moves.menuGroup->anchoredPosition(), engine::Vector2(5, 0));
}

TEST_F(OptionsTest, TheLanguagePageListsEveryLanguageWithTheOneInUseMarked) {
    // Set before the overlay opens, so the page is built with German as the language in use.
    settings->currentLanguage = "de";
    OpenOptions();
    Tap("OptionsLanguage");
    Settle();
    for (const char* tag : {"en", "fr", "it", "de", "es", "ptbr", "ru", "ja"}) {
        const std::string entry = std::string("Language ") + tag;
        ASSERT_TRUE(Shown(entry)) << entry;
        // The marker must be present under de and absent under the seven others.
        EXPECT_EQ(Under(entry, "Current") != nullptr, std::string(tag) == "de") << entry;
    }
}

}  // namespace
