// Headless pictures of what a player sees of the catalogue: every car on the garage lift from four
// sides, the part icons drawn from the part meshes, every garage with the props of the owned tools,
// the garage list pictures, the customer portraits and the paint swatches. Written under
// render-test-output/catalogue/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "content/assembly/CatalogueScene.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/economy/CatalogueTools.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GarageConfig.h"
#include "game/economy/JobsConfig.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"
#include "game/workshop/CarForAssembling.h"
#include "game/workshop/RenderersBounds.h"
#include "game/workshop/camera/GarageCamera.h"

using namespace Gameplay;

namespace {

constexpr int W = 480;
constexpr int H = 320;
const char* OUT = "render-test-output/catalogue/";

// One GL context, renderer and catalogue for the whole suite: the catalogue's meshes are made once per
// run, as in the game, and live on across the tests.
class CarRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::Screen::SetResolution(W, H);
        std::string error;
        context = eng::OffscreenContext::Create(W, H, &error);
        if (!context) {
            contextError = error;
            return;
        }
        renderer = std::make_unique<eng::Renderer>(context.get());
        runtime = std::make_unique<eng::Runtime>(eng::RuntimeConfig{});
        runtime->AddSubsystem(renderer.get());
        runtime->SetService<eng::Prefs>(&prefs);
        eng::RenderSettings::SetAmbientLight(eng::vec4(0.45f, 0.45f, 0.5f, 1));
        std::filesystem::create_directories(OUT);
        content::RegisterCatalogue();
        config = content::BuildGameConfig()->GetComponent<GameConfig>();
    }
    static void TearDownTestSuite() {
        runtime.reset();
        renderer.reset();
        // The context stays to the end of the process: closing it unloads Mesa's driver, whose
        // allocations the leak check would then report without a library to name.
        (void)context.release();
    }
    void SetUp() override {
        ASSERT_TRUE(context) << contextError;
        prefs.DeleteAll();
    }

    static std::shared_ptr<eng::Texture2D> Shot(const std::string& name) {
        runtime->Iterate();
        auto shot = renderer->CaptureScreen();
        if (shot && !name.empty()) shot->SavePNG(OUT + name + ".png");
        return shot;
    }
    static eng::Camera* MainCamera() {
        auto* cameraObject = eng::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<eng::Camera>();
        camera->fieldOfView = 45;
        camera->nearClipPlane = 0.1f;
        return camera;
    }

    static inline std::unique_ptr<eng::OffscreenContext> context;
    static inline std::string contextError;
    static inline std::unique_ptr<eng::Renderer> renderer;
    static inline std::unique_ptr<eng::Runtime> runtime;
    static inline eng::Prefs prefs{""};
    static inline GameConfig* config = nullptr;
};

int DifferentPixels(const eng::Texture2D& a, const eng::Texture2D& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (glm::length(a.GetPixel(x, y) - b.GetPixel(x, y)) > 0.05f) ++count;
    return count;
}

// The larger share, across or up, of the picture that the pixels that differ between the two span.
float DifferentSpan(const eng::Texture2D& a, const eng::Texture2D& b) {
    int left = a.width(), right = -1, bottom = a.height(), top = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (glm::length(a.GetPixel(x, y) - b.GetPixel(x, y)) > 0.05f) {
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
            }
    if (right < 0) return 0;
    return std::max(float(right - left + 1) / float(a.width()), float(top - bottom + 1) / float(a.height()));
}

// Pictures side by side on a light sheet, blended by their alpha.
class Sheet {
public:
    Sheet(int count, int columns, int cell) : columns(columns), cell(cell) {
        rows = (count + columns - 1) / columns;
        texture = eng::Texture2D::Create(columns * cell, rows * cell);
        texture->Fill(eng::vec4(0.85f, 0.9f, 0.95f, 1));
    }
    void Put(int index, const eng::Texture2D& picture) {
        int ox = (index % columns) * cell, oy = (rows - 1 - index / columns) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                eng::vec4 p = picture.GetPixel(x * picture.width() / cell, y * picture.height() / cell);
                eng::vec4 under = texture->GetPixel(ox + x, oy + y);
                texture->SetPixel(ox + x, oy + y,
                                  eng::vec4(glm::mix(eng::vec3(under), eng::vec3(p), p.a), 1));
            }
    }
    void Save(const std::string& name) const { texture->SavePNG(OUT + name + ".png"); }

private:
    int columns, cell, rows;
    std::shared_ptr<eng::Texture2D> texture;
};

// Mean colour of the opaque pixels: a picture drawn unlit or without its colours comes out black.
eng::vec3 MeanOpaqueColour(const eng::Texture2D& t, int* opaque = nullptr) {
    eng::vec3 sum(0);
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (eng::vec4 p = t.GetPixel(x, y); p.a > 0.5f) {
                sum += eng::vec3(p);
                ++n;
            }
    if (opaque != nullptr) *opaque = n;
    return n > 0 ? sum / static_cast<float>(n) : eng::vec3(0);
}

TEST_F(CarRenderTest, EveryCarStandsOnTheLiftSeenFromFourSides) {
    auto scene = eng::SceneManager::LoadScene("Garage0");
    auto* garage = eng::FindObjectOfType<GarageConfig>();
    ASSERT_NE(garage, nullptr);
    auto* lift = garage->carPivot.Get();
    auto* camera = MainCamera();
    int carIndex = 0;
    for (auto& model : config->cars) {
        eng::GameObject* car = model->carTemplate->Instantiate(lift);
        CatalogueTools::ApplyColorToCar(car,
                                        model->colorVariations[carIndex % model->colorVariations.size()]);
        const float yaws[] = {35, 125, 215, 305};
        for (float yaw : yaws) {
            float a = yaw * eng::DEG2RAD;
            eng::vec3 target = lift->position() + eng::vec3(0, 0.8f, 0);
            camera->transform()->SetPosition(target +
                                             eng::vec3(std::sin(a) * 5.8f, 1.9f, std::cos(a) * 5.8f));
            camera->transform()->LookAt(target);
            car->SetActive(false);
            auto empty = Shot("");
            car->SetActive(true);
            auto shot = Shot(model->name + "_" + std::to_string(static_cast<int>(yaw)));
            ASSERT_TRUE(shot && empty);
            // The car covers a good part of the view from every side.
            EXPECT_GT(DifferentPixels(*shot, *empty), W * H / 12) << model->name << " at " << yaw;
            // The garage closes all round: nothing of the camera's clear colour shows behind the car.
            int sky = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    if (glm::length(eng::vec3(shot->GetPixel(x, y)) - eng::vec3(camera->backgroundColor)) <
                        0.02f)
                        ++sky;
            EXPECT_LT(sky, W * H / 50) << model->name << " at " << yaw;
        }
        eng::Object::DestroyImmediate(car);
        ++carIndex;
    }
    eng::Object::DestroyImmediate(camera->gameObject());
    eng::SceneManager::UnloadSceneAsync(scene);
    runtime->Iterate();
}

// Each area view of the workshop (a wheel, the engine, the exhaust), framed by the area's camera settings
// and with only that area of the car shown, as the workshop shows it, in every garage: the area is large
// in the picture, near its middle, and nothing of the garage (the floor, the lift's post, a wall) hides it.
TEST_F(CarRenderTest, EveryAreaViewShowsItsAreaUnhidden) {
    auto* camera = MainCamera();
    for (std::size_t g = 0; g < config->garageDetails.size(); ++g) {
        const std::string& garageName = config->garageDetails[g].sceneName;
        auto scene = eng::SceneManager::LoadScene(garageName);
        GarageConfig* garage = nullptr;
        for (auto* candidate : eng::FindObjectsOfType<GarageConfig>())
            if (candidate->gameObject()->GetName() == garageName) garage = candidate;
        ASSERT_NE(garage, nullptr) << garageName;
        auto* lift = garage->carPivot.Get();
        std::vector<eng::GameObject*> garageRoots = scene.GetRootGameObjects();
        for (auto& model : config->cars) {
            // The car stands where the lift holds it, but outside the garage, so that the garage can be
            // hidden to see what of the area would show without it.
            auto* holder = eng::GameObject::Create("Holder");
            holder->transform()->SetPositionAndRotation(lift->position(), lift->rotation());
            eng::GameObject* go = model->carTemplate->Instantiate(holder->transform());
            auto* car = go->GetComponent<CarForAssembling>();
            for (const PartTypesGroup& area : GameConfig::partsConfig->partGroups) {
                // A tap on a body part selects it in the whole-car view; the body has no area view.
                if (area.groupType == Part::PartType::Body) continue;
                eng::GameObject* areaObject = nullptr;
                for (auto& a : car->carPartTypes) {
                    if (a.partType == area.groupType) areaObject = a.parent.Get();
                    if (auto* parent = a.parent.Get()) parent->SetActive(a.partType == area.groupType);
                }
                ASSERT_NE(areaObject, nullptr) << area.name;
                auto* pivot = eng::GameObject::Create("pivot");
                pivot->transform()->SetParent(areaObject->transform(), false);
                pivot->transform()->SetLocalPosition(RenderersBounds::MiddlePoint(*areaObject));
                pivot->transform()->SetRotation(eng::quat(1, 0, 0, 0));
                GarageCamera orbit(area.cameraConfig, pivot, camera->gameObject(), DragArea{});
                const std::string label = garageName + "_" + model->name + "_" + PartTypeName(area.groupType);
                auto withArea = Shot("area_" + label);
                areaObject->SetActive(false);
                auto withoutArea = Shot("");
                for (auto* root : garageRoots) root->SetActive(false);
                auto bareWithout = Shot("");
                areaObject->SetActive(true);
                auto bareWith = Shot("");
                for (auto* root : garageRoots) root->SetActive(true);
                ASSERT_TRUE(withArea && withoutArea && bareWith && bareWithout);
                const int seen = DifferentPixels(*withArea, *withoutArea);
                const int open = DifferentPixels(*bareWith, *bareWithout);
                // An exhaust is a thin pipe: what counts is how far across the picture the area reaches.
                EXPECT_GT(open, W * H / 100) << label << ": the area hardly shows in its view";
                EXPECT_GT(DifferentSpan(*bareWith, *bareWithout), 0.2f)
                    << label << ": the area is too small in its view";
                EXPECT_GT(seen, open * 3 / 4) << label << ": the garage hides the area";
                // The area's middle in the picture's middle third across.
                const eng::vec3 onScreen = camera->WorldToScreenPoint(pivot->transform()->position());
                EXPECT_GT(onScreen.x, W / 3.0f) << label;
                EXPECT_LT(onScreen.x, W * 2 / 3.0f) << label;
                eng::Object::DestroyImmediate(pivot);
                for (auto& a : car->carPartTypes)
                    if (auto* parent = a.parent.Get()) parent->SetActive(true);
            }
            eng::Object::DestroyImmediate(holder);
        }
        eng::SceneManager::UnloadSceneAsync(scene);
        runtime->Iterate();
    }
    eng::Object::DestroyImmediate(camera->gameObject());
}

TEST_F(CarRenderTest, PartAndToolIconsShowTheirObjectOnATransparentBackground) {
    std::vector<std::pair<std::string, const Picture*>> icons;
    for (Part* part : GameConfig::partsConfig->GetAllParts()) icons.push_back({part->Name, &part->Icon});
    for (auto& tool : GameConfig::upgradesConfig->toolsDetails)
        icons.push_back({tool->toolName, &tool->icon});
    Sheet sheet(static_cast<int>(icons.size()), 12, 64);
    int index = 0;
    for (auto& [name, picture] : icons) {
        ASSERT_TRUE(picture->sprite) << name;
        const auto& icon = *picture->sprite->texture();
        int opaque = 0;
        eng::vec3 mean = MeanOpaqueColour(icon, &opaque);
        EXPECT_GT(opaque, icon.width() * icon.height() / 40) << name;
        EXPECT_GT(glm::length(mean), 0.08f) << name << " is drawn black";
        // The shop lists icons on light cream rows: an icon as light as the row cannot be made out. Glass
        // and chrome parts are light by nature (0.90 at most); white paint came to 0.98.
        EXPECT_LT((mean.r + mean.g + mean.b) / 3, 0.92f) << name << " is too light for the shop's rows";
        EXPECT_LT(icon.GetPixel(0, 0).a, 0.01f) << name;
        sheet.Put(index++, icon);
    }
    sheet.Save("icons");
}

TEST_F(CarRenderTest, EveryGarageShowsItsLiftAndThePropsOfTheOwnedTools) {
    const auto& tools = GameConfig::upgradesConfig->toolsDetails;
    auto* camera = MainCamera();
    for (std::size_t g = 0; g < config->garageDetails.size(); ++g) {
        // Garage g is seen with the first g + 1 tools owned.
        prefs.DeleteAll();
        for (std::size_t t = 0; t <= g && t < tools.size(); ++t) prefs.SetInt(tools[t]->toolName, 1);
        const std::string& name = config->garageDetails[g].sceneName;
        auto scene = eng::SceneManager::LoadScene(name);
        GarageConfig* garage = nullptr;
        for (auto* candidate : eng::FindObjectsOfType<GarageConfig>())
            if (candidate->gameObject()->GetName() == name) garage = candidate;
        ASSERT_NE(garage, nullptr) << name;
        ASSERT_TRUE(garage->carPivot && garage->cameraPivot) << name;
        ASSERT_EQ(garage->upgradesObjects.size(), tools.size()) << name;
        for (std::size_t t = 0; t < tools.size(); ++t)
            EXPECT_EQ(garage->upgradesObjects[t]->activeSelf(), t <= g) << name << " tool " << t;
        // The workshop camera's whole-car framing of this garage.
        const auto& c = garage->cameraConfig;
        eng::vec3 pivot = garage->cameraPivot->position() + c.lookAtOffset;
        eng::quat orbit = eng::Euler(c.xAngle, c.startYAngle, 0);
        camera->transform()->SetPosition(pivot + orbit * eng::vec3(0, 0, -c.distance));
        camera->transform()->LookAt(pivot);
        auto shot = Shot(name);
        ASSERT_TRUE(shot);
        // A lit room: not the clear colour, not dark.
        EXPECT_GT(glm::length(MeanOpaqueColour(*shot)), 0.5f) << name;
        // Buying the next tool shows its prop.
        if (g + 1 < tools.size()) {
            prefs.SetInt(tools[g + 1]->toolName, 1);
            garage->UpdateGarageUpgrades();
            EXPECT_TRUE(garage->upgradesObjects[g + 1]->activeSelf()) << name;
        }
        eng::SceneManager::UnloadSceneAsync(scene);
        runtime->Iterate();
    }
    eng::Object::DestroyImmediate(camera->gameObject());
}

TEST_F(CarRenderTest, GaragePicturesPortraitsAndSwatchesAreDrawnAndDiffer) {
    auto drawn = [](const Picture& picture, const std::string& what) {
        EXPECT_TRUE(picture.sprite && picture.sprite->texture()) << what;
        return picture.sprite ? picture.sprite->texture().get() : nullptr;
    };
    Sheet garages(static_cast<int>(config->garageDetails.size()), 3, 192);
    for (std::size_t i = 0; i < config->garageDetails.size(); ++i)
        if (auto* t = drawn(config->garageDetails[i].sprite, config->garageDetails[i].sceneName)) {
            garages.Put(static_cast<int>(i), *t);
            t->SavePNG(OUT + ("picture_" + config->garageDetails[i].sceneName) + ".png");
        }
    garages.Save("garage_pictures");

    const auto& photos = GameConfig::jobsConfig->customerPhotos;
    Sheet faces(static_cast<int>(photos.size()), 7, 128);
    std::set<std::string> names;
    std::vector<const eng::Texture2D*> pictures;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        EXPECT_TRUE(names.insert(photos[i].name).second) << photos[i].name;
        if (auto* t = drawn(photos[i], photos[i].name)) {
            faces.Put(static_cast<int>(i), *t);
            for (auto* other : pictures)
                EXPECT_GT(DifferentPixels(*t, *other), t->width() * t->height() / 20)
                    << photos[i].name << " looks like an earlier face";
            pictures.push_back(t);
        }
    }
    faces.Save("portraits");

    int swatchCount = 0;
    for (auto& car : config->cars) swatchCount += static_cast<int>(car->colorVariations.size());
    Sheet swatches(swatchCount, 5, 128);
    int index = 0;
    for (auto& car : config->cars)
        for (auto& variation : car->colorVariations)
            if (auto* t = drawn(variation.icon, variation.icon.name)) swatches.Put(index++, *t);
    swatches.Save("paint_swatches");
}

}  // namespace
