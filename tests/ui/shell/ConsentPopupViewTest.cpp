// SPDX-License-Identifier: MIT
#include "ui/shell/ConsentPopupView.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationAssetStub.h"
#include "content/localization/LocalizationManager.h"
#include "engine/object/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "tests/support/ViewTestSupport.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/widgets/WidgetsTemplates.h"

namespace {

using view_test::ScreenRect;
using view_test::Tap;
using view_test::WindowSize;

// The real consent popup at a phone's full size and at the window's default size.
class ConsentPopupViewTest : public widgets_test::WidgetTest,
                             public ::testing::WithParamInterface<WindowSize> {
  protected:
    // The screen size and the widget templates are in place before the popup is built. The step
    // afterwards lets the new objects start before a test opens a page.
    ConsentPopupViewTest() {
        SetScreen(GetParam().width, GetParam().height);
        ui::widgets::RegisterTemplates(runtime.world());
        root = engine::GameObject::Create("ConsentCanvas");
        popup = &ui::shell::BuildConsentPopup(*root);
        runtime.Step();
    }

    // Which pages show, by name.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        // Find passes over inactive objects, so a name is listed only while its page shows. The
        // result follows the order of this list, not the order in which pages were opened, and the
        // expected lists must be written in the same order.
        for (const char* name : {"ConsentBackground", "ConsentIntro", "ConsentOptionsPage",
                                 "ConsentPrivacyText", "ConsentTermsText", "ConsentTextClose"})
            if (engine::GameObject::Find(name)) out.push_back(name);
        return out;
    }

    // Every active button lies on the screen, inside its page, and clear of the others.
    void ExpectButtonsLaidOut(const std::string& pageName) {
        engine::GameObject* page = engine::GameObject::Find(pageName);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with its next line.
        ASSERT_NE(page, nullptr) << pageName;
        const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height())};
        std::vector<engine::Rect> seen;
        // Without an argument the search skips inactive buttons, so the page must be open when
        // this is called.
        for (auto* button : page->GetComponentsInChildren<engine::Button>()) {
            const engine::Rect rect = ScreenRect(button->gameObject());
            EXPECT_TRUE(view_test::Inside(rect, ScreenRect(*page))) << button->gameObject().name();
            EXPECT_TRUE(view_test::Inside(rect, screen)) << button->gameObject().name();
            // Each button is compared with those before it, which covers every pair once: three
            // buttons make 0 + 1 + 2 = 3 comparisons.
            for (const engine::Rect& other : seen)
                EXPECT_FALSE(view_test::Overlap(rect, other)) << button->gameObject().name();
            seen.push_back(rect);
        }
        // Without this, a page with no active buttons would pass, as the loop would have nothing
        // to check.
        EXPECT_FALSE(seen.empty()) << pageName;
    }

    engine::GameObject* root = nullptr;
    ConsentPopup* popup = nullptr;
};

TEST_P(ConsentPopupViewTest, EveryPageIsHiddenUntilThePopupOpensOne) {
    EXPECT_TRUE(Shown().empty());
    popup->OpenConsentPopupIntro();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ConsentBackground", "ConsentIntro"}));
}

TEST_P(ConsentPopupViewTest, EveryButtonHasItsOwnName) {
    std::set<std::string> names;
    // The popup is closed here, so the search has to include inactive objects. Inserting a name
    // that is already in the set gives false, which reports the duplicate by name. Names must be
    // unique because the tests tap buttons by name.
    for (auto* button : root->GetComponentsInChildren<engine::Button>(true))
        EXPECT_TRUE(names.insert(button->gameObject().name()).second) << button->gameObject().name();
    // The count covers all pages together and has to change when a button is added or removed.
    EXPECT_EQ(names.size(), 9u);
}

TEST_P(ConsentPopupViewTest, TappingAcceptStoresTheConsentAndClosesThePopup) {
    popup->OpenConsentPopupIntro();
    ExpectButtonsLaidOut("ConsentIntro");
    ASSERT_TRUE(Tap(runtime, "ConsentAccept"));
    // The key comes from the popup class, so this test follows if the key is renamed.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ConsentPopup::kAckConsentKey), "true");
    EXPECT_TRUE(Shown().empty());
}

TEST_P(ConsentPopupViewTest, TheOptionsPageLeadsToTheTextsAndBack) {
    popup->OpenConsentPopupIntro();
    ASSERT_TRUE(Tap(runtime, "ConsentOptions"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ConsentBackground", "ConsentOptionsPage"}));
    ExpectButtonsLaidOut("ConsentOptionsPage");
    // The terms are opened from the options page this time, so the close button must return there
    // and not to the intro.
    ASSERT_TRUE(Tap(runtime, "ConsentOptionsTerms"));
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"ConsentBackground", "ConsentTermsText", "ConsentTextClose"}));
    ASSERT_TRUE(Tap(runtime, "ConsentTextClose"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ConsentBackground", "ConsentOptionsPage"}));
    // These options were reached from the intro, so cancelling goes back to it and leaves the
    // consent unset, as the last check confirms.
    ASSERT_TRUE(Tap(runtime, "ConsentCancel"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ConsentBackground", "ConsentIntro"}));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ConsentPopup::kAckConsentKey));
}

TEST_P(ConsentPopupViewTest, TheIntroOpensEachLegalTextWithTheCloseButtonBelowIt) {
    popup->OpenConsentPopupIntro();
    // Both texts go through the same round trip within one test, so the second pass also shows
    // that the intro still works after returning from the first.
    for (const char* button : {"ConsentPrivacy", "ConsentTerms"}) {
        ASSERT_TRUE(Tap(runtime, button));
        const std::string text =
            std::string(button) == "ConsentPrivacy" ? "ConsentPrivacyText" : "ConsentTermsText";
        EXPECT_EQ(Shown(), (std::vector<std::string>{"ConsentBackground", text, "ConsentTextClose"}));
        // The text area and the close button are separate objects shown together, so a text that
        // grows too tall would cover the button.
        EXPECT_FALSE(view_test::Overlap(ScreenRect(*engine::GameObject::Find(text)),
                                        ScreenRect(*engine::GameObject::Find("ConsentTextClose"))));
        ASSERT_TRUE(Tap(runtime, "ConsentTextClose"));
        EXPECT_EQ(Shown(), (std::vector<std::string>{"ConsentBackground", "ConsentIntro"}));
    }
}

TEST_P(ConsentPopupViewTest, WithTheLanguageTablesDamagedEveryLabelShowsTheBuiltInText) {
    // A language table that arrived without the popup's texts, or with one left empty.
    auto* loc = &engine::GameObject::Create("Loc")->AddComponent<content::LocalizationManager>();
    // The fresh table lacks every text of the popup, and the next line adds the title as an empty
    // string. Both a missing and an empty entry must fall back to the built-in text.
    loc->loadedLocTable = std::make_shared<content::LocalizationAsset>();
    loc->loadedLocTable->locTable.Set("ui_consent_title", "");
    // The stub holds the built-in texts and serves as the expected value for each label below.
    auto stub = content::LocalizationAssetStub::instance();
    ASSERT_TRUE(stub);
    // Each page fills its labels when it first shows.
    popup->OpenConsentPopupIntro();
    // Each page gets a step while it is open, because opening the next one hides it again.
    runtime.Step();
    popup->OpenConsentPopupOptions(false);
    runtime.Step();
    popup->OpenPrivacy();
    runtime.Step();
    int labels = 0;
    // By now the earlier pages are hidden, so inactive labels are included in the search.
    for (auto* label : root->GetComponentsInChildren<content::LocTMP>(true)) {
        // A label without an id has no text to look up and so nothing to compare.
        if (label->startResourceID.empty()) continue;
        ++labels;
        const std::string shown = label->GetComponent<engine::Text>()->text();
        EXPECT_FALSE(shown.empty()) << label->startResourceID;
        EXPECT_EQ(shown, stub->GetString(label->startResourceID)) << label->startResourceID;
    }
    // Guards against the loop passing because it found few labels or skipped most of them.
    EXPECT_GE(labels, 12);
}

INSTANTIATE_TEST_SUITE_P(Windows, ConsentPopupViewTest, view_test::PhoneAndWindowSizes(),
                         view_test::SizeName);

}  // namespace
