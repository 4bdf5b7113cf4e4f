// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot/Scenes.h"
#include "app/boot/SyntheticCard.h"
#include "app/cli/AppOptions.h"
#include "app/cli/AppSetup.h"
#include "app/cli/InputSteps.h"
#include "app/cli/ScriptRunner.h"
#include "app/window/Screenshot.h"
#include "app/window/Window.h"
#include "catalogue/manager/CatalogueLanguage.h"
#include "content/localization/LocalizationSettings.h"
#include "core/build/GameVersionInfo.h"
#include "engine/audio/AudioBackend.h"
#include "engine/camera/CameraSourceSpec.h"
#include "engine/device/BuildFlags.h"
#include "engine/device/SafeArea.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/PangoTextMeasurer.h"
#include "engine/routine/Runtime.h"

namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "cardcollector: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    const app::AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }

    app::SetUpEngineForApp(options);

    std::vector<app::ScriptStep> script;
    if (!options.scriptFile.empty()) {
        std::ifstream in(options.scriptFile);
        if (!in) {
            std::fprintf(stderr, "cardcollector: cannot read script '%s'\n", options.scriptFile.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        script = app::ParseScript(text.str()).steps;
    }

    if (!options.camera.empty()) {
        // synthetic:CARDKEY shows that card's picture from the content; a key that names no card of the
        // content is read as a picture file.
        constexpr std::string_view kSynthetic = "synthetic:";
        if (std::string_view(options.camera).substr(0, kSynthetic.size()) == kSynthetic)
            app::SetSyntheticCardKey(options.camera.substr(kSynthetic.size()));
        const auto used = engine::camera::UseCameraSource(options.camera, app::SyntheticCardPicture);
        if (!used) {
            std::fprintf(stderr, "cardcollector: --camera: %s\n", used.error().c_str());
            return 2;
        }
    }
    engine::BuildFlags::SetDevelopmentBuild(options.development);
    if (auto info = Oxel::Build::GameVersionInfo::instance()) {
        engine::BuildFlags::SetDevelopmentBuild(info->DevelopmentBuild || options.development);
        if (!options.content.empty()) {
            const auto env = info->activeServerEnv().value_or(ServerEnv{});
            info->OverrideActiveServerEnvValues(env.envName, env.abbreviation, env.apiPath,
                                                app::ContentAddress(options.content));
        }
    }

    // The app is laid out for a phone's portrait screen; a window shows it scaled to fit.
    engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    engine::SafeArea::ApplyToScreen();
    // Layouts measure texts in the fonts they are drawn in.
    engine::render::PangoTextMeasurer::Install();

    // Virtual frame steps, paced at the target rate, in a window or headless alike.
    engine::Runtime runtime;
    runtime.clock().SetPaced(true);

    std::unique_ptr<app::Window> window;
    if (!options.headless) {
        if (HasDisplay()) {
            std::string error;
            window = app::Window::Open(runtime, "cardcollector", error);
            if (!window) engine::Debug::LogWarning("No window (" + error + "): running headless");
        } else {
            engine::Debug::Log("No display: running headless");
        }
    }
    if (window) engine::audio::AudioSystem::OpenDevice();

    // The catalogue's card names and image names are those of the language the screens show.
    catalogue::CatalogueLanguage::SetSource(
        [] { return content::LocalizationSettings::instanceOrDefaults()->GetLanguageTag(); });
    app::RegisterScenes(runtime.world());
    runtime.world().LoadSceneNow(app::kBootScene, engine::LoadSceneMode::Single);

    app::ScriptRunner::SetHandler("screenshot", [](const app::ScriptStep& step, std::string& error) {
        return app::ScreenshotStep(step.rest, error);
    });
    if (!script.empty()) {
        app::RegisterInputSteps();
        auto* host = engine::GameObject::Create("ScriptRunner");
        engine::DontDestroyOnLoad(*host);
        host->AddComponent<app::ScriptRunner>().steps = std::move(script);
    }

    if (options.seconds) {
        runtime.StepSeconds(*options.seconds);
        if (!runtime.quitRequested()) runtime.Quit(0);
    } else if (options.scriptFile.empty() && !window) {
        // Nothing is built on the boot scene yet: one frame shows it loads, then the run ends.
        runtime.Step();
        runtime.Quit(0);
    }
    // Runs the script, or the window until it is closed.
    while (!runtime.quitRequested()) runtime.Step();

    int status = runtime.exitCode();
    if (!options.screenshot.empty()) {
        const auto written = app::WriteScreenshot(options.screenshot);
        if (!written) {
            std::fprintf(stderr, "cardcollector: %s\n", written.error().c_str());
            if (status == 0) status = 1;
        }
    }
    runtime.Run();
    engine::audio::AudioSystem::UseNullBackend();
    window.reset();
    engine::PlayerPrefs::Shutdown();
    return status;
}
