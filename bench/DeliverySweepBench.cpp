// The per-frame delivery sweep of the shop and garage screens: read the stored text, collect what is
// due, write the text back. Twenty ordered parts with three pending due times each, none due yet,
// which is the steady state of a busy player.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/economy/DeliveryData.h"
#include "game/utils/MiscTime.h"

static void BM_DeliverySweep(benchmark::State& state) {
    eng::Runtime runtime;
    eng::Prefs prefs("");
    runtime.SetService<eng::Prefs>(&prefs);
    const auto now = Misc::DefaultDate() + std::chrono::duration<double>(2.7e8);
    Misc::SetNowOverride(now);
    for (int part = 0; part < 20; ++part)
        for (int order = 1; order <= 3; ++order)
            Gameplay::DeliveryData::AddDelivery("零件" + std::to_string(part),
                                                now + std::chrono::hours(order) + std::chrono::minutes(part));
    for (auto _ : state) {
        Gameplay::DeliveryData::Update();
        benchmark::DoNotOptimize(prefs.GetString("deliveries").size());
    }
    Misc::SetNowOverride(std::nullopt);
}
BENCHMARK(BM_DeliverySweep);

BENCHMARK_MAIN();
