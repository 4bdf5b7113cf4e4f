// SPDX-License-Identifier: MIT
// A full 1080 x 1920 frame of the card results grid while it scrolls: 30 cards of 250 x 350
// thumbnails, each with its owned toggle and label, drawn as the window draws it (native pixels into a
// buffer it keeps) by the renderer that keeps converted textures, and by one that converts every
// texture on every frame; and a frame of the full card viewer while its pager flips to the next card,
// three full card images of 630 x 880 in view, the middle one with a card material. Prints one
// "name value unit" line per figure and the ratio of the two grid figures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/LineReporter.h"
#include "bench/SampleApp.h"
#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/object/Screen.h"
#include "engine/render/UiRenderer.h"
#include "ui/cardview/FullCardOverlayView.h"
#include "ui/cardview/FullCardScroller.h"
#include "ui/cardview/LumoShaderMaterialManager.h"
#include "ui/search/ResultsGridView.h"
#include "ui/search/ScrollerController.h"
#include "ui/search/SearchTemplates.h"
#include "ui/shell/OverlayManagerView.h"
#include "ui/widgets/DragToSelect.h"

namespace {

constexpr int kCards = 30;

const bench::SampleTree& ContentTree() {
    static const bench::SampleTree tree = [] {
        contentcards::CatalogueOptions options;
        options.sets = 1;
        options.cardsPerSet = kCards;
        options.languages = {"en"};
        options.thumbnailWidth = 250;
        options.thumbnailHeight = 350;
        options.fullWidth = 630;
        options.fullHeight = 880;
        return bench::SampleTree("render", options);
    }();
    return tree;
}

struct Grid {
    std::unique_ptr<bench::SampleApp> app;
    ScrollerController* grid = nullptr;
};

Grid& TheGrid() {
    static Grid g;
    if (g.app) return g;
    engine::Screen::SetSize(1080, 1920);
    g.app = std::make_unique<bench::SampleApp>(ContentTree());
    g.app->StartManagers();
    g.app->LoadAllThumbnails();
    auto& strings = g.app->Add("LocalizationManager")->AddComponent<content::LocalizationManager>();
    strings.loadedLocTable = std::make_shared<content::LocalizationAsset>();
    strings.loadedLocTable->locTable.Set("ui_scanned", "Owned");
    strings.loadedLocTable->locTable.Set("ui_unscanned", "Not owned");
    ui::search::RegisterTemplates(*engine::World::Current());
    bench::ViewOnCanvas("BenchGrid",
                        [](engine::GameObject& root) { TheGrid().grid = &ui::search::BuildCardGrid(root); });
    g.app->runtime.Step();
    auto* database = catalogue::CardDatabase::instance();
    const auto cards = *database->QuerySet(database->GetAllSetInfosInOrder().front()->setId, "");
    auto* owned = catalogue::PlayerCardsOwned::instance();
    for (size_t i = 0; i < cards.size(); i += 3)
        owned->AcquireCard(cards[i]->GetSetId(), cards[i]->CardNumber());
    owned->MarkCardsAsOwned(cards);
    g.grid->SetupScroller(cards, nullptr);
    g.app->runtime.StepSeconds(1);
    return g;
}

// Each frame scrolls the grid 24 units, down to its end and back.
void ScrollingFrame(benchmark::State& state, bool cacheTextures) {
    engine::Debug::SetEchoToStderr(false);
    Grid& g = TheGrid();
    engine::RecyclingListView& list = *g.grid->myScroller;
    engine::render::UiRenderer renderer;
    renderer.cacheTextures = cacheTextures;
    float position = 0, step = 24;
    std::size_t shown = 0;
    // As the window draws: native pixels into a buffer kept from frame to frame.
    std::vector<std::uint32_t> pixels;
    const engine::World& world = *engine::World::Current();
    renderer.RenderArgb32(world, 1080, 1920, pixels);
    for (auto _ : state) {
        state.PauseTiming();
        position += step;
        if (position <= 0 || position >= list.ScrollSize()) step = -step;
        list.SetScrollPosition(position);
        g.app->runtime.Step();
        state.ResumeTiming();
        renderer.RenderArgb32(world, 1080, 1920, pixels);
        benchmark::DoNotOptimize(pixels.data());
        shown = list.activeCellViews().size();
    }
    state.counters["lines_shown"] = static_cast<double>(shown);
    state.counters["conversions"] = static_cast<double>(renderer.textureCache().conversions());
}
void BM_GridFrameConvertingEveryFrame(benchmark::State& state) {
    ScrollingFrame(state, false);
}
void BM_GridFrameWithTextureCache(benchmark::State& state) {
    ScrollingFrame(state, true);
}
BENCHMARK(BM_GridFrameConvertingEveryFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_GridFrameWithTextureCache)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The viewer opened on the grid's first three cards, their full images loaded.
FullCardScroller& TheViewer() {
    static FullCardScroller* scroller = nullptr;
    if (scroller) return *scroller;
    Grid& g = TheGrid();
    engine::World::Current()->RegisterTemplate("BenchViewerHost", [](engine::GameObject& root) {
        OverlayManager& host = ui::shell::BuildOverlayHost(root);
        scroller = ui::cardview::BuildFullCardOverlay(host).fullCardScroller.get();
    });
    engine::World::Current()->Instantiate("BenchViewerHost");
    g.app->runtime.Step();
    const auto& cards = g.grid->shownCards();
    scroller->Setup(catalogue::DataRowWrapperList(cards.begin(), cards.begin() + 3), 1);
    OverlayManager::instance()->OpenOverlay(FullCardOverlayManager::kOverlayIndex);
    g.app->runtime.StepUntil(
        [] {
            return !scroller->middleLoadingAnim->activeSelf() && !scroller->leftLoadingAnim->activeSelf() &&
                   !scroller->rightLoadingAnim->activeSelf();
        },
        100000);
    g.app->runtime.StepSeconds(1);
    scroller->middleImage->SetMaterial(LumoShaderMaterialManager::CardMaterials().front());
    return *scroller;
}

// Each frame moves the pager's content 36 units towards the next card, the neighbours showing through.
void BM_ViewerFlipFrame(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    FullCardScroller& viewer = TheViewer();
    Grid& g = TheGrid();
    DragToSelect& pager = *viewer.dragObj;
    engine::render::UiRenderer renderer;
    std::vector<std::uint32_t> pixels;
    const engine::World& world = *engine::World::Current();
    renderer.RenderArgb32(world, 1080, 1920, pixels);
    float x = 0;
    for (auto _ : state) {
        state.PauseTiming();
        x = x <= -1080 ? 0 : x - 36;
        pager.contentObj->SetAnchoredPosition({x, 0});
        for (const auto& group : pager.scrollCanvases) group->SetAlpha(-x / 1080);
        pager.mainCanvas->SetAlpha(1 + x / 1080);
        g.app->runtime.Step();
        state.ResumeTiming();
        renderer.RenderArgb32(world, 1080, 1920, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["materials"] = viewer.middleImage->material() ? 1 : 0;
}
BENCHMARK(BM_ViewerFlipFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    std::printf("# 1080 x 1920, %d cards of 250 x 350 thumbnails, one frame per 24-unit scroll\n", kCards);
    benchmark::Initialize(&argc, argv);
    bench::LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double before = reporter.times["BM_GridFrameConvertingEveryFrame"];
    const double after = reporter.times["BM_GridFrameWithTextureCache"];
    if (before > 0 && after > 0) std::printf("texture_cache_speedup %.2f x\n", before / after);
    if (const double flip = reporter.times["BM_ViewerFlipFrame"]; flip > 0)
        std::printf("viewer_flip_frame %.2f ms (target under 10 ms)\n", flip);
    TheGrid().app.reset();
    return 0;
}
