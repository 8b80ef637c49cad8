// A full offer list as the job list makes it: seven jobs and the locked job, over the shipped
// catalogue, for a player with two of the four tools (mid-game: most areas open, deep jobs).
#include <benchmark/benchmark.h>

#include "content/assembly/CatalogueScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/economy/GameConfig.h"
#include "game/economy/JobsGenerator.h"
#include "game/economy/UpgradesConfig.h"

static void BM_GenerateOfferList(benchmark::State& state) {
    eng::Runtime runtime(eng::RuntimeConfig{.seed = 42u});
    eng::Prefs prefs("");
    runtime.SetService<eng::Prefs>(&prefs);
    content::RegisterCatalogue();
    content::BuildGameConfig();
    prefs.SetInt("jobs.done", 10);
    const auto& tools = Gameplay::GameConfig::upgradesConfig->toolsDetails;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) prefs.SetInt(tools[i]->toolName, 1);
    for (auto _ : state) {
        auto offers = Gameplay::JobsGenerator::GenerateOffers(7);
        benchmark::DoNotOptimize(offers.data());
    }
}
BENCHMARK(BM_GenerateOfferList)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
