// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StandInCoordinator.h"
#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/CatalogueLanguage.h"
#include "catalogue/manager/GoalsManager.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "catalogue/manager/ReleaseManager.h"
#include "content/assets/AssetBundleManager.h"
#include "content/config/ConfigService.h"
#include "content/network/NetworkHandler.h"
#include "engine/base/AsciiText.h"
#include "engine/files/AppFolders.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"
#include "engine/web/FileUrl.h"
#include "tests/support/TempFolder.h"
#include "tools/cardtables/CardRowGenerator.h"
#include "tools/cardtables/CardTableWriter.h"
#include "tools/contentpack/ContentPack.h"

namespace catalogue_manager_test {

// Content published into a file:// tree, the boot-scene services that read it, and the catalogue's
// managers made and initialised in start-up order. The clock is fixed at `now`.
class CatalogueTest : public ::testing::Test {
  protected:
    // The members exist before this body runs, so temp can supply the folders, and the addresses
    // of coordinator and now are valid to hand out. PlayerPrefs gets the same data folder as
    // AppFolders, so both write below temp. These settings are static and outlive the fixture, so
    // the destructor has to take each of them back or the next test would inherit them.
    CatalogueTest() {
        engine::AppFolders::SetDataFolderOverride(temp.path() / "data");
        engine::AppFolders::SetCacheFolderOverride(temp.path() / "cache");
        engine::PlayerPrefs::ResetForTests(temp.path() / "data");
        content::AssetBundleSettings::SetInstance(std::make_shared<content::AssetBundleSettings>());
        core::LoadingCoordinator::Register(&coordinator);
        // The address of a member is handed over here, so it must be withdrawn before the fixture
        // is gone.
        core::LoadingCoordinator::SetDateTimeOverrideForTests(&now);
    }
    ~CatalogueTest() override {
        // Objects go first, while the coordinator, the clock and the folders they were started
        // with are still in place.
        DestroyAll();
        core::LoadingCoordinator::SetDateTimeOverrideForTests(nullptr);
        core::LoadingCoordinator::Unregister(&coordinator);
        // The constructor sets no language source. Clearing it here covers a test that did, so its
        // language does not reach the next one.
        catalogue::CatalogueLanguage::SetSource({});
        content::AssetBundleSettings::SetInstance(nullptr);
        engine::AppFolders::SetDataFolderOverride({});
        engine::AppFolders::SetCacheFolderOverride({});
    }

    // Hour and minute default to midnight, so Date(2026, 6, 1) lies twelve hours before the
    // initial value of now.
    static core::DateTime Date(int y, unsigned m, unsigned d, int h = 0, int min = 0) {
        return core::MakeDateTime(y, m, d, h, min);
    }

    // Builds each package first and writes them all as one tree under temp/server, the folder that
    // StartServices loads its manifest from, so a test publishes before it starts the services.
    // WriteContentTree answers an error text, and the empty text means success.
    void Publish(const std::vector<contentpack::PackageSpec>& specs) {
        std::vector<contentpack::BuiltPackage> built;
        for (const auto& spec : specs) built.push_back(contentpack::BuildPackage(spec));
        ASSERT_EQ(contentpack::WriteContentTree(temp.path() / "server", built, {"1", "2026-12-27", "1.0"}),
                  "");
    }

    // The boot-scene services: network, configuration (with the given values) and the content manager
    // with its manifest loaded.
    void StartServices(const std::vector<std::pair<std::string, std::string>>& config = {}) {
        objects.push_back(engine::GameObject::Create("NetworkHandler"));
        objects.back()->AddComponent<content::NetworkHandler>();
        objects.push_back(engine::GameObject::Create("ConfigService"));
        auto& service = objects.back()->AddComponent<content::ConfigService>();
        // The values are entered before the first frame runs, so a service reading its
        // configuration from then on finds them.
        for (const auto& [key, value] : config) service.configEntries[key] = value;
        objects.push_back(engine::GameObject::Create("AssetBundleManager"));
        bundles = &objects.back()->AddComponent<content::AssetBundleManager>();
        // One frame passes between adding the components and first using them, so that their
        // start-up work has had its turn before the manifest is requested.
        runtime.Step();
        // Run only tells that the routine ended. Whether a manifest was really loaded is asked
        // separately on the next line.
        ASSERT_TRUE(Run(bundles->LoadAssetManifest(engine::FileUrlFromPath(temp.path() / "server"), -1)));
        ASSERT_TRUE(bundles->IsManifestLoaded());
    }

    // Starts the routine and steps frames until it no longer runs. True means it ended, not that
    // it succeeded, so callers check the outcome themselves. The frame limit turns a routine that
    // never ends into false rather than a hanging test.
    bool Run(engine::Routine routine, int frames = 100000) {
        auto handle = runtime.StartRoutine(std::move(routine));
        return runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, frames);
    }

    // As the set screens do: the thumbnail packages loaded (and so in the download cache).
    void LoadThumbs(const std::string& setId, int index = 0) {
        // The name must be spelled as ThumbsPackage spells it: "ALP1" with index 0 gives
        // thumbs_alp1_0_en. StartServices has to run first, because bundles is null until then.
        ASSERT_TRUE(Run(bundles->LoadAssetBundle("thumbs_" + engine::AsciiLower(setId) + "_" +
                                                 std::to_string(index) + "_en")));
    }

    // Gives the manager a game object of its own and records it apart from the services, so that
    // DestroyManagers can remove the managers alone. The returned pointer does not own anything
    // and is dead after that call.
    template <class T>
    T* Manager(const std::string& name) {
        managerObjects.push_back(engine::GameObject::Create(name));
        return &managerObjects.back()->AddComponent<T>();
    }

    // Each manager initialised to its end before the next, as start-up does; true when all succeeded.
    bool StartManagers() {
        // All four exist before the first one is initialised, so one manager's start-up can
        // already find the others.
        release = Manager<catalogue::ReleaseManager>("ReleaseManager");
        database = Manager<catalogue::CardDatabase>("CardDatabase");
        owned = Manager<catalogue::PlayerCardsOwned>("PlayerCardsOwned");
        goals = Manager<catalogue::GoalsManager>("GoalsManager");
        bool ok = true;
        for (::ManagerBase* m : std::vector<::ManagerBase*>{release, database, owned, goals}) {
            // A routine that does not end stops the start-up at once. An unsuccessful one only
            // turns the result false, and the managers after it are still initialised.
            if (!Run(m->InitializeManager())) return false;
            ok = ok && m->SuccessfulInit();
        }
        return ok;
    }

    // Leaves the services and the published content alone, so a test can call StartManagers again
    // as a second start on the same files. The pointers are nulled because their objects are gone,
    // and the closing Step gives the runtime a frame to finish the destruction.
    void DestroyManagers() {
        for (auto* go : managerObjects) engine::Destroy(go);
        managerObjects.clear();
        release = nullptr;
        database = nullptr;
        owned = nullptr;
        goals = nullptr;
        runtime.Step();
    }

    // Managers go before the services they read from. With nothing started both lists are empty,
    // so the destructor can call this after any test.
    void DestroyAll() {
        DestroyManagers();
        for (auto* go : objects) engine::Destroy(go);
        objects.clear();
        bundles = nullptr;
        runtime.Step();
    }

    // --- content pieces

    static std::string Bytes(const cardtables::CardTableData& table) {
        // The range constructor keeps zero bytes, which a binary table may contain and a C string
        // would end at.
        const auto bytes = cardtables::WriteCardTable(table);
        return std::string(bytes.begin(), bytes.end());
    }
    static cardtables::CardTableData Table(const std::string& setId, int cards, int placeholders = 0) {
        cardtables::CardSetOptions options;
        options.setId = setId;
        options.cards = cards;
        options.placeholderCards = placeholders;
        return cardtables::GenerateCardTable(options);
    }
    // Package and asset names are lower-cased together: "ALP1" becomes asset alp1 in package
    // db_alp1.
    static contentpack::PackageSpec TablePackage(const std::string& databaseName,
                                                 const cardtables::CardTableData& table) {
        const std::string lower = engine::AsciiLower(databaseName);
        return {"db_" + lower, "", {contentpack::TextAssetEntry(lower, Bytes(table))}};
    }
    // Only the names are lower-cased. For "ALP1" the package is carddata_alp1, while the JSON
    // keeps the id as given and the title reads "Set ALP1".
    static contentpack::PackageSpec SetPackage(const std::string& setId,
                                               const std::vector<std::string>& alternates = {}) {
        nlohmann::json info{{"setTitle", "Set " + setId}, {"setId", setId}, {"setAlternateIds", alternates}};
        const std::string lower = engine::AsciiLower(setId);
        return {"carddata_" + lower, "", {contentpack::DataAssetEntry(lower, "SetInfo", info.dump())}};
    }
    // The seriesinfo_ part keeps a series apart from a set of the same id, whose package would be
    // carddata_ and the id alone.
    static contentpack::PackageSpec SeriesPackage(const std::string& seriesId) {
        nlohmann::json info{{"seriesID", seriesId}, {"seriesTitle", "Series " + seriesId}};
        const std::string lower = engine::AsciiLower(seriesId);
        return {"carddata_seriesinfo_" + lower,
                "",
                {contentpack::DataAssetEntry("seriesinfo_" + lower, "SeriesInfo", info.dump())}};
    }
    // Holds a single marker text and no images, which is enough for a test that only asks whether
    // the package is loaded or cached.
    static contentpack::PackageSpec ThumbsPackage(const std::string& setId, int index) {
        const std::string name = "thumbs_" + engine::AsciiLower(setId) + "_" + std::to_string(index) + "_en";
        return {name, "", {contentpack::TextAssetEntry("marker", "x")}};
    }
    static contentpack::PackageSpec ManifestPackage(
        const std::vector<std::pair<std::string, std::vector<std::string>>>& series) {
        // The array is created explicitly, so a call without any series still writes an empty
        // seriesToLoad instead of leaving the key out.
        nlohmann::json manifest{{"seriesToLoad", nlohmann::json::array()}};
        for (const auto& [id, sets] : series)
            manifest["seriesToLoad"].push_back({{"seriesID", id}, {"setsToLoad", sets}});
        return {"carddatamanifest",
                "",
                {contentpack::DataAssetEntry("carddatamanifest", "CardDataManifest", manifest.dump())}};
    }
    // Takes finished text rather than releases, so a test can also publish a schedule that
    // Schedule would not produce.
    static contentpack::PackageSpec SchedulePackage(const std::string& json) {
        return {"releasedateinfo", "", {contentpack::TextAssetEntry("releasedateinfo", json, ".json")}};
    }
    // One release per (set, database, date) in the order given; an empty date list is no release.
    static std::string Schedule(
        const std::vector<std::tuple<std::string, std::string, std::string>>& releases,
        const std::vector<std::vector<std::string>>& patterns = {}) {
        // Patterns belong to releases by position. With two releases and one pattern list, the
        // second release gets an empty assetBundles, and surplus pattern lists are ignored.
        nlohmann::json root{{"releases", nlohmann::json::array()}};
        for (std::size_t i = 0; i < releases.size(); ++i) {
            const auto& [set, db, date] = releases[i];
            // The array is spelled out for cardDatabases because nested braces alone leave it to
            // the JSON library to choose between array and object.
            nlohmann::json r{
                {"releaseDateUTC", date},
                {"cardDatabases", nlohmann::json::array({{{"seriesID", set}, {"databaseName", db}}})},
                {"assetBundles", i < patterns.size() ? patterns[i] : std::vector<std::string>{}}};
            root["releases"].push_back(r);
        }
        return root.dump();
    }

    // Declared first and so destroyed last, after the runtime and the coordinator that may still
    // use files below it.
    engine::testing::TempFolder temp;
    engine::Runtime runtime;
    StandInCoordinator coordinator;
    core::DateTime now = core::MakeDateTime(2026, 6, 1, 12, 0);
    // Services and managers are kept in separate lists because managers can be destroyed and made
    // again while the services stay.
    std::vector<engine::GameObject*> objects;
    std::vector<engine::GameObject*> managerObjects;
    content::AssetBundleManager* bundles = nullptr;
    catalogue::ReleaseManager* release = nullptr;
    catalogue::CardDatabase* database = nullptr;
    catalogue::PlayerCardsOwned* owned = nullptr;
    catalogue::GoalsManager* goals = nullptr;
};

}  // namespace catalogue_manager_test
