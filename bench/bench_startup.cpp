// SPDX-License-Identifier: MIT
// Start-up as a user waits for it: the real boot scene from its first frame to "Start Game", on the 12-set
// sample and on the 150-set catalogue of 200 cards each, served by contentserve over loopback HTTP.
// Cold: a new data folder and an empty package cache. Warm: the same folders again, with everything an
// earlier start-up fetched cached. Both with the consent already given, so the gate passes at its first
// poll. Virtual clock paced at the app's 30 frames a second, as the app runs.
//
// Printed per run ("name value unit"): the frames and the seconds to "Start Game", the seconds of work on
// the main thread (the rest is waiting out frame budgets), and beside them the floor: the frames that the
// start-up's own waits require (the table in FloorRows), its seconds, and the ratio of the seconds to the
// floor's; then the goal where there is one.
//
// Options: --only sample|large, --workers N (the content manager's senders at once, in place of the
// scene's value), --delay-ms N and --kbps N (the server's, to see start-up over a slower line), --trace
// (every message of each run with its frame).
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot/CardCollectorManager.h"
#include "app/boot/Scenes.h"
#include "content/assets/AssetBundleManager.h"
#include "core/build/GameVersionInfo.h"
#include "engine/audio/AudioBackend.h"
#include "engine/device/BuildFlags.h"
#include "engine/device/SafeArea.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/Log.h"
#include "engine/object/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/PangoTextMeasurer.h"
#include "engine/routine/Runtime.h"
#include "engine/time/FrameClock.h"
#include "tools/contentgen/lib/ContentGen.h"
#include "tools/contentserve/lib/ContentServer.h"
#include "tools/contentserve/lib/WebConfigRebase.h"
#include "ui/shell/MusicManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFrameRate = 30;
constexpr int kMaxFrames = 30 * 120;

struct TreeSpec {
    const char* name;
    int sets;
    int cardsPerSet;
    bool large;
    double warmGoal;  // seconds; 0 for none
    double coldGoal;
};

const TreeSpec kTrees[] = {{"sample12", 12, 30, false, 2.5, 0}, {"large150", 150, 200, true, 4.0, 6.0}};
constexpr double kFloorRatioGoal = 1.2;

// What the content of a tree makes start-up fetch, read from what the server answered on a cold start.
struct Shape {
    int languagePackages = 0;
    int series = 0;
    int setRequests = 0;  // card table and set description packages, alternate tables included
    int setChain = 2;     // packages one set loads one after another: table, description, alternate table
};

Shape ShapeOf(const std::vector<std::string>& served) {
    Shape s;
    std::set<std::string> tables, descriptions;
    for (const auto& path : served) {
        const std::string name = fs::path(path).filename().string();
        if (name.rfind("localization_", 0) == 0) {
            ++s.languagePackages;
        } else if (name.rfind("carddata_seriesinfo_", 0) == 0) {
            ++s.series;
        } else if (name.rfind("db_", 0) == 0) {
            ++s.setRequests;
            tables.insert(name.substr(3, name.find('_', 3) - 3));
        } else if (name.rfind("carddata_", 0) == 0 && name != "carddatamanifest") {
            ++s.setRequests;
            descriptions.insert(name.substr(9));
        }
    }
    // A table without a description of its own is an alternate id's, loaded after its set's description.
    for (const auto& id : tables)
        if (!descriptions.count(id)) s.setChain = 3;
    return s;
}

// The waits of start-up, in frames at 30 a second, named by what waits. A request (the probe, a download)
// is sent in one frame and answered over loopback before the next, so it waits one frame; a package found
// in the cache waits for none; a routine that ends lets its caller go on in the same frame. The request
// queue lets at most `workers` packages download at once, one frame a wave.
struct FloorRow {
    const char* what;
    int cold;
    int warm;
};

std::vector<FloorRow> FloorRows(const Shape& s, int workers) {
    const int waves = (s.setRequests + workers - 1) / workers;
    return {
        {"the boot scene's first frame, in which start-up begins", 1, 1},
        {"reachability probe: one request", 1, 1},
        {"web configuration: one request", 1, 1},
        {"content manifest: one request (cached when warm)", 1, 0},
        {"language packages", s.languagePackages, 0},
        {"release schedule package", 1, 0},
        {"catalogue manifest package", 1, 0},
        {"each series in turn: its description, then its logo", 2 * s.series, 0},
        {"sets together: table and description packages, assetBundleWorkers at once",
         std::max(s.setChain, waves), 0},
        {"catalogue: one frame before it ends", 1, 1},
        {"owned cards: one frame before it ends", 1, 1},
        {"goals package, then one frame before it ends", 2, 1},
        {"legal texts: terms, then privacy (cached when warm), then one frame", 3, 1},
        {"debug tools: one frame before they end", 1, 1},
        {"hashes package", 1, 0},
        {"first content scene: its additive load", 1, 1},
        {"wait 0.5 s", kFrameRate / 2, kFrameRate / 2},
    };
}

int FloorFrames(const std::vector<FloorRow>& rows, bool cold) {
    int frames = 0;
    for (const auto& row : rows) frames += cold ? row.cold : row.warm;
    return frames;
}

// --- content trees

fs::path ContentRoot() {
    return fs::path(CC_BENCH_CONTENT_DIR);
}

// The newest of the content tools the bench was built with: a tree older than that is written again.
fs::file_time_type ToolsTime() {
    auto newest = fs::file_time_type::min();
    std::stringstream list(CC_CONTENT_TOOLS);
    std::string file;
    std::error_code ec;
    while (std::getline(list, file, '|'))
        if (auto t = fs::last_write_time(file, ec); !ec) newest = std::max(newest, t);
    return newest;
}

std::optional<fs::path> ConfigFile(const fs::path& tree) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(tree / "Config", ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->path().extension() == ".json") return it->path();
    return {};
}

// Points the tree's web configuration at the server's address: every value that names the old base.
bool Rebase(const fs::path& tree, const std::string& base) {
    const auto file = ConfigFile(tree);
    if (!file) return false;
    auto text = engine::FileIO::ReadAll(*file);
    if (!text) return false;
    const auto rebased = contentserve::RebaseWebConfig(*text, base);
    return rebased && engine::FileIO::WriteAtomic(*file, *rebased).ok();
}

std::optional<fs::path> PrepareTree(const TreeSpec& spec) {
    const fs::path tree = ContentRoot() / spec.name;
    const fs::path marker = tree / contentgen::kCompleteMarker;
    std::error_code ec;
    const auto written = fs::last_write_time(marker, ec);
    if (ec || written < ToolsTime()) {
        std::printf("# writing the %s content tree into %s\n", spec.name, tree.string().c_str());
        std::fflush(stdout);
        fs::remove_all(tree, ec);
        contentgen::Options options;
        options.out = tree;
        options.baseUrl = "http://127.0.0.1:1/";
        options.sets = spec.sets;
        options.cardsPerSet = spec.cardsPerSet;
        options.large = spec.large;
        if (const std::string error = contentgen::Generate(options); !error.empty()) {
            std::fprintf(stderr, "bench_startup: %s\n", error.c_str());
            return {};
        }
    }
    return tree;
}

// --- one start-up

struct RunResult {
    bool started = false;
    int workers = 0;  // the content manager's senders at once
    int frames = 0;
    double seconds = 0;
    double work = 0;
    std::vector<std::string> errors;
    std::vector<std::string> served;
};

// Release builds log errors only, so "Start Game" shows in what the same step does next: the end-of-loading
// clip starts playing.
bool StartedGame() {
    CardCollectorManager* coordinator = CardCollectorManager::instance();
    MusicManager* music = MusicManager::instance();
    return coordinator && music && music->_audioSource && coordinator->_endLoadingAudioClip &&
           music->_audioSource->clip() == coordinator->_endLoadingAudioClip;
}

// --trace: every message of the run, with the frame it came in (a development build, so that all pass).
bool gTrace = false;

RunResult StartUp(contentserve::ContentServer& server, const fs::path& data, int workers) {
    engine::AppFolders::SetDataFolderOverride(data);
    engine::AppFolders::SetCacheFolderOverride(data / "cache");
    engine::PlayerPrefs::ResetForTests(data);
    engine::PlayerPrefs::SetString("ackConsent", "true");
    engine::PlayerPrefs::SetInt("consentVersion", 1);
    engine::PlayerPrefs::Save();
    if (auto info = Oxel::Build::GameVersionInfo::instance()) {
        engine::BuildFlags::SetDevelopmentBuild(info->DevelopmentBuild || gTrace);
        if (gTrace)
            content::AssetBundleSettings::instance()->logLevel = content::AssetBundleLogLevel::Verbose;
        const auto env = info->activeServerEnv().value_or(ServerEnv{});
        info->OverrideActiveServerEnvValues(env.envName, env.abbreviation, env.apiPath, server.BaseUrl());
    }
    RunResult r;
    const std::size_t servedBefore = server.served().size();
    const int listener =
        engine::Debug::AddListener([&r](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception)
                r.errors.push_back(text);
            if (gTrace)
                std::printf("#   @%lld %s\n", static_cast<long long>(engine::Time::frameCount()),
                            text.substr(0, text.find('\n')).c_str());
        });
    {
        engine::Runtime runtime;
        runtime.clock().SetPaced(true);
        app::RegisterScenes(runtime.world());
        runtime.world().LoadSceneNow(app::kBootScene, engine::LoadSceneMode::Single);
        if (auto* bundles = content::AssetBundleManager::instance()) {
            if (workers > 0) bundles->assetBundleWorkers = workers;
            r.workers = bundles->assetBundleWorkers;
        }
        const auto start = Clock::now();
        while (r.frames < kMaxFrames && !r.started) {
            runtime.Step();
            ++r.frames;
            r.started = StartedGame();
        }
        r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        r.work = r.seconds - runtime.clock().waitedSeconds();
    }
    engine::Debug::RemoveListener(listener);
    engine::Debug::SetFilterLogType(engine::LogType::Log);
    engine::PlayerPrefs::Shutdown();
    const auto served = server.served();
    r.served.assign(served.begin() + static_cast<std::ptrdiff_t>(servedBefore), served.end());
    return r;
}

void Print(const std::string& name, double value, const char* unit, int decimals = 3) {
    std::printf("%s %.*f %s\n", name.c_str(), decimals, value, unit);
}

void Report(const std::string& name, const RunResult& r, int floorFrames, double goal) {
    const double floorSeconds = static_cast<double>(floorFrames) / kFrameRate;
    if (!r.started) std::printf("# %s: no \"Start Game\" within %d frames\n", name.c_str(), kMaxFrames);
    Print(name + "_frames", r.frames, "frames", 0);
    Print(name + "_seconds", r.seconds, "s");
    Print(name + "_work_seconds", r.work, "s");
    Print(name + "_floor_frames", floorFrames, "frames", 0);
    Print(name + "_floor_seconds", floorSeconds, "s");
    Print(name + "_ratio_to_floor", r.seconds / floorSeconds, "x", 2);
    Print(name + "_errors", static_cast<double>(r.errors.size()), "errors", 0);
    for (std::size_t i = 0; i < r.errors.size() && i < 5; ++i)
        std::printf("#   error: %s\n", r.errors[i].c_str());
    if (goal > 0) {
        const bool met = r.started && r.seconds < goal && r.seconds / floorSeconds <= kFloorRatioGoal;
        std::printf("# %s goal: under %.1f s and within %.1fx of the floor: %s\n", name.c_str(), goal,
                    kFloorRatioGoal, met ? "met" : "NOT met");
    }
}

struct Args {
    std::string only;
    int workers = 0;
    int delayMs = 0;
    int kbps = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Args args;
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--trace") {
            gTrace = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) break;
        const std::string value = argv[i + 1];
        if (key == "--only")
            args.only = value;
        else if (key == "--workers")
            args.workers = std::stoi(value);
        else if (key == "--delay-ms")
            args.delayMs = std::stoi(value);
        else if (key == "--kbps")
            args.kbps = std::stoi(value);
    }
    engine::Debug::SetEchoToStderr(false);
    engine::audio::AudioSystem::UseNullBackend();
    engine::Screen::SetSize(1080, 1920);
    engine::SafeArea::ApplyToScreen();
    engine::render::PangoTextMeasurer::Install();

    const fs::path runs = fs::temp_directory_path() / ("cc-bench-startup-" + std::to_string(::getpid()));
    int status = 0;
    for (const TreeSpec& spec : kTrees) {
        if (!args.only.empty() && args.only != spec.name && !(args.only == "sample" && !spec.large) &&
            !(args.only == "large" && spec.large))
            continue;
        const auto tree = PrepareTree(spec);
        if (!tree) return 1;
        contentserve::ContentServer server({*tree, 0, args.kbps, args.delayMs});
        if (!server.error().empty() || !Rebase(*tree, server.BaseUrl())) {
            std::fprintf(stderr, "bench_startup: cannot serve %s: %s\n", tree->string().c_str(),
                         server.error().c_str());
            return 1;
        }
        server.Start();
        const fs::path data = runs / spec.name;
        fs::remove_all(data);
        const RunResult cold = StartUp(server, data, args.workers);
        const RunResult warm = StartUp(server, data, args.workers);

        const Shape shape = ShapeOf(cold.served);
        const auto rows = FloorRows(shape, std::max(1, cold.workers));
        const std::string line = args.kbps ? std::to_string(args.kbps) + " kbps" : "no throttle";
        std::printf(
            "# %s: %d sets of %d cards, %d series, %d set packages; assetBundleWorkers %d; server: "
            "%d ms delay, %s\n",
            spec.name, spec.sets, spec.cardsPerSet, shape.series, shape.setRequests, cold.workers,
            args.delayMs, line.c_str());
        std::printf("# floor (frames cold / warm):\n");
        for (const auto& row : rows) std::printf("#   %3d / %3d  %s\n", row.cold, row.warm, row.what);
        const std::string name = std::string("startup_") + spec.name;
        Report(name + "_cold", cold, FloorFrames(rows, true), spec.coldGoal);
        Report(name + "_warm", warm, FloorFrames(rows, false), spec.warmGoal);
        if (!cold.started || !warm.started) status = 1;
    }
    fs::remove_all(runs);
    return status;
}
