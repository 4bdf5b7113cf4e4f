// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "content/config/ConfigService.h"
#include "content/localization/LocImage.h"
#include "content/localization/LocTMP.h"
#include "content/localization/LocText.h"
#include "content/localization/LocalizationAssetStub.h"
#include "content/localization/LocalizationManager.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "tests/content/localization/LocalizationTestSupport.h"

namespace localization_test {
namespace {

using content::FormatArg;

// Checks that the label components put the right text or picture on the object they sit on,
// without any download. The fixture hands the manager a small French table and gives the labels a
// ConfigService for texts set by configuration. A label's starting content appears when the
// runtime is stepped, so its fields must be filled before that step. The SetText calls on a label
// write at once and need no step. The tests share the current language tag, which decides the
// configuration key, the picture and the start-up text.
class LocLabelTest : public ::testing::Test {
  protected:
    LocLabelTest() {
        languages->currentLanguage = "fr";
        languages->useLanguageTags = false;
        languages->alwaysUseEnglish = false;
        auto* object = engine::GameObject::Create("Services");
        manager = &object->AddComponent<content::LocalizationManager>();
        config = &object->AddComponent<content::ConfigService>();
        auto table = std::make_shared<content::LocalizationAsset>();
        table->name = "localization_fr";
        table->locTable.Set("ui_title", "Collection");
        table->locTable.Set("ui_results_cards_found", "{0} cartes trouvées");
        table->locTable.Set("ui_progress", "{0:0}<size={1}>/{2:0}");
        // The table goes straight into the manager and no English fallback is set, so an id
        // missing here has no other language table to come from.
        manager->loadedLocTable = table;
    }

    engine::Text& Label(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }

    // Members are built before the constructor body, so the runtime exists when the body creates
    // objects. Being declared first, it is also destroyed last.
    engine::Runtime runtime;
    TestSettings languages;
    content::LocalizationManager* manager = nullptr;
    content::ConfigService* config = nullptr;
};

TEST_F(LocLabelTest, StartShowsTheConfiguredTextOfTheTagOrTheResourceId) {
    // The key is the configuration id, an underscore and the current tag: "title" with "fr" looks
    // up "title_fr". The German entry is there to show that another language's text is not taken.
    config->configEntries["title_fr"] = "Titre du serveur";
    config->configEntries["empty_fr"] = "";
    config->configEntries["title_de"] = "Nur Deutsch";
    // A configured text wins over the resource id. An empty one counts as missing, so "empty"
    // falls through to "Collection". With neither id set, the label leaves the text as it was.
    const struct {
        const char* configID;
        const char* startResourceID;
        const char* expected;
    } cases[] = {
        {"title", "ui_title", "Titre du serveur"}, {"empty", "ui_title", "Collection"},
        {"unknown", "ui_title", "Collection"},     {"", "ui_title", "Collection"},
        {"title", "", "Titre du serveur"},         {"", "", "preset"},
    };
    std::vector<engine::Text*> labels;
    for (const auto& c : cases) {
        auto& text = Label(c.configID);
        // The preset shows whether the label wrote anything at all.
        text.SetText("preset");
        auto& loc = text.gameObject().AddComponent<content::LocTMP>();
        loc.configID = c.configID;
        loc.startResourceID = c.startResourceID;
        labels.push_back(&text);
    }
    // One step starts all the labels, which is why they are created and filled first and checked
    // afterwards.
    runtime.Step();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(labels[i]->text(), cases[i].expected)
            << cases[i].configID << "/" << cases[i].startResourceID;
}

TEST_F(LocLabelTest, FormatsAndRawTexts) {
    auto& text = Label("Label");
    auto& loc = text.gameObject().AddComponent<content::LocTMP>();
    loc.forceMeshUpdate = true;
    loc.SetTextByIDFormat("ui_results_cards_found", {12});
    EXPECT_EQ(text.text(), "12 cartes trouvées");
    loc.SetTextByIDFormat("UI_PROGRESS", {3.0f, 30, 12});
    EXPECT_EQ(text.text(), "3<size=30>/12");
    // Raw text skips both the lookup and the formatting, so its braces survive.
    loc.SetTextRaw("{0} as it is");
    EXPECT_EQ(text.text(), "{0} as it is");
    loc.SetTextByID("ui_title");
    EXPECT_EQ(text.text(), "Collection");
}

TEST_F(LocLabelTest, FormatWithTooFewArgumentsKeepsTheItem) {
    auto& text = Label("Label");
    auto& loc = text.gameObject().AddComponent<content::LocTMP>();
    engine::LogCapture log;
    // Too few arguments cost neither the text nor the call: the item is shown as written and the
    // error goes to the log.
    loc.SetTextByIDFormat("ui_results_cards_found", {});
    EXPECT_EQ(text.text(), "{0} cartes trouvées");
    EXPECT_TRUE(
        log.Contains("Format item {0} left as text in \"{0} cartes trouvées\": no argument 0 (0 given)"));
}

TEST_F(LocLabelTest, LabelFillsTheTextItIsGiven) {
    auto& own = Label("Own");
    auto& other = Label("Other");
    auto& loc = own.gameObject().AddComponent<content::LocTMP>();
    // A text assigned beforehand takes the place of the one on the label's own object, which stays
    // empty.
    loc.text = &other;
    loc.SetTextByID("ui_title");
    EXPECT_EQ(other.text(), "Collection");
    EXPECT_EQ(own.text(), "");
}

TEST_F(LocLabelTest, PlainLabelStartsWithItsIdEvenWhenEmpty) {
    auto& filled = Label("Filled");
    filled.gameObject().AddComponent<content::LocText>().startResourceID = "ui_title";
    auto& empty = Label("Empty");
    empty.SetText("preset");
    // LocText looks up its id even when it is empty, and so clears the preset. LocTMP differs:
    // with both ids empty it kept the preset in the first test.
    empty.gameObject().AddComponent<content::LocText>();
    engine::LogCapture log;
    runtime.Step();
    EXPECT_EQ(filled.text(), "Collection");
    EXPECT_EQ(empty.text(), "");
    EXPECT_TRUE(log.Contains("resourceID is null or empty. Returning empty string."));
}

TEST_F(LocLabelTest, ImageTakesThePictureOfTheCurrentTag) {
    auto english = std::make_shared<engine::packages::Texture2D>("title_en", "");
    auto french = std::make_shared<engine::packages::Texture2D>("title_fr", "");
    auto own = std::make_shared<engine::packages::Texture2D>("own", "");
    const struct {
        const char* tag;
        std::shared_ptr<engine::packages::Texture2D> expected;
    } cases[] = {{"fr", french}, {"en", english}, {"ja", own}};
    for (const auto& c : cases) {
        languages->currentLanguage = c.tag;
        auto& image = engine::GameObject::Create("Image")->AddComponent<engine::RawImage>();
        image.SetTexture(own);
        auto& loc = image.gameObject().AddComponent<content::LocImage>();
        // The second "fr" entry holds the English picture, so expecting the French one shows that
        // the first match wins. "ja" has no entry and keeps the image's own picture instead of
        // taking the English one.
        loc.locImgs = {{"en", english}, {"fr", french}, {"fr", english}};
        // The step comes inside the loop because each image has to start while its own tag is
        // current.
        runtime.Step();
        EXPECT_EQ(image.texture(), c.expected) << c.tag;
    }
}

TEST_F(LocLabelTest, ALabelThatMustNotBeBlankTakesTheStartUpTextWhereTheTablesHaveNone) {
    auto stub = std::make_shared<content::LocalizationAssetStub>();
    for (const char* id : {"ui_title", "ui_accept", "ui_blank"}) {
        content::LocalizationAssetStub::LocalizationStubObj row;
        row.resourceID = id;
        // The prefixes show which column was read, so "fr ui_accept" proves both the fallback and
        // the language.
        row.EN = std::string("en ") + id;
        row.FR = std::string("fr ") + id;
        stub->localizationStubObjs.push_back(row);
    }
    content::LocalizationAssetStub::SetInstance(stub);
    // This makes the three cases differ: ui_title has a text in the table, ui_accept is absent,
    // and ui_blank is present but empty. With the fallback on, the last two both take the start-up
    // text.
    manager->loadedLocTable->locTable.Set("ui_blank", "");
    const struct {
        const char* id;
        bool fallBack;
        const char* expected;
    } cases[] = {
        {"ui_title", true, "Collection"},  {"ui_accept", true, "fr ui_accept"},
        {"ui_blank", true, "fr ui_blank"}, {"ui_accept", false, ""},
        {"ui_blank", false, ""},
    };
    for (const auto& c : cases) {
        auto& text = Label(c.id);
        auto& loc = text.gameObject().AddComponent<content::LocTMP>();
        loc.fallBackToStartUpTexts = c.fallBack;
        loc.SetTextByID(c.id);
        EXPECT_EQ(text.text(), c.expected) << c.id << (c.fallBack ? " with" : " without") << " fallback";
        // Formatting without arguments must give the same result, because none of these texts
        // holds an item.
        loc.SetTextByIDFormat(c.id, {});
        EXPECT_EQ(text.text(), c.expected) << c.id << " formatted";
    }
    // Without any language tables at all.
    manager->loadedLocTable.reset();
    auto& text = Label("Bare");
    auto& loc = text.gameObject().AddComponent<content::LocTMP>();
    loc.fallBackToStartUpTexts = true;
    loc.SetTextByID("ui_title");
    EXPECT_EQ(text.text(), "fr ui_title");
    // The instance is static, so the handmade table is taken out again before other tests can meet
    // it.
    content::LocalizationAssetStub::SetInstance(nullptr);
}

}  // namespace
}  // namespace localization_test
