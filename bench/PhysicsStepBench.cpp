// One fixed physics step (0.02 s) of the test car driving among 200 static colliders.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/TestCar.h"

namespace {

void BM_CarStepAmongStaticColliders(benchmark::State& state) {
    using namespace eng;
    Runtime runtime{RuntimeConfig{.virtualClock = true, .frameTime = 0.02}};
    PhysicsWorld physics;
    auto* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({2000, 1, 2000});
    // Kerbs, cones and fences along the road: boxes and small convex hulls on both sides.
    for (int i = 0; i < 199; ++i) {
        auto* go = GameObject::Create("Prop");
        const float side = (i % 2 == 0) ? -6.0f : 6.0f;
        go->transform()->SetPosition({side, 0.3f, static_cast<float>(i) * 2.0f - 50});
        if (i % 3 == 0) {
            auto* hull = go->AddComponent<MeshCollider>();
            hull->SetMesh(
                {{-0.3f, 0, -0.3f}, {0.3f, 0, -0.3f}, {0.3f, 0, 0.3f}, {-0.3f, 0, 0.3f}, {0, 0.8f, 0}}, {});
            hull->SetConvex(true);
        } else {
            go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.6f, 1.5f});
        }
    }
    auto car = test::TestCar::Build({0, 0.2f, -40});
    for (int i = 0; i < 60; ++i) physics.FixedStep(0.02f);  // settle
    // Circles among the props at about 10 m/s, as on the test track.
    for (auto _ : state) {
        car.Drive(glm::length(car.body->velocity()) < 10 ? 400.0f : 0.0f, 0, 10);
        physics.FixedStep(0.02f);
    }
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_CarStepAmongStaticColliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
