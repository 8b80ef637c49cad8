// The engine's own cost of a frame: every hook pass over 1,000 objects that each carry an update behaviour.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {
class Spinner : public eng::Behaviour {
public:
    float angle = 0;

protected:
    void Update() override { angle += 90.0f * eng::Time::deltaTime(); }
};

void BM_FrameWithUpdateBehaviours(benchmark::State& state) {
    eng::Runtime runtime(eng::RuntimeConfig{.virtualClock = true, .frameTime = 1.0 / 60.0});
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        eng::GameObject::Create("Spinner " + std::to_string(i))->AddComponent<Spinner>();
    runtime.Iterate();  // past every Start
    for (auto _ : state) runtime.Iterate();
    state.counters["objects"] = static_cast<double>(runtime.objectCount());
}
BENCHMARK(BM_FrameWithUpdateBehaviours)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
