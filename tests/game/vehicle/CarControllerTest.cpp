// The car controller on the shipped cars on the test track: pedals, reverse, steering, anti-roll and
// air resistance through the engine's wheel physics.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/vehicle/TransferMotorPowerToCarController.h"
#include "tests/game/vehicle/DriveWorld.h"

using namespace Gameplay;

namespace {

class CarControllerTest : public drive::test::DriveWorld {};

class EveryCarTest : public drive::test::DriveWorld, public ::testing::WithParamInterface<const char*> {};

// Each model accelerates, brakes to a stop, reverses on the brake pedal once it stands, steers both
// ways and stays on its wheels through a full-lock turn at speed.
TEST_P(EveryCarTest, DrivesWell) {
    SpawnCar(GetParam());
    // Resting on its springs: wheels on the road, body level and still.
    int contacts = 0;
    for (int i = 0; i < 10; ++i, Step())
        for (auto* w : controller->AllWheels) contacts += w->wheelCollider->isGrounded() ? 1 : 0;
    EXPECT_GE(contacts, 36);
    EXPECT_GT(UpDot(), 0.99f);
    EXPECT_GT(controller->MotorTorque, 0);
    EXPECT_LT(Speed(), 0.1f);

    Hold(gas, true);
    Run(4);
    EXPECT_GT(ForwardSpeed(), 8) << "accelerates";
    EXPECT_GT(UpDot(), 0.98f);
    EXPECT_NEAR(controller->Speed, Speed() * 3.6f, 2);

    Hold(gas, false);
    Hold(brake, true);
    Run(0.5f);
    EXPECT_TRUE(controller->Braking);
    Run(4);
    EXPECT_LT(ForwardSpeed(), 0) << "stops, then reverses";
    EXPECT_FALSE(controller->Braking);
    Run(2);
    const float reversing = ForwardSpeed();
    EXPECT_LT(reversing, -0.5f);
    Hold(brake, false);
    Run(3);
    EXPECT_LT(Speed(), -reversing) << "rolls out";

    // Nearly full lock each way at 20 m/s and more: the car turns and stays upright.
    auto wheel = MakeSteeringWheel();
    for (float picture : {179.0f, 181.0f}) {
        SCOPED_TRACE(picture);
        // From the start, at rest, with the start straight ahead.
        carObject->transform()->SetPositionAndRotation(Pivot()->position(), Pivot()->rotation());
        body->SetVelocity(eng::vec3(0));
        body->SetAngularVelocity(eng::vec3(0));
        Run(1);
        Hold(gas, true);
        Run(7);
        const eng::vec3 before = carObject->transform()->forward();
        EXPECT_GT(Speed(), 15);
        HoldWheelAt(*wheel, picture);
        float lowestUp = 1;
        for (int i = 0; i < 150; ++i) {
            Step();
            lowestUp = std::min(lowestUp, UpDot());
        }
        // Counter-clockwise (179) steers left, clockwise (181) right; heading grows to the right.
        const float expected = picture < 180 ? -1.0f : 1.0f;
        EXPECT_NEAR(controller->WheelFL.wheelCollider->steerAngle, expected * 30 * 179 / 180, 0.5f);
        const eng::vec3 after = carObject->transform()->forward();
        const float turned = std::atan2(glm::cross(before, after).y, glm::dot(before, after)) * 57.29578f;
        EXPECT_GT(turned * expected, 30) << "turns towards the steered side";
        EXPECT_GT(lowestUp, 0.85f) << "does not roll over";
        Hold(area, false);
        Hold(gas, false);
        Hold(brake, true);
        Run(4);
        Hold(brake, false);
        Run(1);
    }
}

// With no pedal pressed a car at rest stays at rest, on open ground and pushed up against a wall: its
// path (what the test drive's odometer sums) grows by less than a millimetre a second.
TEST_P(EveryCarTest, StandsStillWithNoPedalPressed) {
    SpawnCar(GetParam(), 3);
    auto expectStill = [&](const char* where) {
        SCOPED_TRACE(where);
        float path = 0, fastest = 0;
        eng::vec3 last = carObject->transform()->position();
        for (int i = 0; i < 250; ++i) {  // 5 s
            Step();
            const eng::vec3 now = carObject->transform()->position();
            path += glm::length(now - last);
            last = now;
            fastest = std::max(fastest, Speed());
        }
        EXPECT_LT(path, 0.005f) << "metres in 5 s";
        EXPECT_LT(fastest, 0.001f) << "metres a second";
    };
    expectStill("on open ground");

    auto* wall = eng::GameObject::Create("Wall");
    eng::Transform* car = carObject->transform();
    wall->transform()->SetPositionAndRotation(car->position() + car->forward() * 6.0f + eng::vec3(0, 1.5f, 0),
                                              car->rotation());
    wall->AddComponent<eng::BoxCollider>()->SetSize({10, 3, 1});
    Hold(gas, true);
    Run(4);
    Hold(gas, false);
    EXPECT_LT(glm::length(car->position() - wall->transform()->position()), 4.5f) << "at the wall";
    Run(2);
    expectStill("against a wall");
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryCarTest, ::testing::Values("Hatchback", "Sedan", "Pickup"));

}  // namespace
