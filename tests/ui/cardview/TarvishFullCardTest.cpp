// SPDX-License-Identifier: MIT
#include "ui/cardview/TarvishFullCard.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/UIObjects.h"
#include "ui/cardview/UnlockedArtBar.h"

namespace {

// Three things are checked here: how an image name and a language tag become a promo package name,
// how the panel switches tabs, and how the unlocked art bar types out its text. The name rule is a
// plain static function; the other two run against a stepped clock, so their durations can be
// tested exactly.
TEST(TarvishFullCard, ThePromoPackageDropsOnlyTheLanguagesOwnSuffix) {
    struct Case {
        const char* image;
        const char* tag;
        const char* package;
    };
    // "ALP1_12_en" in "en" is put in lower case, loses "_en" and gains "promo_". Only an ending
    // that matches the tag is cut: "alp1_12_en" in "fr" keeps it, and "brv_en_2_en" loses just the
    // last one. A name that is nothing but the suffix stays whole.
    for (const Case c : {Case{"ALP1_12_en", "en", "promo_alp1_12"}, Case{"alp1_12_FR", "fr", "promo_alp1_12"},
                         Case{"de1_4_de", "de", "promo_de1_4"}, Case{"brv_en_2_en", "en", "promo_brv_en_2"},
                         Case{"alp1_12_en", "fr", "promo_alp1_12_en"}, Case{"_en", "en", "promo__en"}})
        EXPECT_EQ(TarvishFullCard::PromoPackageName(c.image, c.tag), c.package) << c.image << " in " << c.tag;
}

class TarvishPanelTest : public ::testing::Test {
  protected:
    TarvishPanelTest() {
        // A fixed frame rate makes each step 1/60 of a second, which the timing checks below
        // depend on.
        runtime.clock().SetTargetFrameRate(60);
        root = engine::GameObject::Create("Panel");
        engine::EnsureRectTransform(*root);
        panel = &root->AddComponent<TarvishFullCard>();
        // Each tab needs all three entries: the content to scale, its canvas group to fade, and
        // the option object to switch on or off.
        for (int i = 0; i < TarvishFullCard::kTabs; ++i) {
            auto& content = engine::CreateUIObject("Tab" + std::to_string(i), root);
            panel->selectionObjs[i] = &content;
            panel->selectionCanvases[i] = &content.gameObject().AddComponent<engine::CanvasGroup>();
            panel->selectionOptions[i] = engine::GameObject::Create("Option" + std::to_string(i), root);
        }
        runtime.Step();
    }
    ~TarvishPanelTest() override { runtime.Shutdown(); }
    engine::Runtime runtime;
    engine::GameObject* root = nullptr;
    TarvishFullCard* panel = nullptr;
};

TEST_F(TarvishPanelTest, ATabChangeRunsThreeTenthsAndASwitchDuringItIsIgnored) {
    panel->InitializeTarvishUI(false, false);
    EXPECT_EQ(panel->selectionCanvases[1]->alpha(), 0);
    EXPECT_FLOAT_EQ(panel->selectionObjs[1]->localScale().x, 0.8f);
    panel->SetTarvishUI(0);
    EXPECT_FALSE(panel->transition) << "the selected tab";
    panel->SetTarvishUI(1);
    ASSERT_TRUE(panel->transition);
    runtime.StepSeconds(0.1f);
    // At 0.1 of 0.3 seconds the change is still running. The request is dropped, not queued: the
    // selection is 1 now and tab 1 is still the one shown at the end.
    panel->SetTarvishUI(0);
    EXPECT_EQ(panel->currentSelection, 1);
    runtime.StepSeconds(0.3f);
    EXPECT_FALSE(panel->transition);
    EXPECT_EQ(panel->selectionCanvases[0]->alpha(), 0);
    EXPECT_EQ(panel->selectionCanvases[1]->alpha(), 1);
    EXPECT_FLOAT_EQ(panel->selectionObjs[0]->localScale().x, 0.8f);
    EXPECT_FALSE(panel->selectionOptions[0]->activeSelf());
    EXPECT_TRUE(panel->selectionOptions[1]->activeSelf());
    // Initializing again goes back to the first tab at once, without a transition.
    panel->InitializeTarvishUI(false, false);
    EXPECT_EQ(panel->currentSelection, 0);
    EXPECT_EQ(panel->selectionCanvases[0]->alpha(), 1);
}

TEST_F(TarvishPanelTest, TheTypewriterShowsTwelveCharactersAfterOnePointTwoSeconds) {
    auto& label = engine::CreateUIObject("Bar", root).gameObject().AddComponent<engine::Text>();
    label.SetText("Art unlocked");
    auto& bar = label.gameObject().AddComponent<UnlockedArtBar>();
    bar.m_text = &label;
    bar.SetText("Art unlocked");
    runtime.Step();
    bar.TextReveal();
    EXPECT_EQ(label.text(), "");
    // Twelve characters at a tenth of a second each need 1.2 seconds, so after 1.0 some are
    // missing. The further 0.22 passes the end by a little more than one frame.
    runtime.StepSeconds(1.0f);
    EXPECT_LT(label.text().size(), 12u);
    runtime.StepSeconds(0.22f);
    EXPECT_EQ(label.text(), "Art unlocked");
    // Characters are counted, not bytes: each of these takes three bytes in UTF-8, so cutting by
    // bytes would split the first one.
    EXPECT_EQ(UnlockedArtBar::FirstCharacters("日本語", 2), "日本");
}

}  // namespace
