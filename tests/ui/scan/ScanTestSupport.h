// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/Permissions.h"
#include "engine/files/FileIO.h"
#include "engine/prefs/PlayerPrefs.h"
#include "scanner/ImageDetectionPipeline.h"
#include "scanner/WebCamTextureHelper.h"
#include "tests/ui/browse/BrowseTestSupport.h"
#include "tools/contenthash/ContentHash.h"
#include "tools/contentscan/ScanTipPictures.h"
#include "ui/scan/CheckCameraPermissions.h"
#include "ui/scan/ScanCardOverlayAltUI.h"
#include "ui/scan/ScanScreenView.h"
#include "ui/scan/ScanTemplates.h"
#include "ui/scan/ScanTipsManager.h"
#include "ui/scan/ScanToggleButtonActions.h"
#include "ui/scan/ScannedCardManager.h"
#include "ui/scan/ScannedCardRow.h"

namespace scan_test {

namespace fs = std::filesystem;

// The browse tests' sample catalogue as a tree of its own, with the hash table computed from its card
// images, the tip pictures and a probe file, written once per test program.
struct ScanSample {
    const contentcards::CatalogueContent& content = browse_test::SampleContent::Get().content;
    fs::path root;

    static const ScanSample& Get() {
        static ScanSample sample = [] {
            ScanSample s;
            s.root = fs::temp_directory_path() / ("cc-scan-content-" + std::to_string(::getpid()));
            fs::remove_all(s.root);
            std::vector<contentpack::BuiltPackage> built;
            for (const auto& spec : s.content.packages) built.push_back(contentpack::BuildPackage(spec));
            built.push_back(contentpack::BuildPackage(contenthash::HashesPackageFor(s.content.packages)));
            built.push_back(contentpack::BuildPackage(contentscan::ScanTipsPackage()));
            const std::string error =
                contentpack::WriteContentTree(s.root, built, {"1", "2026-12-27", "1.0"});
            if (!error.empty()) throw std::runtime_error(error);
            if (!engine::FileIO::WriteAtomic(s.root / "ping.txt", "ok\n"))
                throw std::runtime_error("cannot write the probe file");
            std::atexit([] { fs::remove_all(Get().root); });
            return s;
        }();
        return sample;
    }
};

// The scan tab and its result overlay in the content scene's frame, on the sample catalogue served from
// a folder, with the catalogue's managers, telemetry and the scan texts. The vote is fed directly: these
// tests run without a camera.
class ScanTest : public browse_test::BrowseTest {
  protected:
    ScanTest() {
        scanner::WebCamTextureHelper::Reset();
        for (const auto& built : contentloc::BuildLocalizationPackages(ScanSample::Get().content.texts)) {
            if (built.name != std::string(content::LocalizationManager::kPackagePrefix) + "en") continue;
            loc->loadedLocTable = engine::packages::AssetBundle::LoadFromMemory(built.name, built.bytes)
                                      ->LoadAsset<content::LocalizationAsset>(built.name);
        }
        coordinator.guid = "11111111-2222-3333-4444-555555555555";
    }
    ~ScanTest() override {
        scanner::WebCamTextureHelper::Reset();
        engine::Permissions::SetCameraPermission(true);
    }

    // Services and managers on the scan sample, then the scan tab shown; tipsSeen keeps the first-time
    // tips from opening.
    void StartScan(bool tipsSeen = true) {
        const auto& sample = ScanSample::Get();
        network = &engine::GameObject::Create("NetworkHandler")->AddComponent<content::NetworkHandler>();
        // Resuming after a result turns scanning on, which checks the connection.
        network->internetTestAddress = engine::FileUrlFromPath(sample.root / "ping.txt");
        StartManagers(sample.content, engine::FileUrlFromPath(sample.root));
        if (HasFatalFailure()) return;
        // As start-up does before the content scene loads.
        ASSERT_TRUE(Run(bundles->LoadAssetBundle("hashes", 0, {}, true)));
        if (tipsSeen) engine::PlayerPrefs::SetInt("scanTipPopup", 1);
        ui::search::RegisterTemplates(runtime.world());
        ui::browse::RegisterTemplates(runtime.world());
        ui::scan::RegisterTemplates(runtime.world());
        parts = ui::scan::BuildScanScreen(frame, *host);
        runtime.Step();
        Tap("TabScan");
        Settle();
    }

    // The vote announces `label` with the runner-ups, as three agreeing scan ticks do.
    void Announce(const std::string& label, const std::vector<std::string>& runnerUps = {}) {
        scanner::ResultList results{{label, 1.0}};
        for (const auto& other : runnerUps) results.push_back({other, 20.0});
        parts.pipeline->classHistory.ResumeCallbacks();
        for (int i = 0; i < 3; ++i) parts.pipeline->classHistory.RegisterClassification(results);
    }
    // Announces and waits until the overlay has revealed the card.
    void Scan(const std::string& label, const std::vector<std::string>& runnerUps = {}) {
        Announce(label, runnerUps);
        ASSERT_TRUE(StepUntil([&] { return Shown("ScanResultClose"); }));
        runtime.StepSeconds(3);
    }

    std::vector<browse_test::RecordingEndpoint::Sent> Events() const {
        return telemetry->Named("card-scanned");
    }
    bool Loaded(const std::string& package) { return bundles->IsAssetBundleLoaded(package); }
    std::vector<ConfirmDialog*> Dialogs() { return runtime.world().FindObjectsOfType<ConfirmDialog>(); }
    bool BlockerUp() const { return host->inputBlocker && host->inputBlocker->activeSelf(); }

    // The index-th set of the sample that is released, enabled and no promo set.
    static std::string SetOf(int index) {
        for (const auto& set : ScanSample::Get().content.sets)
            if (!set.future && !set.disabled && !set.promo && set.alternateId.empty() && index-- == 0)
                return set.setId;
        throw std::runtime_error("not so many plain sets in the sample");
    }
    // The card key of a card of set `index` of the sample: "alp1_12_en".
    static std::string Key(int set, const std::string& number) {
        return engine::AsciiLower(SetOf(set)) + "_" + number + "_en";
    }

    ui::scan::ScanScreenParts parts;
    content::NetworkHandler* network = nullptr;
};

}  // namespace scan_test
