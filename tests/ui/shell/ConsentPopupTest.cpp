// SPDX-License-Identifier: MIT
#include "ui/shell/ConsentPopup.h"

#include <gtest/gtest.h>

#include "engine/files/FileIO.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"
#include "tests/support/TempFolder.h"

namespace {

// Drives the popup by direct method calls on six bare objects that stand for its pages, so these
// tests cover which page shows and what is stored, not the layout. Preferences live in a temporary
// folder, which is declared before the runtime and so outlives it.
class ConsentPopupTest : public ::testing::Test {
  protected:
    ConsentPopupTest() {
        // Preferences move to the temporary folder before the popup exists, so nothing it reads or
        // saves touches another folder.
        engine::PlayerPrefs::ResetForTests(temp.path());
        auto* root = engine::GameObject::Create("Consent");
        popup = &root->AddComponent<ConsentPopup>();
        // Each page is a child of the popup's object and starts switched off, so a page that shows
        // later was opened by the popup.
        auto page = [&](const char* name) {
            auto* o = engine::GameObject::Create(name, root);
            o->SetActive(false);
            return engine::Ref<engine::GameObject>(o);
        };
        popup->BG = page("BG");
        popup->IntroPage = page("Intro");
        popup->OptionsPage = page("Options");
        popup->Privacy = page("Privacy");
        popup->Terms = page("Terms");
        popup->CloseBtn = page("Close");
        // The first step comes after all the page fields are set, so code that runs in that step
        // finds them filled.
        runtime.Step();
    }
    ~ConsentPopupTest() override {
        // The world shuts down while the preferences still point at the temporary folder. Only
        // then are they reset for the next test.
        runtime.Shutdown();
        engine::PlayerPrefs::ResetForTests();
    }
    // Which pages show, in field order.
    std::vector<bool> Shown() const {
        return {popup->BG->activeSelf(),          popup->IntroPage->activeSelf(),
                popup->OptionsPage->activeSelf(), popup->Privacy->activeSelf(),
                popup->Terms->activeSelf(),       popup->CloseBtn->activeSelf()};
    }
    static bool SavedAck() {
        // Reads the file, not the values in memory, so it is true only if the consent was really
        // saved. The search depends on the exact spacing of the written text.
        const auto saved = engine::FileIO::ReadAll(engine::PlayerPrefs::FilePath());
        return saved.value().find("\"ackConsent\": \"true\"") != std::string::npos;
    }

    engine::testing::TempFolder temp;
    engine::Runtime runtime;
    ConsentPopup* popup = nullptr;
};

TEST_F(ConsentPopupTest, SurvivesSceneLoads) {
    EXPECT_EQ(popup->gameObject().scene(), &runtime.world().dontDestroyOnLoadScene());
}

TEST_F(ConsentPopupTest, TheTextPagesReturnToThePageTheyWereOpenedFrom) {
    popup->OpenConsentPopupIntro();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false, false}));
    popup->OpenPrivacy();
    // A text page replaces the intro but keeps the background, and brings the close button with
    // it.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, true, false, true}));
    popup->ClosePrivacyTerms();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false, false}));
    // The options page takes over as the page to return to, so closing the terms must lead there
    // and not to the intro opened earlier.
    popup->OpenConsentPopupOptions(false);
    popup->OpenTerms();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, true, true}));
    popup->ClosePrivacyTerms();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true, false, false, false}));
}

TEST_F(ConsentPopupTest, AcceptingStoresAndSavesTheConsent) {
    popup->OpenConsentPopupIntro();
    // Closing the popup counts as accepting; no separate accept call is made.
    popup->Close();
    EXPECT_EQ(engine::PlayerPrefs::GetString("ackConsent"), "true");
    EXPECT_TRUE(SavedAck());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, false, false}));
}

TEST_F(ConsentPopupTest, CancelFromTheOptionsScreenAccepts) {
    // The argument decides what Cancel does: with true it accepts and saves, with false it returns
    // to the intro and stores nothing.
    popup->OpenConsentPopupOptions(true);
    popup->Cancel();
    EXPECT_EQ(engine::PlayerPrefs::GetString("ackConsent"), "true");
    EXPECT_TRUE(SavedAck());
}

TEST_F(ConsentPopupTest, CancelAtStartUpGoesBackToTheIntro) {
    popup->OpenConsentPopupOptions(false);
    popup->Cancel();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ackConsent"));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false, false}));
}

}  // namespace
