// One frame of the repair overview with the job's car on the lift, headless and without drawing: the
// managers, the state machine, the overview's update (job clock, orbit camera, highlight sweep), tap
// input, the lift platform test, the UI's layout and the physics steps. Goal: at most 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/economy/JobsGenerator.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/workshop/RepairCarScene.h"

namespace {

void BM_RepairOverviewFrame(benchmark::State& state) {
    eng::Prefs prefs{""};
    eng::InputSystem input;
    eng::PhysicsWorld physics;
    auto runtime = std::make_unique<eng::Runtime>();
    runtime->SetService<eng::Prefs>(&prefs);
    runtime->AddSubsystem(&input);
    runtime->AddSubsystem(&physics);
    content::RegisterAll();
    eng::SceneManager::LoadScene(content::FirstScene());
    for (int i = 0; i < 3; ++i) runtime->Iterate();
    eng::SceneManager::LoadSceneAsync("Garage0", eng::LoadSceneMode::Additive);
    for (int i = 0; i < 3; ++i) runtime->Iterate();
    prefs.SetInt("tutorial.show", 1);
    Gameplay::GlobalData::currentJob =
        std::make_shared<Gameplay::Job>(Gameplay::JobsGenerator::TutorialJob());
    Gameplay::GlobalData::currentJob->timeLimitInSeconds = 1e9f;  // the job never runs out here
    Common::Managers::Manager::Get<Common::Managers::StateMachineManager>()
        ->SetState<RepairCarOverviewState>();
    for (int i = 0; i < 120; ++i) runtime->Iterate();
    auto* machine = Common::Managers::Manager::Get<Common::Managers::StateMachineManager>();
    if (!machine->IsCurrentStateA<RepairCarOverviewState>() || !Gameplay::GlobalData::repairCarScene ||
        !Gameplay::GlobalData::repairCarScene->car)
        state.SkipWithError("the repair overview did not open with its car");
    for (auto _ : state) runtime->Iterate();
    Gameplay::GlobalData::currentJob.reset();
    Gameplay::GlobalData::repairCarScene.reset();
    runtime.reset();
}
BENCHMARK(BM_RepairOverviewFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
