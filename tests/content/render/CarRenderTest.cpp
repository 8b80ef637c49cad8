// Headless pictures of what a player sees of the catalogue: every car on the garage lift from four
// sides, and the part icons drawn from the part meshes. Written under render-test-output/catalogue/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "content/catalogue/CatalogueScene.h"
#include "content/garages/GarageGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/economy/CatalogueMisc.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GarageConfig.h"
#include "game/economy/PartsConfig.h"

using namespace Gameplay;

namespace {

constexpr int W = 480;
constexpr int H = 320;
const char* OUT = "render-test-output/catalogue/";

class CarRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::SetResolution(W, H);
        std::string error;
        context = eng::OffscreenContext::Create(W, H, &error);
        ASSERT_TRUE(context) << error;
        renderer = std::make_unique<eng::Renderer>(context.get());
        runtime->AddSubsystem(renderer.get());
        runtime->SetService<eng::Prefs>(&prefs);
        eng::RenderSettings::SetAmbientLight(eng::vec4(0.45f, 0.45f, 0.5f, 1));
        std::filesystem::create_directories(OUT);
        content::RegisterCatalogue();
        config = content::BuildGameConfig()->GetComponent<GameConfig>();
    }
    void TearDown() override {
        runtime.reset();
        renderer.reset();
        context.reset();
    }
    std::shared_ptr<eng::Texture2D> Shot(const std::string& name) {
        runtime->Iterate();
        auto shot = renderer->CaptureScreen();
        if (shot && !name.empty()) shot->SavePNG(OUT + name + ".png");
        return shot;
    }

    std::unique_ptr<eng::Runtime> runtime = std::make_unique<eng::Runtime>(eng::RuntimeConfig{});
    eng::Prefs prefs{""};
    std::unique_ptr<eng::OffscreenContext> context;
    std::unique_ptr<eng::Renderer> renderer;
    GameConfig* config = nullptr;
};

int DifferentPixels(const eng::Texture2D& a, const eng::Texture2D& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (glm::length(a.GetPixel(x, y) - b.GetPixel(x, y)) > 0.05f) ++count;
    return count;
}

TEST_F(CarRenderTest, EveryCarStandsOnTheLiftSeenFromFourSides) {
    auto* garage = content::GarageGenerator::Build(content::CatalogueData::Shipped().garages[0], 0, 4);
    auto* lift = garage->GetComponent<GarageConfig>()->carPivot.Get();
    auto* cameraObject = eng::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->fieldOfView = 45;
    camera->nearClipPlane = 0.1f;
    int carIndex = 0;
    for (auto& model : config->cars) {
        eng::GameObject* car = model->carTemplate->Instantiate(lift);
        Misc::ApplyColorToCar(car, model->colorVariations[carIndex % model->colorVariations.size()]);
        const float yaws[] = {35, 125, 215, 305};
        for (float yaw : yaws) {
            float a = yaw * eng::DEG2RAD;
            eng::vec3 target = lift->position() + eng::vec3(0, 0.8f, 0);
            cameraObject->transform()->SetPosition(target +
                                                   eng::vec3(std::sin(a) * 5.8f, 1.9f, std::cos(a) * 5.8f));
            cameraObject->transform()->LookAt(target);
            car->SetActive(false);
            auto empty = Shot("");
            car->SetActive(true);
            auto shot = Shot(model->name + "_" + std::to_string(static_cast<int>(yaw)));
            ASSERT_TRUE(shot && empty);
            // The car covers a good part of the view from every side.
            EXPECT_GT(DifferentPixels(*shot, *empty), W * H / 12) << model->name << " at " << yaw;
        }
        eng::Object::DestroyImmediate(car);
        ++carIndex;
    }
}

TEST_F(CarRenderTest, PartIconsShowTheirPartOnATransparentBackground) {
    auto all = GameConfig::partsConfig->GetAllParts();
    const int columns = 12, size = 64;
    int rows = static_cast<int>((all.size() + columns - 1) / columns);
    auto sheet = eng::Texture2D::Create(columns * size, rows * size);
    sheet->Fill(eng::vec4(0.85f, 0.9f, 0.95f, 1));
    int index = 0;
    for (Part* part : all) {
        ASSERT_TRUE(part->Icon.sprite) << part->Name;
        const auto& icon = *part->Icon.sprite->texture();
        int opaque = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) opaque += icon.GetPixel(x, y).a > 0.5f;
        EXPECT_GT(opaque, icon.width() * icon.height() / 40) << part->Name;
        EXPECT_LT(icon.GetPixel(0, 0).a, 0.01f) << part->Name;
        int ox = (index % columns) * size, oy = (rows - 1 - index / columns) * size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                eng::vec4 p = icon.GetPixel(x * icon.width() / size, y * icon.height() / size);
                eng::vec4 under = sheet->GetPixel(ox + x, oy + y);
                sheet->SetPixel(ox + x, oy + y, eng::vec4(glm::mix(eng::vec3(under), eng::vec3(p), p.a), 1));
            }
        ++index;
    }
    sheet->SavePNG(std::string(OUT) + "part_icons.png");
}

}  // namespace
