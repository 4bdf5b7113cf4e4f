// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/boot/CardCollectorManager.h"
#include "app/boot/Scenes.h"
#include "content/config/ConfigSetup.h"
#include "content/localization/LocalizationAssetStub.h"
#include "core/build/GameVersionInfo.h"
#include "engine/audio/AudioBackend.h"
#include "engine/device/BuildFlags.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "ui/shell/ConfirmDialog.h"

namespace boot_test {

namespace fs = std::filesystem;

// Gives boot tests a complete app environment in a temporary folder, with helpers to start it and
// click through its dialogs. The fixture's constructor redirects the process-wide folders,
// preferences, build flags and server address, and its destructor puts them back. A test adjusts
// `config` or the files first, then calls Boot, and then steps the runtime until a dialog or the
// "Start Game" log line appears. That log line is how the helpers recognise that start-up has
// finished.
inline std::string Stub(const std::string& key) {
    return content::LocalizationAssetStub::instance()->GetString(key);
}

// The boot scene on a file:// content tree of the test's own: the fixture's manifest and English
// language package, a probe file, a web configuration and the legal texts. Development build unless a
// test says otherwise; the consent is already given so start-up runs through unless a test asks for it.
class BootTest : public ::testing::Test {
  protected:
    BootTest() {
        tree = temp.path() / "server";
        // These settings belong to the process, not to the fixture, so each test points them at
        // its own folder before anything is loaded.
        engine::AppFolders::SetDataFolderOverride(temp.path() / "data");
        engine::AppFolders::SetCacheFolderOverride(temp.path() / "cache");
        engine::PlayerPrefs::ResetForTests(temp.path() / "data");
        engine::BuildFlags::SetDevelopmentBuild(true);
        engine::BuildFlags::SetEditor(false);
        engine::audio::AudioSystem::UseNullBackend();
        engine::Screen::SetSize(1080, 1920);
        const fs::path fixture = fs::path(CC_SOURCE_DIR) / "tests" / "fixtures" / "boot";
        // Also creates the tree folder itself, which the manifest copy below needs.
        fs::create_directories(tree / "localization");
        fs::copy_file(fixture / "manifestBin", tree / "manifestBin");
        fs::copy_file(fixture / "localization" / "localization_en",
                      tree / "localization" / "localization_en");
        Write("ping.txt", "ok");
        Write("legal/tou_en.txt", "Terms of use");
        Write("legal/privacy_en.txt", "Privacy notice");
        // Must come after `tree` is set, because base() is built from it.
        Oxel::Build::GameVersionInfo::instance()->OverrideActiveServerEnvValues("Sample", "S", "", base());
        config = {{"contentpath", base()},         {"manifestVersion", "1"},
                  {"consent_version", "1"},        {"legal_date", "12/1/2026_9:00AM"},
                  {"tou_path", base() + "legal/"}, {"privacy_path", base() + "legal/"}};
        engine::PlayerPrefs::SetString("ackConsent", "true");
        // Matches the "consent_version" of "1" in the configuration above. A test that wants the
        // consent dialog has to change one of the two sides.
        engine::PlayerPrefs::SetInt("consentVersion", 1);
        app::RegisterScenes(runtime.world());
        // The catalogue's managers need catalogue content, which this tree does not hold: plain managers
        // stand in for them, in a restarted run too.
        for (const char* name : {"ReleaseManager", "CardDatabase", "PlayerCardsOwned", "GoalsManager"})
            runtime.world().RegisterTemplate(name,
                                             [](engine::GameObject& root) { root.AddComponent<StandIn>(); });
    }
    // Adds nothing to ManagerBase, so it loads no catalogue content.
    struct StandIn : ManagerBase {};
    ~BootTest() override {
        // Comes first, while the folders, preferences and server address still point at this
        // test's data, so that objects being torn down don't meet the restored settings.
        runtime.Shutdown();
        engine::Debug::SetFilterLogType(engine::LogType::Log);
        engine::BuildFlags::SetDevelopmentBuild(false);
        engine::BuildFlags::SetEditor(false);
        content::LocalizationAssetStub::SetInstance(nullptr);
        Oxel::Build::GameVersionInfo::instance()->ClearOverrideActiveServer();
        engine::AppFolders::SetDataFolderOverride({});
        engine::AppFolders::SetCacheFolderOverride({});
        engine::PlayerPrefs::ResetForTests();
    }

    // Ends in a slash because callers append relative paths directly, as in base() + "legal/".
    std::string base() const { return "file://" + tree.string() + "/"; }
    // The assertion ends only this helper, since a fatal failure returns from the function it
    // stands in; the caller carries on with the test marked as failed.
    void Write(const std::string& file, const std::string& text) {
        ASSERT_TRUE(engine::FileIO::WriteAtomic(tree / file, text).ok());
    }
    void Remove(const std::string& file) { fs::remove(tree / file); }

    // Writes the configuration where the build settings look for it, then loads the boot scene.
    CardCollectorManager& Boot() {
        // A test that clears `writeConfig` supplies its own content tree instead.
        if (writeConfig) {
            nlohmann::json data = nlohmann::json::object();
            for (const auto& [k, v] : config) data[k] = v;
            std::string url = content::ConfigSetup::instance()->GetConfigPath(false);
            const std::string prefix = "file://";
            const fs::path file = url.substr(prefix.size());
            fs::create_directories(file.parent_path());
            // The settings sit under a "data" member. EXPECT is used because ASSERT needs a
            // function that returns void.
            EXPECT_TRUE(engine::FileIO::WriteAtomic(file, nlohmann::json{{"data", data}}.dump()).ok());
        }
        runtime.world().LoadSceneNow(app::kBootScene, engine::LoadSceneMode::Single);
        // Set only here, so after a restart scene the pointer still names the first run's manager;
        // tests that restart must look up the instance again.
        coordinator = CardCollectorManager::instance();
        return *coordinator;
    }

    bool StepUntil(const std::function<bool()>& done, int frames = 20000) {
        return runtime.StepUntil(done, frames);
    }

    std::vector<ConfirmDialog*> Dialogs() { return runtime.world().FindObjectsOfType<ConfirmDialog>(); }
    ConfirmDialog* WaitForDialog() {
        // Also stops at the end of loading, so a start-up without dialogs doesn't use up the whole
        // frame allowance.
        StepUntil([&] { return !Dialogs().empty() || log.Contains("Start Game"); });
        auto dialogs = Dialogs();
        // Null means that loading finished or the frames ran out with no dialog open.
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    static std::string TextOf(ConfirmDialog& dialog) {
        return dialog.dialogText->GetComponent<engine::Text>()->text();
    }
    static std::vector<std::string> ButtonsOf(ConfirmDialog& dialog) {
        std::vector<std::string> out;
        for (auto* button : dialog.buttonGroup->gameObject().GetComponentsInChildren<engine::Button>())
            out.push_back(button->GetComponentInChildren<engine::Text>(true)->text());
        return out;
    }
    // Invokes the first button whose label matches exactly. A missing label marks the test as
    // failed but doesn't stop it.
    static void Press(ConfirmDialog& dialog, const std::string& label) {
        for (auto* button : dialog.buttonGroup->gameObject().GetComponentsInChildren<engine::Button>())
            if (button->GetComponentInChildren<engine::Text>(true)->text() == label) {
                button->onClick.Invoke();
                return;
            }
        ADD_FAILURE() << "no button " << label;
    }
    // Proceeds past every start-up dialog until loading finishes; the texts of the dialogs seen.
    std::vector<std::string> ProceedToEnd(int maxDialogs = 8) {
        std::vector<std::string> seen;
        // The limit on dialogs ends the loop even if a dialog keeps coming back after each press.
        while (!log.Contains("Start Game") && static_cast<int>(seen.size()) < maxDialogs) {
            ConfirmDialog* dialog = WaitForDialog();
            if (!dialog) break;
            seen.push_back(TextOf(*dialog));
            Press(*dialog, CardCollectorManager::kDebugProceed);
            // Waits for the pressed dialog to go away; otherwise the next turn could find it again
            // and record its text twice.
            StepUntil([&] { return Dialogs().empty(); }, 200);
        }
        return seen;
    }

    // Members are destroyed in reverse order, so the folder outlives the log capture and the
    // runtime declared below it.
    engine::testing::TempFolder temp;
    fs::path tree;
    // Read by Boot, so changes made after that call have no effect on the written file.
    std::map<std::string, std::string> config;
    bool writeConfig = true;
    // Declared before the runtime so that it is already capturing when the runtime is made and
    // still there when it is destroyed.
    engine::LogCapture log;
    engine::Runtime runtime;
    // Null until Boot has run.
    CardCollectorManager* coordinator = nullptr;
};

}  // namespace boot_test
