#pragma once
// A headless runtime with physics, the shipped catalogue and the test track, stepped in 0.02 s frames
// (one physics step each), with a car of the catalogue spawned on the track's pivot as the test drive
// spawns it, and pedals whose presses the tests set.
#include <gtest/gtest.h>

#include <string>

#include "content/assembly/CatalogueScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiNode.h"
#include "game/economy/GameConfig.h"
#include "game/screens/testdrive/TestDriveCar.h"
#include "game/screens/testdrive/TestWorldConfig.h"
#include "game/ui/widgets/SimpleRepeatButton.h"
#include "game/vehicle/CarController.h"
#include "game/workshop/CarForAssembling.h"

namespace drive::test {

class DriveWorld : public ::testing::Test {
protected:
    DriveWorld() {
        eng::Screen::SetResolution(1280, 720);
        eng::Input::Reset();
        runtime.AddSubsystem(&physics);
        runtime.SetService<eng::Prefs>(&prefs);
        content::RegisterCatalogue();
        config = content::BuildGameConfig()->GetComponent<Gameplay::GameConfig>();
        world = eng::Instantiate(config->testWorldTemplate);
        canvas = eng::ui::CreateCanvas();
        gas = Pedal("gasPedal", {1100, 150});
        brake = Pedal("brakePedal", {950, 150});
    }
    ~DriveWorld() override { eng::Input::Reset(); }

    GameUI::SimpleRepeatButton* Pedal(const std::string& name, eng::vec2 at) {
        eng::GameObject* go =
            eng::UiNode(name)
                .Anchor({0, 0})
                .Pivot({0.5f, 0.5f})
                .Pos(at.x, at.y)
                .Size(140, 220)
                .Panel(eng::vec4(1))
                .With([](eng::GameObject& g) { g.AddComponent<GameUI::SimpleRepeatButton>(); })
                .Build(canvas->transform());
        return go->GetComponent<GameUI::SimpleRepeatButton>();
    }

    // Presses or releases a button as a finger of its own would.
    static void Hold(GameUI::SimpleRepeatButton* button, bool down) {
        if (button->pressed == down) return;
        eng::PointerEventData e;
        e.pointerId = 40;
        if (down)
            button->OnPointerDown(e);
        else
            button->OnPointerUp(e);
    }
    // A steering wheel (touch area and picture) at the bottom left, given to the car if there is one.
    std::shared_ptr<Gameplay::SteeringWheel180> MakeSteeringWheel() {
        auto wheel = std::make_shared<Gameplay::SteeringWheel180>();
        area = Pedal("steeringWheel", {200, 200});
        area->rectTransform()->SetSizeDelta({320, 320});
        eng::GameObject* picture =
            eng::UiNode("steeringWheelImage").Size(300, 300).Panel(eng::vec4(1)).Build(area->transform());
        wheel->steeringWheelArea = area;
        wheel->steeringWheelImage = picture->transformAs<eng::RectTransform>();
        if (controller != nullptr) controller->steeringWheel = wheel;
        runtime.Iterate();  // lays the new elements out
        return wheel;
    }
    // Holds the steering wheel turned to this picture angle (a finger resting on it).
    void HoldWheelAt(Gameplay::SteeringWheel180& wheel, float angle) {
        Hold(area, true);
        wheel.rotating = true;
        wheel.SetPictureAngle(angle);
        wheel.currentTargetWheelAngle = angle;
        wheel.lastTouchAngle = wheel.TouchAngle();
    }

    // Spawns the named car model on the pivot and lets it settle on its wheels.
    void SpawnCar(const std::string& model, float settleSeconds = 2) {
        for (auto& m : config->cars)
            if (m->name == model) carObject = Gameplay::TestDriveCar::Spawn(m->carTemplate, Pivot());
        ASSERT_NE(carObject, nullptr) << model;
        controller = carObject->GetComponent<Gameplay::CarController>();
        body = carObject->GetComponent<eng::Rigidbody>();
        controller->gasPedal = gas;
        controller->brakePedal = brake;
        Run(settleSeconds);
    }
    eng::Transform* Pivot() const {
        return world->GetComponent<Gameplay::TestWorldConfig>()->carPivot->transform();
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) runtime.Iterate();
    }
    void Step() { runtime.Iterate(); }
    // One frame with the queued touches delivered through the input step first.
    void Frame() {
        std::vector<eng::PlatformEvent> none;
        eng::Input::ProcessEvents(none, static_cast<float>(eng::Time::realtimeSinceStartupAsDouble()));
        runtime.Iterate();
    }
    float Speed() const { return glm::length(body->velocity()); }
    // Speed along the car's own forward direction, negative when reversing.
    float ForwardSpeed() const { return glm::dot(body->velocity(), carObject->transform()->forward()); }
    float UpDot() const { return carObject->transform()->up().y; }

    eng::Runtime runtime{eng::RuntimeConfig{.virtualClock = true, .frameTime = 0.02}};
    eng::PhysicsWorld physics;
    eng::Prefs prefs{""};
    Gameplay::GameConfig* config = nullptr;
    eng::GameObject* world = nullptr;
    eng::GameObject* canvas = nullptr;
    GameUI::SimpleRepeatButton* gas = nullptr;
    GameUI::SimpleRepeatButton* brake = nullptr;
    GameUI::SimpleRepeatButton* area = nullptr;
    eng::GameObject* carObject = nullptr;
    Gameplay::CarController* controller = nullptr;
    eng::Rigidbody* body = nullptr;
};

}  // namespace drive::test
