#pragma once
// A headless world that draws: a runtime, an EGL surfaceless context, the renderer, and helpers to
// build simple scenes and read the picture back. Pictures are also written under
// render-test-output/ in the build folder, so that a person can look at them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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

namespace eng::test {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int W = 160;
    static constexpr int H = 120;

    void SetUp() override {
        Screen::SetResolution(W, H);
        std::string error;
        context = OffscreenContext::Create(W, H, &error);
        ASSERT_TRUE(context) << error;
        renderer = std::make_unique<Renderer>(context.get());
        runtime->AddSubsystem(renderer.get());
        RenderSettings::SetAmbientLight(vec4(0.2f, 0.2f, 0.2f, 1));
    }
    void TearDown() override {
        runtime.reset();
        renderer.reset();
        context.reset();
    }

    // A camera at `position` looking at `target`, clearing to `background`.
    Camera* MakeCamera(vec3 position, vec3 target, vec4 background = vec4(0, 0, 0, 1)) {
        auto* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        go->transform()->LookAt(target);
        auto* cam = go->AddComponent<Camera>();
        cam->backgroundColor = background;
        return cam;
    }

    // A 2 x 2 square in the XY plane facing -Z (towards a camera at negative Z), centred on `at`.
    static std::shared_ptr<Mesh> Quad(float half = 1.0f, vec4 color = vec4(1)) {
        auto m = Mesh::Create("Quad");
        m->SetVertices({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
        m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        m->SetColors({color, color, color, color});
        m->SetTriangles({0, 1, 2, 0, 2, 3});
        return m;
    }

    GameObject* MakeObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                           std::shared_ptr<Material> material, vec3 position = vec3(0), int layer = 0) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>(std::move(mesh));
        go->AddComponent<MeshRenderer>(std::move(material));
        return go;
    }

    static std::shared_ptr<Material> Unlit(vec4 color) {
        auto m = Material::Create("_X/Unlit");
        m->SetColor(color);
        return m;
    }

    // Runs one frame and returns the picture, also saved as render-test-output/<name>.png.
    std::shared_ptr<Texture2D> Frame(const std::string& name) {
        runtime->Iterate();
        auto shot = renderer->CaptureScreen();
        if (shot) Save(*shot, name);
        return shot;
    }

    static void Save(const Texture2D& picture, const std::string& name) {
        std::filesystem::create_directories("render-test-output");
        picture.SavePNG("render-test-output/" + name + ".png");
    }

    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(RuntimeConfig{});
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<Renderer> renderer;
};

// Colours match when every channel is within `tolerance` (llvmpipe rounds).
inline ::testing::AssertionResult ColorNear(vec4 actual, vec4 expected, float tolerance = 2.5f / 255.0f) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                   << ") expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
                   << expected.a << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace eng::test
