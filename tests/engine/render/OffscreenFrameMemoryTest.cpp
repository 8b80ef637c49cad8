// Frames drawn without a window (--headless --render) must end for the driver each frame, as a swap
// ends them in a window: otherwise the driver keeps every frame's binned commands, and a long headless
// run that draws grows by a megabyte a frame.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

long long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    return -1;
}

TEST(OffscreenFrameMemoryTest, FramesDrawnHeadlessDoNotPileUpInTheDriver) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory back, so resident memory says nothing here";
#endif
    // The game's screen size and a screenful of overlapping layers, as a busy screen draws them.
    constexpr int W = 1280, H = 720, LAYERS = 60;
    Screen::SetResolution(W, H);
    std::string error;
    auto context = OffscreenContext::Create(W, H, &error);
    ASSERT_TRUE(context) << error;
    auto runtime = std::make_unique<Runtime>(RuntimeConfig{});
    Renderer renderer(context.get());
    runtime->AddSubsystem(&renderer);
    auto* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -2});
    cam->transform()->LookAt({0, 0, 0});
    cam->AddComponent<Camera>();
    auto quad = Mesh::Create("Layer");
    quad->SetVertices({{-4, -4, 0}, {-4, 4, 0}, {4, 4, 0}, {4, -4, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    for (int i = 0; i < LAYERS; ++i) {
        auto* go = GameObject::Create("Layer");
        go->transform()->SetPosition({0, 0, 0.01f * static_cast<float>(i)});
        auto material = Material::Create("_X/Unlit");
        material->SetColor(vec4(0.01f * static_cast<float>(i), 0.5f, 0.2f, 1));
        go->AddComponent<MeshFilter>(quad);
        go->AddComponent<MeshRenderer>(material);
    }
    for (int frame = 0; frame < 10; ++frame) runtime->Iterate();
    const long long before = ResidentKiB();
    ASSERT_GT(before, 0);
    for (int frame = 0; frame < 100; ++frame) runtime->Iterate();
    const long long grown = ResidentKiB() - before;
    // Kept frames would add well over 100 MB here; ended frames leave the driver a few in flight.
    EXPECT_LT(grown, 32 * 1024) << "resident memory grew by " << grown / 1024 << " MiB over 100 frames";
    runtime.reset();
}

}  // namespace
}  // namespace eng
