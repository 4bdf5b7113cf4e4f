// SPDX-License-Identifier: MIT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot/Scenes.h"
#include "app/cli/AppOptions.h"
#include "app/cli/InputSteps.h"
#include "app/cli/ScriptRunner.h"
#include "core/build/GameVersionInfo.h"
#include "engine/device/BuildFlags.h"
#include "engine/files/AppFolders.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"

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

    if (!options.dataDir.empty()) engine::AppFolders::SetDataFolderOverride(options.dataDir);
    if (auto info = Oxel::Build::GameVersionInfo::instance()) {
        engine::BuildFlags::SetDevelopmentBuild(info->DevelopmentBuild);
        if (!options.content.empty()) {
            const auto env = info->activeServerEnv().value_or(ServerEnv{});
            info->OverrideActiveServerEnvValues(env.envName, env.abbreviation, env.apiPath,
                                                app::ContentAddress(options.content));
        }
    }

    // Until the window lands every run is headless: virtual frame steps, paced at the target rate.
    engine::Runtime runtime;
    runtime.clock().SetPaced(true);
    app::RegisterScenes(runtime.world());
    runtime.world().LoadSceneNow(app::kBootScene, engine::LoadSceneMode::Single);

    if (!script.empty()) {
        app::RegisterInputSteps();
        auto* host = engine::GameObject::Create("ScriptRunner");
        engine::DontDestroyOnLoad(*host);
        host->AddComponent<app::ScriptRunner>().steps = std::move(script);
    }

    if (options.seconds) {
        runtime.StepSeconds(*options.seconds);
        if (!runtime.quitRequested()) runtime.Quit(0);
    } else if (options.scriptFile.empty()) {
        // Nothing is built on the boot scene yet: one frame shows it loads, then the run ends.
        runtime.Step();
        runtime.Quit(0);
    }
    const int status = runtime.Run();
    engine::PlayerPrefs::Shutdown();
    return status;
}
