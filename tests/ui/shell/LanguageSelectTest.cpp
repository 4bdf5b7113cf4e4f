// SPDX-License-Identifier: MIT
#include "ui/shell/LanguageSelect.h"

#include <gtest/gtest.h>

#include "tests/support/WidgetTestSupport.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/shell/OverlayManager.h"

namespace {

// Uses the plain widget fixture; the picker and the overlay host are made inside the test.
class LanguageSelectTest : public widgets_test::WidgetTest {};

TEST_F(LanguageSelectTest, ChoosingTheCurrentLanguageOpensNoDialog) {
    auto& host = canvasRect->gameObject().AddComponent<OverlayManager>();
    // No template of this name is registered here, so the test does not depend on a real dialog.
    host.confirmDialog = engine::Template{"NoSuchDialog"};
    auto& picker = engine::GameObject::Create("Picker")->AddComponent<LanguageSelect>();
    picker.langLocOptions = {{"ui_lang_en", "en"}, {"ui_lang_fr", "fr"}};
    runtime.Step();
    EXPECT_EQ(picker.currentLanguage.languageLocID, "en");
    picker.ConfirmLanguage(picker.langLocOptions[0]);
    EXPECT_TRUE(runtime.world().FindObjectsOfType<ConfirmDialog>().empty());
    // An unknown id falls back to "en", which is both the first option and the current language
    // here.
    EXPECT_EQ(picker.GetLanguageOption("xx").languageLocID, "en");
    EXPECT_EQ(picker.GetLanguageOption("fr").languageLocID, "fr");
}

}  // namespace
