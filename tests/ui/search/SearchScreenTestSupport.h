// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationSettings.h"
#include "engine/base/AsciiText.h"
#include "engine/object/Screen.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIObjects.h"
#include "tests/catalogue/manager/CatalogueTest.h"
#include "tests/support/ViewTestSupport.h"
#include "tools/contentloc/LocalizationPackages.h"
#include "ui/search/SearchTemplates.h"

namespace search_test {

// The catalogue's services and managers on a small published catalogue, the language table with the
// texts the screens show, and a 1080 x 1920 canvas with an event system to build views on.
class SearchScreenTest : public catalogue_manager_test::CatalogueTest {
  protected:
    SearchScreenTest() {
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        runtime.clock().SetTargetFrameRate(30);
        auto settings = std::make_shared<content::LocalizationSettings>();
        settings->currentLanguage = "en";
        settings->useLanguageTags = false;
        settings->alwaysUseEnglish = false;
        content::LocalizationSettings::SetInstance(settings);
        // As the app has it: the catalogue's names in the language the screens show.
        catalogue::CatalogueLanguage::SetSource(
            [] { return content::LocalizationSettings::instanceOrDefaults()->GetLanguageTag(); });
        ui::search::RegisterTemplates(*engine::World::Current());
    }
    ~SearchScreenTest() override {
        for (auto* go : views) engine::Destroy(go);
        runtime.Step();
        content::LocalizationSettings::SetInstance(nullptr);
        engine::Input::Reset();
    }

    // A card picture of one colour, as the thumbnail packages hold them.
    static std::string Picture(engine::render::Rgba colour) {
        engine::render::RgbaImage image(63, 88);
        for (int y = 0; y < 88; ++y)
            for (int x = 0; x < 63; ++x) image.Set(x, y, colour);
        return engine::render::EncodePng(image);
    }
    // Thumbnail package `index` of a set holding the English pictures of the given card numbers.
    static contentpack::PackageSpec Thumbnails(const std::string& setId, int index,
                                               const std::vector<int>& numbers) {
        const std::string lower = engine::AsciiLower(setId);
        contentpack::PackageSpec spec{"thumbs_" + lower + "_" + std::to_string(index) + "_en", "", {}};
        for (int n : numbers)
            spec.assets.push_back(
                contentpack::SpriteEntry(lower + "_" + std::to_string(n) + "_en",
                                         Picture({40, static_cast<std::uint8_t>(20 * n), 200, 255})));
        return spec;
    }

    // Publishes the sets given in their series (the letters of their ids), each of `cards` cards with
    // the thumbnails of the numbers given (all of them when the list is empty), starts the services and
    // managers and loads the thumbnails.
    void StartCatalogue(const std::vector<std::string>& sets, int cards,
                        const std::vector<std::vector<int>>& thumbnails = {}) {
        std::vector<std::pair<std::string, std::vector<std::string>>> series;
        for (const auto& set : sets) {
            const std::string id = set.substr(0, set.find_first_of("0123456789"));
            if (series.empty() || series.back().first != id) series.push_back({id, {}});
            series.back().second.push_back(set);
        }
        std::vector<contentpack::PackageSpec> specs{ManifestPackage(series)};
        for (const auto& [id, members] : series) specs.push_back(SeriesPackage(id));
        std::vector<std::tuple<std::string, std::string, std::string>> releases;
        for (size_t i = 0; i < sets.size(); ++i) {
            specs.push_back(TablePackage(sets[i] + "_en", Table(sets[i], cards)));
            specs.push_back(SetPackage(sets[i]));
            std::vector<int> numbers = i < thumbnails.size() ? thumbnails[i] : std::vector<int>{};
            if (i >= thumbnails.size())
                for (int n = 1; n <= cards; ++n) numbers.push_back(n);
            specs.push_back(Thumbnails(sets[i], 0, numbers));
            releases.emplace_back(sets[i], sets[i] + "_{0}", "2026-01-01T00:00:00Z");
        }
        specs.push_back(SchedulePackage(Schedule(releases)));
        Publish(specs);
        StartServices();
        StartLanguage();
        ASSERT_TRUE(StartManagers());
        for (const auto& set : sets) LoadThumbs(set);
    }

    void StartLanguage() {
        objects.push_back(engine::GameObject::Create("LocalizationManager"));
        auto& manager = objects.back()->AddComponent<content::LocalizationManager>();
        manager.loadedLocTable = std::make_shared<content::LocalizationAsset>();
        for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
                 {"ui_results_cards_found", "{0} cards found"},
                 {"ui_scanned", "Owned"},
                 {"ui_unscanned", "Not owned"},
                 {"ui_browse_noresults", "No cards in {1}"},
                 {"ui_browse_noresults_filter", "No {0} cards in {1}"},
                 {"ui_set_alp1", "Set ALP1"},
                 {"ui_series_alp", "Series ALP"}})
            manager.loadedLocTable->locTable.Set(key, text);
    }

    // The sample content's whole string table of a language in place of the few texts above.
    void UseLanguageTables(const std::string& tag) {
        content::LocalizationSettings::instanceOrDefaults()->currentLanguage = tag;
        for (const auto& built : contentloc::BuildLocalizationPackages(
                 {{"ui_set_alp1", {{"en", "Set ALP1"}}}, {"ui_series_alp", {{"en", "Series ALP"}}}})) {
            if (built.name != content::LocalizationManager::kPackagePrefix + tag) continue;
            auto package = engine::packages::AssetBundle::LoadFromMemory(built.name, built.bytes);
            content::LocalizationManager::instance()->loadedLocTable =
                package->LoadAsset<content::LocalizationAsset>(built.name);
        }
    }

    // A canvas at the reference size, with the event system, as the content scene has them.
    engine::GameObject& Canvas() {
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        views.push_back(events);
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        engine::EnsureRectTransform(*root);
        root->AddComponent<engine::Canvas>();
        auto& scaler = root->AddComponent<engine::CanvasScaler>();
        scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(1);
        views.push_back(root);
        return *root;
    }

    // Builds through a template, as a scene does, so every object wakes once the view is complete.
    template <class Builder>
    void BuildView(const std::string& name, engine::GameObject& parent, Builder builder) {
        engine::World::Current()->RegisterTemplate(name, builder);
        engine::World::Current()->Instantiate(name, &parent);
        runtime.Step();
    }

    ::testing::AssertionResult Tap(const std::string& name) { return view_test::Tap(runtime, name); }

    std::vector<engine::GameObject*> views;
};

}  // namespace search_test
