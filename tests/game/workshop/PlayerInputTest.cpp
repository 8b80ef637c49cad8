// Tap picking on the workshop car: a tap is a touch that ends within 0.07 of the screen of where it
// began; the part under it is handed on unless something else covers it by more than 0.22 units
// (parts of the body area are never covered); the platform hides while the camera is below it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/workshop/camera/DeactivatePlatformWhenUnderGround.h"
#include "game/workshop/camera/PlayerInput.h"
#include "game/workshop/camera/PlayerInputInfo.h"
#include "game/workshop/camera/WorkshopDragArea.h"
#include "tests/game/workshop/WorkshopFixture.h"
#include "tests/support/LogCapture.h"

namespace workshop_test {
namespace {

class PlayerInputTest : public WorkshopWorld {
protected:
    void SetUp() override {
        carObject = TestCarTemplate()->Instantiate();
        carObject->SetLayerRecursively(NO_COLLIDE_LAYER);
        car = carObject->GetComponent<CarForAssembling>();
        drag = eng::GameObject::Create("Drag")->AddComponent<WorkshopDragArea>();
        PlayerInputInfo::inputArea = DragArea::Of(drag);
        // The camera looks at the rear-left wheel from the car's left.
        auto* cameraObject = eng::GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({-5, 0.4f, -1.2f});
        cameraObject->transform()->SetRotation(eng::LookRotation({1, 0, 0}));
        camera = cameraObject->AddComponent<eng::Camera>();
        input = cameraObject->AddComponent<PlayerInput>();
        input->Init([this](Gameplay::Part* part) { taps.push_back(part); }, camera, car);
        Frames(2);
    }
    void TearDown() override { PlayerInputInfo::inputArea = {}; }

    eng::vec2 ScreenOf(const eng::vec3& world) { return eng::vec2(camera->WorldToScreenPoint(world)); }
    // A finger goes down on the drag area at `from`, moves to `to` and lifts there.
    void Touch(eng::vec2 from, eng::vec2 to) {
        drag->pressed = true;
        drag->fingerIds = {0};
        eng::Input::InjectTouch(0, eng::TouchPhase::Began, from);
        Frames(1);
        eng::Input::InjectTouch(0, eng::TouchPhase::Moved, to);
        Frames(1);
        eng::Input::InjectTouch(0, eng::TouchPhase::Ended, to);
        drag->pressed = false;
        drag->fingerIds.clear();
        Frames(2);
    }
    eng::BoxCollider* Wall(eng::vec3 at) {
        auto* go = eng::GameObject::Create("Post");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->SetSize({0.05f, 2, 2});
        Frames(1);
        return box;
    }

    eng::GameObject* carObject = nullptr;
    CarForAssembling* car = nullptr;
    std::vector<Gameplay::Part*> taps;
    WorkshopDragArea* drag = nullptr;
    eng::Camera* camera = nullptr;
    PlayerInput* input = nullptr;
};

TEST_F(PlayerInputTest, ATouchEndingWithinSevenHundredthsOfTheScreenIsATap) {
    eng::vec2 wheel = ScreenOf({-1.15f, 0.4f, -1.2f});
    struct Case {
        eng::vec2 move;
        bool tap;
    } cases[] = {
        {{0, 0}, true},    {{30, 20}, true},  // on 1000 x 500: 0.03 and 0.04, distance 0.05
        {{69, 0}, true},                      // 0.069
        {{71, 0}, false},                     // 0.071: a drag that only turns the camera
        {{60, 20}, false},                    // 0.06 and 0.04: 0.072
        {{0, 36}, false},                     // 0.072 of the height
    };
    for (const auto& c : cases) {
        taps.clear();
        Touch(wheel - c.move * 0.5f, wheel + c.move * 0.5f);  // both ends on the wheel
        ASSERT_EQ(taps.size(), c.tap ? 1u : 0u) << c.move.x << ", " << c.move.y;
        if (c.tap) {
            EXPECT_EQ(taps[0], PartNamed(*car, "车轮"));
        }
    }
}

TEST_F(PlayerInputTest, APartCoveredByMoreThanATolerableGapIsNotPicked) {
    eng::vec2 wheel = ScreenOf({-1.15f, 0.4f, -1.2f});
    // The wheel's outer face is at x = -1.275.
    auto* far = Wall({-1.6f, 0.4f, -1.2f});  // 0.3 in front of it: covered
    EXPECT_EQ(input->PickAt(eng::vec3(wheel, 0)), nullptr);
    eng::Object::DestroyImmediate(far->gameObject());
    Wall({-1.4f, 0.4f, -1.2f});  // about 0.1 in front: a seam, still picked
    EXPECT_EQ(input->PickAt(eng::vec3(wheel, 0)), PartNamed(*car, "车轮"));
}

TEST_F(PlayerInputTest, ADoorIsPickedThroughOtherGeometry) {
    camera->transform()->SetPosition({-5, 0.9f, 0.4f});
    eng::vec2 door = ScreenOf({-0.85f, 0.9f, 0.4f});
    Wall({-2.5f, 0.9f, 0.4f});
    EXPECT_EQ(input->PickAt(eng::vec3(door, 0)), PartNamed(*car, "车门"));
}

TEST_F(PlayerInputTest, AnObjectOfNoPartIsOnlyReported) {
    auto* stray = eng::GameObject::Create("Sticker", carObject->transform());
    stray->transform()->SetLocalPosition({-1.5f, 0.4f, -1.2f});
    stray->SetLayer(NO_COLLIDE_LAYER);
    stray->AddComponent<eng::BoxCollider>()->SetSize({0.05f, 0.3f, 0.3f});
    Frames(1);
    testsupport::LogCapture log;
    Touch(ScreenOf({-1.5f, 0.4f, -1.2f}), ScreenOf({-1.5f, 0.4f, -1.2f}));
    EXPECT_TRUE(taps.empty());
    EXPECT_NE(log.Find(eng::LogLevel::Warning, "Couldn't find part Sticker"), "");
}

TEST_F(PlayerInputTest, ThePlatformHidesWhileTheCameraIsBelowIt) {
    auto* platform =
        Box("Platform", {3, 0.2f, 5}, {0, 0.25f, 0}, nullptr, eng::Material::Create("_X/Diffuse"));
    auto* hider = camera->gameObject()->AddComponent<DeactivatePlatformWhenUnderGround>();
    hider->Init(platform);
    EXPECT_NEAR(hider->point, 0.25f - (-0.1f + 0) / 2, 1e-4f);
    camera->transform()->SetPosition({0, 0.5f, -5});
    Frames(1);
    EXPECT_TRUE(platform->GetComponent<eng::MeshRenderer>()->enabled());
    camera->transform()->SetPosition({0, 0.2f, -5});
    Frames(1);
    EXPECT_FALSE(platform->GetComponent<eng::MeshRenderer>()->enabled());
}

}  // namespace
}  // namespace workshop_test
