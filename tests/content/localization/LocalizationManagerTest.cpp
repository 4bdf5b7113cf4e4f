// SPDX-License-Identifier: MIT
#include "content/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "tests/content/localization/LocalizationTestSupport.h"

namespace localization_test {
namespace {

using content::LocalizationAsset;
using content::LocalizationManager;

// Checks how LocalizationManager turns a text id into the text shown. Each test starts with a new
// runtime, settings whose language is already fr, a loaded French table and an English fallback
// table, both built by the helper below. A test then changes switches or tables, calls GetString
// and compares the text and the captured log. The last test follows the registered instance
// through a second manager and through the destruction of the first, which needs runtime steps.
std::shared_ptr<LocalizationAsset> Table(const std::string& name, const std::string& tag,
                                         std::vector<std::pair<std::string, std::string>> texts) {
    auto table = std::make_shared<LocalizationAsset>();
    table->name = name;
    table->languageID = tag;
    for (auto& [id, text] : texts) table->locTable.Set(id, text);
    return table;
}

class LocalizationManagerTest : public ::testing::Test {
  protected:
    LocalizationManagerTest() {
        // No test here sets a device locale or a stored choice, so the fr they expect rests on
        // this line.
        settings->currentLanguage = "fr";
        manager = &engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        // Only ui_ok is in both tables, with different texts, so a result shows which table it
        // came from. Each table also has one id of its own, which gives a gap in either direction.
        manager->loadedLocTable =
            Table("localization_fr", "fr", {{"ui_ok", "D'accord"}, {"ui_only_fr", "Seul"}});
        manager->enFallbackLocTable =
            Table("localization_en", "en", {{"ui_ok", "OK"}, {"ui_only_en", "Only"}});
    }

    // Declared first, so it exists before the constructor creates a game object and is destroyed
    // after the settings.
    engine::Runtime runtime;
    TestSettings settings;
    LocalizationManager* manager = nullptr;
};

// The error column follows the French table alone, whatever text is returned. With English always
// on, ui_only_fr gives an empty text but no error, while ui_only_en gives "Only" and still logs
// one. The prefix names the current language, not the table used: English "OK" becomes "[fr]OK",
// and a missing text leaves just "[fr]".
TEST_F(LocalizationManagerTest, EnglishRulesAndTagPrefix) {
    const struct {
        bool tags, always, missing;
        const char* id;
        const char* expected;
        bool error;
    } cases[] = {
        // tags always  missing
        {false, false, true, "ui_ok", "D'accord", false},
        {false, false, true, "ui_only_en", "Only", true},
        {false, false, false, "ui_only_en", "", true},
        {false, false, true, "ui_nowhere", "", true},
        {false, true, false, "ui_ok", "OK", false},
        {false, true, false, "ui_only_fr", "", false},
        {false, true, true, "ui_only_en", "Only", true},
        {true, false, false, "ui_ok", "[fr]D'accord", false},
        {true, false, false, "ui_nowhere", "[fr]", true},
        {true, true, true, "ui_ok", "[fr]OK", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.tags ? " tags" : "") + (c.always ? " always" : "") +
                     (c.missing ? " missing" : ""));
        settings->useLanguageTags = c.tags;
        settings->alwaysUseEnglish = c.always;
        settings->useEnglishForMissingValues = c.missing;
        // A new capture for each row, so that an error logged by an earlier row cannot count for
        // this one.
        engine::LogCapture log;
        EXPECT_EQ(manager->GetString(c.id), c.expected);
        // Comparing with the flag also proves that rows without an error log none.
        EXPECT_EQ(log.Contains("Unable to find String " + std::string(c.id) + " in locTable localization_fr"),
                  c.error);
    }
}

TEST_F(LocalizationManagerTest, IdsAreLookedUpInLowerCase) {
    settings->useLanguageTags = false;
    settings->alwaysUseEnglish = false;
    EXPECT_EQ(manager->GetString("UI_OK"), manager->GetString("ui_ok"));
    EXPECT_EQ(manager->GetString("Ui_Ok"), "D'accord");
    // Only ASCII letters are lowered: ids are ASCII, and a lowering that depends on the locale would make
    // the same id differ between devices.
    manager->loadedLocTable->locTable.Set("ui_été", "Summer");
    EXPECT_EQ(manager->GetString("UI_été"), "Summer");
    engine::LogCapture log;
    EXPECT_EQ(manager->GetString("UI_ÉTÉ"), "");
    EXPECT_TRUE(log.Contains("Unable to find String ui_ÉtÉ in locTable localization_fr"));
}

// Language tags are on by default, yet the result is "" and not "[fr]", so an empty id ends before
// the prefix is added.
TEST_F(LocalizationManagerTest, EmptyIdIsAWarningAndAnEmptyText) {
    engine::LogCapture log;
    EXPECT_EQ(manager->GetString(""), "");
    EXPECT_TRUE(log.Contains("resourceID is null or empty. Returning empty string."));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

// A table that is not there acts like one without the id: the log calls it (none), and the English
// text is used because useEnglishForMissingValues is on by default. With both tables gone the text
// is empty.
TEST_F(LocalizationManagerTest, WithoutTablesEveryIdIsMissing) {
    settings->useLanguageTags = false;
    settings->alwaysUseEnglish = false;
    manager->loadedLocTable.reset();
    engine::LogCapture log;
    EXPECT_EQ(manager->GetString("ui_ok"), "OK") << "English still fills in";
    EXPECT_TRUE(log.Contains("Unable to find String ui_ok in locTable (none)"));
    manager->enFallbackLocTable.reset();
    EXPECT_EQ(manager->GetString("ui_ok"), "");
}

TEST_F(LocalizationManagerTest, CurrentLanguageIsTheSettingsTag) {
    EXPECT_EQ(manager->GetCurrentLanguage(), "fr");
}

TEST_F(LocalizationManagerTest, OneRegisteredInstance) {
    EXPECT_EQ(LocalizationManager::instance(), manager);
    auto& second = engine::GameObject::Create("Second")->AddComponent<LocalizationManager>();
    // Gives the second manager a frame to start; the first must remain the registered one.
    runtime.Step();
    EXPECT_EQ(LocalizationManager::instance(), manager);
    (void)second;
    engine::Destroy(&manager->gameObject());
    runtime.Step();
    // Opened after the manager is gone, so the message found comes from the instance() call below.
    engine::LogCapture log;
    EXPECT_EQ(LocalizationManager::instance(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to get Instance of type LocalizationManager"));
}

}  // namespace
}  // namespace localization_test
