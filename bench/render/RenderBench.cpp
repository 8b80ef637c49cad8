// The workshop's load on the renderer: 200 meshes, 50,000 triangles in all, 1280 x 720, on the
// software rasterizer through EGL surfaceless. Reports the time spent in Renderer::Render (our code
// and the GL calls it makes, not waiting for the picture) and the whole frame until the picture is
// finished, with draw calls and state changes per frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace eng;

namespace {
constexpr int MESHES = 200;
constexpr int TRIANGLES_EACH = 250;  // 50,000 in all

// A bumpy disc of exactly TRIANGLES_EACH triangles (a fan of rings), smooth-shaded.
std::shared_ptr<Mesh> Part(int seed) {
    const int sectors = 50, rings = 2;  // a fan of 50 and two rings of 100
    std::vector<vec3> v{{0, 0.3f, 0}};
    std::vector<std::uint32_t> idx;
    for (int r = 1; r <= rings + 1; ++r)
        for (int s = 0; s < sectors; ++s) {
            float a = 6.2831853f * s / sectors, rad = 0.12f * r;
            v.push_back({rad * std::cos(a), 0.3f - 0.05f * r * r + 0.02f * std::sin(a * 3 + seed),
                         rad * std::sin(a)});
        }
    for (int s = 0; s < sectors; ++s)
        idx.insert(idx.end(), {0u, 1u + (s + 1) % sectors, 1u + s});  // clockwise seen from above
    for (int r = 1; r <= rings && static_cast<int>(idx.size()) / 3 + 2 * sectors <= TRIANGLES_EACH; ++r)
        for (int s = 0; s < sectors; ++s) {
            std::uint32_t a = 1 + (r - 1) * sectors + s, b = 1 + (r - 1) * sectors + (s + 1) % sectors;
            std::uint32_t c = a + sectors, d = b + sectors;
            idx.insert(idx.end(), {a, b, c, b, d, c});
        }
    auto m = Mesh::Create("part" + std::to_string(seed));
    m->SetVertices(v);
    m->SetTriangles(idx);
    m->RecalculateNormals();
    return m;
}

struct Scene {
    Runtime runtime{RuntimeConfig{}};
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<Renderer> renderer;
    int triangles = 0;

    Scene() {
        Screen::SetResolution(1280, 720);
        context = OffscreenContext::Create(1280, 720);
        if (!context) return;
        renderer = std::make_unique<Renderer>(context.get());
        runtime.AddSubsystem(renderer.get());
        auto* cam = GameObject::Create("cam");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 9, -14});
        cam->transform()->LookAt({0, 0, 0});
        cam->AddComponent<Camera>()->backgroundColor = vec4(0.3f, 0.35f, 0.4f, 1);
        auto* sun = GameObject::Create("sun");
        sun->transform()->SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>();
        // A car's worth of materials: a few shared paints and textures over four shaders.
        auto tex = Texture2D::Solid(64, 64, vec4(0.9f, 0.9f, 0.8f, 1));
        const char* shaders[] = {"_X/Diffuse", "_X/Diffuse", "_X/Diffuse + CutOff", "_X/Vertex Color"};
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < 12; ++i) {
            auto m = Material::Create(shaders[i % 4]);
            m->SetColor(vec4(0.3f + 0.05f * i, 0.6f, 0.9f - 0.05f * i, 1));
            if (i % 3 == 0) m->SetMainTexture(tex);
            materials.push_back(m);
        }
        std::vector<std::shared_ptr<Mesh>> meshes;
        for (int i = 0; i < 40; ++i) meshes.push_back(Part(i));
        for (int i = 0; i < MESHES; ++i) {
            auto* go = GameObject::Create("m");
            go->transform()->SetPosition({(i % 20 - 9.5f) * 1.2f, 0, (i / 20 - 4.5f) * 1.2f});
            go->transform()->SetEulerAngles({0, i * 17.0f, 0});
            auto mesh = meshes[static_cast<std::size_t>(i % 40)];
            triangles += mesh->triangleCount();
            go->AddComponent<MeshFilter>(mesh);
            go->AddComponent<MeshRenderer>(materials[static_cast<std::size_t>(i * 7 % 12)]);
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void Report(benchmark::State& state, const Scene& s) {
    const RenderStats& st = s.renderer->lastFrameStats();
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["stateChanges"] = st.stateChanges();
    state.counters["programChanges"] = st.programChanges;
    state.counters["triangles"] = st.triangles;
    state.counters["sceneTriangles"] = s.triangles;
}

// Time inside Renderer::Render only: culling, sorting, uniforms, draw submission.
void BM_RendererCpuPerFrame(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.renderer) {
        state.SkipWithError("no EGL context");
        return;
    }
    double own = 0, submit = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.renderer->Render();
        auto t1 = std::chrono::steady_clock::now();
        glFinish();  // not counted: the rasterizer finishing the picture
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        const RenderStats& st = s.renderer->lastFrameStats();
        own += st.cpuMilliseconds - st.drawSubmitMilliseconds;
        submit += st.drawSubmitMilliseconds;
    }
    Report(state, s);
    double n = static_cast<double>(state.iterations());
    state.counters["ownMs"] = own / n;            // ours: culling, sorting, state, uniforms
    state.counters["drawSubmitMs"] = submit / n;  // inside glDrawElements (the driver)
}
BENCHMARK(BM_RendererCpuPerFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole headless frame (the runtime's Iterate with rendering) until the picture is finished.
void BM_WholeFrameSoftwareRasterizer(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.renderer) {
        state.SkipWithError("no EGL context");
        return;
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.runtime.Iterate();
        glFinish();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    Report(state, s);
    if (auto shot = s.renderer->CaptureScreen()) {
        std::filesystem::create_directories("render-test-output");
        shot->SavePNG("render-test-output/bench-scene.png");
    }
}
BENCHMARK(BM_WholeFrameSoftwareRasterizer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
}  // namespace

BENCHMARK_MAIN();
