// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/object/World.h"
#include "engine/web/FileUrl.h"
#include "tests/app/boot/BootTestSupport.h"
#include "tools/contentgen/lib/ContentGen.h"
#include "tools/contentserve/lib/ContentServer.h"
#include "ui/shell/Restart.h"

namespace boot_test {
namespace {

// Start-up with every real manager on a tree that contentgen writes, as the app runs on it.
class GeneratedContentStartUp : public BootTest {
  protected:
    GeneratedContentStartUp() {
        // The fixture stands plain managers in for the catalogue's; these trees have the content for them.
        app::RegisterTemplates(runtime.world());
        writeConfig = false;
    }

    // Writes the tree under `base` and points the active server environment at it, as --content does.
    void UseTree(contentgen::Options options, const std::string& base) {
        options.out = generated;
        options.baseUrl = base;
        ASSERT_EQ(contentgen::Generate(options), "");
        Oxel::Build::GameVersionInfo::instance()->OverrideActiveServerEnvValues("Sample", "S", "", base);
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& m : log.messages)
            if (m.type == engine::LogType::Error || m.type == engine::LogType::Exception)
                out.push_back(m.text);
        return out;
    }

    int StartGames() const {
        int n = 0;
        for (const auto& text : log.Texts()) n += text == "Start Game";
        return n;
    }

    fs::path generated = temp.path() / "generated";
};

TEST_F(GeneratedContentStartUp, TheLargeCatalogueOverHttpStartsWithoutAnError) {
    contentserve::ContentServer server({temp.path(), 0, 0, 0});
    ASSERT_EQ(server.error(), "");
    contentgen::Options options;
    options.sets = 3;
    options.large = true;
    UseTree(options, server.BaseUrl() + "generated/");
    server.Start();
    Boot();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Start Game"); }, 100000));
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    // The catalogue, its series logos, the set logos that the browse list shows and the hash table came
    // over HTTP.
    const auto served = server.served();
    for (const char* path : {"/generated/carddatamanifest", "/generated/hashes", "/generated/alp_logo_en",
                             "/generated/alp1_logo_en"})
        EXPECT_NE(std::find(served.begin(), served.end(), path), served.end()) << path;
    EXPECT_EQ(std::count_if(served.begin(), served.end(),
                            [](const std::string& p) { return p.find("_logo_en") != std::string::npos; }),
              6);
}

// A warm start on the sample takes the frames its own waits require and no more: the first frame; one
// each for the reachability probe, the web configuration, the ends of the catalogue, owned-cards, goals,
// legal-texts and debug managers and the content scene's load; 15 for the wait of 0.5 s at 30 frames a
// second. Everything else (the cached manifest and packages, routines that end) goes on within its frame.
constexpr int kWarmStartFrames = 24;

TEST_F(GeneratedContentStartUp, AWarmStartOnTheSampleTakesOnlyTheFramesItsWaitsRequire) {
    UseTree({}, engine::FileUrlFromPath(generated) + "/");
    Boot();
    ASSERT_TRUE(StepUntil([&] { return StartGames() == 1; }, 100000));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    engine::Ref<CardCollectorManager> first(coordinator);

    // The restart scene brings the boot scene back with everything of the first start cached.
    (void)runtime.world().LoadScene(kRestartScene, engine::LoadSceneMode::Single);
    ASSERT_TRUE(StepUntil([&] { return !first && CardCollectorManager::instance() != nullptr; }));
    const auto firstFrame = runtime.clock().frameCount();
    ASSERT_TRUE(StepUntil([&] { return StartGames() == 2; }, 1000));
    const auto frames = runtime.clock().frameCount() - firstFrame + 1;
    EXPECT_LE(frames, kWarmStartFrames);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace boot_test
