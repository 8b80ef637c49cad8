// One frame of the test drive in the real game, headless and without drawing: input, the physics
// steps of the frame (0.02 s steps at 60 frames a second), the car controller, the chase camera, the
// odometer, the UI's layout and the state machine. The car circles on the track at about 40 km/h.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/drive/CircleDriver.h"
#include "content/Content.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/screens/testdrive/TestDriveState.h"

namespace {

void BM_TestDriveFrame(benchmark::State& state) {
    eng::Log::SetStderrEnabled(false);
    eng::Prefs prefs{""};
    eng::PhysicsWorld physics;
    auto runtime =
        std::make_unique<eng::Runtime>(eng::RuntimeConfig{.virtualClock = true, .frameTime = 1.0 / 60});
    runtime->SetService<eng::Prefs>(&prefs);
    runtime->AddSubsystem(&physics);
    content::RegisterAll();
    eng::SceneManager::LoadScene(content::FirstScene());
    for (int i = 0; i < 3; ++i) runtime->Iterate();
    Gameplay::GlobalData::SetCurrentCar(1);
    Common::Managers::Manager::Get<Common::Managers::StateMachineManager>()->SetState<TestDriveState>();
    for (int i = 0; i < 120; ++i) runtime->Iterate();
    CircleDriver driver(*eng::FindObjectOfType<TestDriveState>());
    for (int i = 0; i < 180; ++i) runtime->Iterate();  // up to speed
    for (auto _ : state) driver.Frame(state, [&] { runtime->Iterate(); });
    state.counters["kmh"] = driver.speed();
    runtime.reset();
}
BENCHMARK(BM_TestDriveFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
