// Tap picking on the workshop car: a tap is a touch that ends within 0.07 of the screen of where it
// began; the part under it is handed on unless something else covers it by more than 0.22 units
// (parts of the body area are never covered); the platform hides while the camera is below it.
#include <gtest/gtest.h>

#include <cmath>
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

// A tap that misses every part takes the nearest part a tap could pick within a finger's width (40
// pixels here, with no canvas to scale them): on a part, 30 and 50 pixels off its edge, between two
// parts, and beside a part that is hidden.
TEST_F(PlayerInputTest, ATapThatMissesTakesTheNearestVisiblePartWithinAFingersWidth) {
    Part* wheel = PartNamed(*car, "车轮");
    Part* battery = PartNamed(*car, "电瓶");
    battery->gameobject->transform()->SetPosition({-1.3f, 0.4f, -0.55f});  // a small part beside the wheel
    Frames(1);
    const eng::vec2 centre = ScreenOf({-1.15f, 0.4f, -1.2f});
    const float toBattery = ScreenOf({-1.3f, 0.4f, -0.55f}).x > centre.x ? 1.0f : -1.0f;
    auto picks = [&](float x) { return input->PickAt({x, centre.y, 0}); };
    // The edges as a tap finds them, along the line through the wheel's middle.
    auto edge = [&](float x, float step, Part* inside) {
        for (int guard = 0; guard < 1000 && picks(x + step) == inside; ++guard) x += step;
        return x;
    };
    const float wheelNear = edge(centre.x, toBattery, wheel);
    const float wheelFar = edge(centre.x, -toBattery, wheel);
    float batteryNear = wheelNear + toBattery;
    for (int guard = 0; guard < 1000 && picks(batteryNear) != battery; ++guard) batteryNear += toBattery;
    const float gap = std::abs(batteryNear - wheelNear);
    ASSERT_GT(gap, 8);
    ASSERT_LT(gap, 50) << "both parts within a finger's width of a point between them";

    struct Case {
        const char* what;
        float x;
        Part* picked;
        bool hideBattery;
    } cases[] = {
        {"on the wheel", centre.x, wheel, false},
        {"30 px off the wheel", wheelFar - toBattery * 30, wheel, false},
        {"50 px off the wheel", wheelFar - toBattery * 50, nullptr, false},
        {"between, nearer the wheel", wheelNear + toBattery * gap * 0.25f, wheel, false},
        {"between, nearer the battery", batteryNear - toBattery * gap * 0.25f, battery, false},
        {"beside a hidden battery", batteryNear - toBattery * gap * 0.25f, wheel, true},
    };
    for (const auto& c : cases) {
        battery->gameobject->SetActive(!c.hideBattery);
        Frames(1);
        EXPECT_EQ(input->PickNearest({c.x, centre.y, 0}, PlayerInput::NearPickRadius()), c.picked) << c.what;
        taps.clear();
        Touch({c.x, centre.y}, {c.x, centre.y});
        ASSERT_EQ(taps.size(), c.picked != nullptr ? 1u : 0u) << c.what << ": a real tap";
    }
}

}  // namespace
}  // namespace workshop_test
