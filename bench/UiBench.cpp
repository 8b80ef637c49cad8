// A busy screen: 300 UI elements carrying 2,000 glyphs of Chinese and Latin text, laid out and batched
// once per frame as the canvas does it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

using namespace eng;

namespace {

struct BusyScreen {
    Runtime runtime;
    GameObject* canvas = nullptr;
    Canvas* c = nullptr;
    std::vector<Text*> labels;
    int elements = 0;
    std::size_t glyphs = 0;

    BusyScreen() {
        Screen::SetResolution(1280, 720);
        canvas = ui::CreateCanvas();
        c = canvas->GetComponent<Canvas>();
        // 6 lists of 25 rows; each row an image and a label: 300 graphics, plus the lists' own objects.
        UiNode root("screen");
        root.Stretch().Horizontal(8, 8, true);
        const char* words[] = {"刹车盘", "Brake disc", "发动机", "Engine", "排气管", "Exhaust"};
        for (int list = 0; list < 6; ++list) {
            std::vector<UiNode> rows;
            for (int row = 0; row < 25; ++row) {
                std::string text =
                    std::string(words[(list + row) % 6]) + " 第" + std::to_string(row) + "号 OK 修理";
                rows.push_back(UiNode("row")
                                   .Preferred(-1, 36)
                                   .Panel(vec4(0.458f, 0.812f, 0.855f, 1))
                                   .Child(UiNode("label").Stretch(6, 0, 6, 0).Label(text, 20)));
            }
            root.Child(
                ui::ScrollList("list" + std::to_string(list), std::move(rows), 4, 4).With([](GameObject& go) {
                    go.AddComponent<LayoutElement>()->flexibleWidth = 1;
                }));
        }
        root.Build(canvas->transform());
        runtime.Iterate();
        labels = canvas->GetComponentsInChildren<Text>();
        for (auto* t : labels) glyphs += TextLayout::DecodeUtf8(t->text()).size();
        elements = static_cast<int>(c->graphics().size());
        c->BuildMesh();
    }
};

void BM_LayoutAndBatch(benchmark::State& state) {
    BusyScreen screen;
    std::uint64_t atlasBefore = GlyphAtlas::Shared().version();
    std::size_t quads = 0, batches = 0;
    for (auto _ : state) {
        const UiMesh& m = screen.c->BuildMesh();
        quads = m.quadCount();
        batches = m.batches().size();
        benchmark::DoNotOptimize(m.vertices().data());
    }
    state.counters["graphics"] = screen.elements;
    state.counters["glyphs"] = static_cast<double>(screen.glyphs);
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["batches"] = static_cast<double>(batches);
    // A steady screen must not touch the atlas.
    state.counters["atlasWrites"] = static_cast<double>(GlyphAtlas::Shared().version() - atlasBefore);
}
BENCHMARK(BM_LayoutAndBatch)->Unit(benchmark::kMicrosecond);

// One label changes every frame (a counter ticking), between texts whose glyphs are known.
void BM_LayoutAndBatchWithATickingLabel(benchmark::State& state) {
    BusyScreen screen;
    Text* ticking = screen.labels.front();
    int i = 0;
    for (auto _ : state) {
        ticking->SetText(std::to_string(1000 + (i++ % 9000)) + " 号");
        benchmark::DoNotOptimize(screen.c->BuildMesh().vertices().data());
    }
}
BENCHMARK(BM_LayoutAndBatchWithATickingLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
