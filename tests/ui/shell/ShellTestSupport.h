// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/config/ConfigService.h"
#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationSettings.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "telemetry/analytics/AnalyticsManager.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/SFXManager.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/shell/LetterboxView.h"
#include "ui/shell/OptionsView.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/OverlayManagerView.h"
#include "ui/shell/ShellFrameView.h"
#include "ui/shell/ShellTemplates.h"
#include "ui/widgets/ButtonPress.h"

namespace shell_test {

// The content scene's frame as the app builds it: the overlay host with the options overlay, and the
// shell's screens and bars, with the services they talk to (texts, configuration, analytics, sounds).
// Nothing has started until a test steps the clock.
class ShellTest : public widgets_test::WidgetTest {
  protected:
    // The services and their texts are made before the views that talk to them, and the overlay
    // host before the letterbox and the options, which are both built into it.
    ShellTest() {
        // The app's screen.
        SetScreen(1080, 1920);
        settings = std::make_shared<content::LocalizationSettings>();
        settings->useLanguageTags = false;
        settings->alwaysUseEnglish = false;
        // The instance is shared by the whole process, so the destructor has to take it back.
        content::LocalizationSettings::SetInstance(settings);
        loc = &engine::GameObject::Create("Loc")->AddComponent<content::LocalizationManager>();
        loc->loadedLocTable = std::make_shared<content::LocalizationAsset>();
        for (const auto& [key, text] : Texts()) loc->loadedLocTable->locTable.Set(key, text);
        config = &engine::GameObject::Create("Config")->AddComponent<content::ConfigService>();
        analytics = &engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
        auto* sfx = engine::GameObject::Create("SFX");
        sfx->AddComponent<SFXManager>()._audioSource = &sfx->AddComponent<engine::AudioSource>();
        ui::shell::RegisterTemplates(runtime.world());
        // Loading this scene only counts, which lets a test see a restart without the app being
        // built again. The builder captures the fixture, so it must not run after the fixture is
        // gone.
        runtime.world().RegisterScene("RestartScene", [this](engine::Scene&) { ++restarts; });

        host = &ui::shell::BuildOverlayHost(*engine::GameObject::Create("OverlayCanvas"));
        ui::shell::BuildLetterbox(*host);
        options = &ui::shell::BuildOptionsOverlay(*host);
        frame = ui::shell::BuildShellFrame(*engine::GameObject::Create("ShellCanvas"));
    }
    // Clears the shared instance so that the next test doesn't start with these settings.
    ~ShellTest() override { content::LocalizationSettings::SetInstance(nullptr); }

    // Pairs of text key and shown text. Tests compare with the second of each: the dialog for a
    // disabled feature, for instance, is expected to read "Off".
    static std::vector<std::pair<std::string, std::string>> Texts() {
        return {{"ui_title_search", "Search"},
                {"ui_title_browse", "Browse"},
                {"ui_title_scan", "Scan"},
                {"ui_options_title", "Options"},
                {"ui_options_audio", "Audio"},
                {"ui_featuredisabled", "Off"},
                {"ui_options_settings", "Settings"},
                {"ui_yes", "Yes"},
                {"ui_no", "No"}};
    }

    static engine::GameObject& Find(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        if (!found) ADD_FAILURE() << "no active object " << name;
        return *found;
    }
    // The search finds active objects only, so one that exists but is switched off counts as not
    // shown.
    static bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    // An active descendant of an active object, both by name.
    static engine::GameObject* Under(const std::string& parent, const std::string& child) {
        engine::GameObject* root = engine::GameObject::Find(parent);
        return root ? Descendant(*root, child) : nullptr;
    }
    // Searches depth first in child order and never matches the root itself. An inactive child
    // cuts off its whole branch, so under an active root anything found is active too; null means
    // no match.
    static engine::GameObject* Descendant(engine::GameObject& root, const std::string& name) {
        for (int i = 0; i < root.childCount(); ++i) {
            engine::GameObject* child = root.GetChild(i);
            if (!child->activeSelf()) continue;
            if (child->name() == name) return child;
            if (engine::GameObject* deeper = Descendant(*child, name)) return deeper;
        }
        return nullptr;
    }
    // A missing object or one without a text gives a readable placeholder, so a comparison fails
    // with a message and doesn't crash.
    static std::string TextOf(engine::GameObject* object) {
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "(no text)";
    }

    // A real tap on an active object's centre, run to its end.
    void Tap(const std::string& name) {
        // The lookup gives either a point or an error, which becomes the failure message. A failed
        // assertion here ends only this helper, and the calling test goes on.
        auto centre = engine::ScriptedInput::CentreOf(name);
        ASSERT_TRUE(centre) << centre.error();
        RunInput(engine::ScriptedInput::Tap(*centre));
    }
    void Drag(engine::Vector2 from, engine::Vector2 to, float seconds) {
        RunInput(engine::ScriptedInput::Drag(from, to, seconds));
    }
    // Starts the input as a routine and steps the clock until it has ended; the limit turns an
    // input that never ends into a failure. Animations set off by the input may still be running
    // afterwards, so callers settle before checking.
    void RunInput(engine::Routine input) {
        const engine::RoutineHandle handle = runtime.StartRoutine(std::move(input));
        ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 600));
    }

    // The transparency of the whole screen comes from its canvas group, which the screen must
    // have.
    static float Alpha(MenuInfo& screen) { return screen.GetComponent<engine::CanvasGroup>()->alpha(); }
    std::string Title() const { return frame.menus->menuTitle->GetComponent<engine::Text>()->text(); }
    // Long enough for any page or screen change to finish.
    void Settle() { runtime.StepSeconds(1); }

    std::shared_ptr<content::LocalizationSettings> settings;
    // The raw pointers from here on refer to components that belong to their game objects; the
    // fixture doesn't delete them.
    content::LocalizationManager* loc = nullptr;
    content::ConfigService* config = nullptr;
    AnalyticsManager* analytics = nullptr;
    OverlayManager* host = nullptr;
    OptionsManager* options = nullptr;
    ui::shell::ShellFrame frame;
    // Raised by the builder of the restart scene, once for each load.
    int restarts = 0;
};

}  // namespace shell_test
