// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/localization/LocTMP.h"
#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationAssetStub.h"
#include "engine/device/BuildFlags.h"
#include "engine/object/GameObject.h"
#include "engine/packages/PackageArchive.h"
#include "engine/routine/Runtime.h"
#include "tools/contentloc/LocalizationPackages.h"
#include "ui/search/FilterManager.h"
#include "ui/search/ResultsGridView.h"
#include "ui/search/SearchPlaceholderText.h"
#include "ui/search/SearchScreenView.h"
#include "ui/search/SearchTemplates.h"
#include "ui/shell/LanguageSelect.h"
#include "ui/shell/OptionsTitles.h"
#include "ui/shell/OptionsView.h"
#include "ui/shell/ShellFrameView.h"

namespace {

// Checks screen texts against the localization packages: the key helpers build the screens and
// collect the keys they hold, and this one builds the packages in memory, reads them back and
// gives one table per language for the lookups. The map is keyed by the table's own languageID,
// not by the package name, so two packages of one language would collapse into one entry and show
// up in the size check of ExpectEveryKeyInEveryLanguage.
std::map<std::string, content::LocalizationAsset> TablesByTag() {
    std::map<std::string, content::LocalizationAsset> tables;
    for (const auto& package : contentloc::BuildLocalizationPackages()) {
        const auto archive = engine::packages::PackageArchive::Read(package.bytes);
        EXPECT_EQ(archive.entries().size(), 1u) << package.name;
        content::LocalizationAsset table;
        table.FromJson(content::LocalizationAsset::Json::parse(archive.entries().front().bytes));
        tables[table.languageID] = table;
    }
    return tables;
}

// Every key the frame, the tab screens and every options page show, the debug page's included.
std::set<std::string> KeysTheShellShows() {
    // Set before anything is built, so that the debug page is among the pages; the flag is static,
    // so it goes back to false after building and does not carry over to later tests.
    engine::BuildFlags::SetDevelopmentBuild(true);
    engine::Runtime runtime;
    auto* host = engine::GameObject::Create("OverlayCanvas");
    ui::shell::BuildOptionsOverlay(host->AddComponent<OverlayManager>());
    ui::shell::BuildShellFrame(*engine::GameObject::Create("ShellCanvas"));
    engine::BuildFlags::SetDevelopmentBuild(false);
    // The finds below see only keys stored on built objects. These five are named by hand, so they
    // are checked whether or not an object holds them.
    std::set<std::string> keys = {"ui_featuredisabled", "ui_yes", "ui_no", "ui_ok", "ui_language_confirm"};
    // Labels without a start key are skipped, as an empty string would otherwise be looked up as a
    // key in every table.
    for (auto* label : runtime.world().FindObjectsOfType<content::LocTMP>(true))
        if (!label->startResourceID.empty()) keys.insert(label->startResourceID);
    // Titles and language names are key fields of their own components, not start keys of labels,
    // so they need their own passes. The set drops keys met twice.
    for (auto* screen : runtime.world().FindObjectsOfType<MenuInfo>(true)) keys.insert(screen->menuTitle);
    for (auto* page : runtime.world().FindObjectsOfType<OptionsTitles>(true)) keys.insert(page->menuTitle);
    for (auto* picker : runtime.world().FindObjectsOfType<LanguageSelect>(true))
        for (const auto& option : picker->langLocOptions) keys.insert(option.languageResourceID);
    // The set holds copies of the strings, so it stays valid once the world's objects are gone.
    runtime.Shutdown();
    return keys;
}

// Looks up each key in each table. A missing key and an empty text fail alike, and the message
// names the key and the language.
void ExpectEveryKeyInEveryLanguage(const std::set<std::string>& keys) {
    const auto tables = TablesByTag();
    // Without this a language with no package would go unnoticed, since the loop visits only the
    // tables that exist; with no tables at all it would check nothing and pass.
    ASSERT_EQ(tables.size(), contentloc::LanguageTags().size());
    for (const auto& [tag, table] : tables)
        for (const auto& key : keys) {
            const std::string* text = table.locTable.Find(key);
            EXPECT_TRUE(text && !text->empty()) << key << " in " << tag;
        }
}

TEST(ScreenTexts, EveryTextTheShellShowsIsInEveryLanguage) {
    const auto keys = KeysTheShellShows();
    // Keeps the check from passing on next to nothing: 21 keys are needed and five are listed by
    // hand, so at least 16 must come from built objects.
    EXPECT_GT(keys.size(), 20u);
    ExpectEveryKeyInEveryLanguage(keys);
}

// Every key the search screen, its results and the grid's lines show, and those they fill in code.
std::set<std::string> KeysTheSearchScreensShow() {
    engine::Runtime runtime;
    engine::World& world = runtime.world();
    // Registration comes first because the Instantiate calls below find their templates by name.
    ui::search::RegisterTemplates(world);
    world.RegisterTemplate("Search", [](engine::GameObject& root) {
        ui::search::BuildSearchScreen(root);
        ui::search::BuildResultsScreen(root);
    });
    world.Instantiate("Search");
    // One instance of each line template puts its labels into the world, where the find below can
    // read them without a search being run.
    for (const char* line : {ui::search::kCardLineTemplate, ui::search::kOmittedSetsLineTemplate,
                             ui::search::kSetToggleTemplate, ui::search::kSeriesDropdownTemplate})
        world.Instantiate(line);
    // Texts that code fills in later have no start key to be read from, so they are listed here; a
    // new one is checked only once it is added.
    std::set<std::string> keys = {
        FilterManager::kCardsFoundKey, "ui_scanned",      "ui_unscanned", "ui_browse_noresults",
        "ui_browse_noresults_filter",  "ui_title_results"};
    for (auto* label : world.FindObjectsOfType<content::LocTMP>(true))
        if (!label->startResourceID.empty()) keys.insert(label->startResourceID);
    for (auto* placeholder : world.FindObjectsOfType<SearchPlaceholderText>(true))
        keys.insert(placeholder->textID);
    runtime.Shutdown();
    return keys;
}

TEST(ScreenTexts, EveryTextTheSearchScreensShowIsInEveryLanguage) {
    const auto keys = KeysTheSearchScreensShow();
    // Six keys are listed by hand, so at least 25 of the 31 needed must come from the built
    // screens and lines.
    EXPECT_GT(keys.size(), 30u);
    ExpectEveryKeyInEveryLanguage(keys);
}

TEST(ScreenTexts, TheConsentPopupsTextsAreBuiltInForEveryLanguage) {
    auto stub = content::LocalizationAssetStub::instance();
    ASSERT_TRUE(stub);
    const auto tables = TablesByTag();
    for (const char* key : {"ui_consent_title", "ui_consent_intro", "ui_consent_privacy", "ui_consent_terms",
                            "ui_consent_accept", "ui_consent_cancel", "ui_consent_close",
                            "ui_consent_options", "ui_consent_options_text"}) {
        // Stays null when no row has the key, which the assertion after the loop turns into a
        // failure naming the key.
        const content::LocalizationAssetStub::LocalizationStubObj* row = nullptr;
        for (const auto& r : stub->localizationStubObjs)
            if (r.resourceID == key) row = &r;
        ASSERT_TRUE(row) << key;
        for (const std::string& tag : contentloc::LanguageTags()) {
            EXPECT_FALSE(row->Column(tag).empty()) << key << " " << tag;
            // The packages carry the same texts, so both sources agree.
            const std::string* text = tables.at(tag).locTable.Find(key);
            // An assertion, because the pointer is dereferenced next. A language without a table
            // fails earlier, as at() throws.
            ASSERT_TRUE(text) << key << " " << tag;
            EXPECT_EQ(*text, row->Column(tag)) << key << " " << tag;
        }
    }
}

}  // namespace
