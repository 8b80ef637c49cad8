// The per-frame delivery sweep of the shop and garage screens: read the stored text, collect what is
// due, write the text back. The steady state of a busy player: every entry pending, none due yet.
// BM_DeliverySweep: twenty ordered parts with three due times each. BM_DeliverySweepKeys/N: N keys with
// one due time each (a store filled by a long game or by a damaged text), to show what a frame pays
// when the text is large.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/economy/DeliveryData.h"
#include "game/utils/LocalTime.h"

namespace {
void Sweep(benchmark::State& state, int keys, int ordersPerKey) {
    eng::Runtime runtime;
    eng::Prefs prefs("");
    runtime.SetService<eng::Prefs>(&prefs);
    const auto now = LocalTime::DefaultDate() + std::chrono::duration<double>(2.7e8);
    LocalTime::SetNowOverride(now);
    Gameplay::DeliveryData::Deliveries orders;
    for (int part = 0; part < keys; ++part)
        for (int order = 1; order <= ordersPerKey; ++order)
            orders["零件" + std::to_string(part)].push_back(now + std::chrono::hours(order) +
                                                            std::chrono::minutes(part % 600));
    Gameplay::DeliveryData::SaveDictionary(orders);
    for (auto _ : state) {
        Gameplay::DeliveryData::Update();
        benchmark::DoNotOptimize(prefs.FindString("deliveries"));
    }
    LocalTime::SetNowOverride(std::nullopt);
}
}  // namespace

static void BM_DeliverySweep(benchmark::State& state) {
    Sweep(state, 20, 3);
}
BENCHMARK(BM_DeliverySweep);

static void BM_DeliverySweepKeys(benchmark::State& state) {
    Sweep(state, static_cast<int>(state.range(0)), 1);
}
BENCHMARK(BM_DeliverySweepKeys)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
