// The car controller's rules one step at a time: speed and air resistance, brake then reverse, both
// pedals at once, the steering factor, and a car without engine power.
#include <cmath>

#include "engine/physics/WheelCollider.h"
#include "game/screens/testdrive/TestDriveCar.h"
#include "game/vehicle/SuspensionController.h"
#include "tests/game/vehicle/DriveWorld.h"
#include "tests/support/LogCapture.h"

using namespace Gameplay;

namespace {

class VehicleRulesTest : public drive::test::DriveWorld {
protected:
    // Rolls forward on the gas until the driven wheels turn well above 1 rpm.
    void RollForward(float seconds = 2) {
        Hold(gas, true);
        Run(seconds);
        ASSERT_GT(ForwardSpeed(), 3);
    }
    std::vector<eng::WheelCollider*> Driven() const {
        std::vector<eng::WheelCollider*> out;
        for (auto* w : controller->AllWheels)
            if (w->Driving) out.push_back(w->wheelCollider.Get());
        return out;
    }
};

TEST_F(VehicleRulesTest, SpeedInKmhAndAirResistanceAt20MetresPerSecond) {
    SpawnCar("Sedan", 0);
    // High above the track: no ground below, so gravity stays off and no tyre touches anything; only
    // the air resistance acts on the body.
    carObject->transform()->SetPosition(Pivot()->position() + eng::vec3(0, 300, 0));
    Step();
    const eng::vec3 forward = carObject->transform()->forward();
    body->SetVelocity(forward * 20.0f);
    body->SetAngularVelocity(eng::vec3(0));
    Step();
    EXPECT_EQ(controller->Speed, 72);
    const float lost = 20.0f - glm::dot(body->velocity(), forward);
    EXPECT_NEAR(lost * body->mass() / 0.02f, 720, 15) << "force = speed in km/h x 10";
    EXPECT_NEAR(glm::length(controller->AirResistanceForce(forward, 72)), 720, 1e-3f);
}

// Rolling forward on the brake pedal: the brakes apply from the next step and the motor torque keeps
// its value (whether the gas is still held or not); once the driven wheels turn slower than 1 rpm the
// brakes release and the motor pulls backwards with a fifth of its torque.
TEST_F(VehicleRulesTest, BrakeWhileRollingThenReverseBelowOneRpm) {
    for (bool gasHeld : {false, true}) {
        SCOPED_TRACE(gasHeld ? "gas and brake together" : "brake alone");
        SpawnCar("Hatchback");
        controller->BrakeTorque = 1000;
        RollForward();
        const float motor = controller->MotorTorque;
        Hold(gas, gasHeld);
        Hold(brake, true);
        Step();
        EXPECT_TRUE(controller->Braking);
        for (auto* w : controller->AllWheels) EXPECT_EQ(w->wheelCollider->brakeTorque, 0) << "not yet";
        Step();
        for (auto* w : controller->AllWheels) EXPECT_EQ(w->wheelCollider->brakeTorque, 1000);
        for (auto* w : Driven()) EXPECT_EQ(w->motorTorque, motor) << "left as it was";

        int steps = 0;
        while (Driven().front()->rpm() >= 1 && steps++ < 1000) Step();
        ASSERT_LT(steps, 1000) << "the car stops";
        Step();
        EXPECT_FALSE(controller->Braking);
        for (auto* w : Driven()) EXPECT_FLOAT_EQ(w->motorTorque, -0.2f * motor);
        Step();
        for (auto* w : controller->AllWheels) EXPECT_EQ(w->wheelCollider->brakeTorque, 0);
        Run(2);
        EXPECT_LT(ForwardSpeed(), -0.3f) << "reverses";
        Hold(gas, false);
        Hold(brake, false);
        eng::Object::DestroyImmediate(carObject);
    }
}

TEST_F(VehicleRulesTest, WithoutEnginePowerTheCarMovesNeitherWay) {
    SpawnCar("Pickup", 0);
    auto* assembly = carObject->GetComponent<CarForAssembling>();
    for (auto& group : assembly->PartGroups)
        for (auto& part : group->Parts)
            if (part->interactionMenu.interactionType == InteractionMenu::InteractionType::AddMotorPower &&
                part->gameobject)
                part->gameobject->SetActive(false);
    assembly->MotorPower = (assembly->CalculateMotorPower(), assembly->MotorPower);
    EXPECT_EQ(assembly->MotorPower, 0);
    Run(2);
    const eng::vec3 start = carObject->transform()->position();
    EXPECT_EQ(controller->MotorTorque, 0);
    Hold(gas, true);
    Run(3);
    Hold(gas, false);
    Hold(brake, true);
    Run(3);
    EXPECT_LT(glm::length(carObject->transform()->position() - start), 0.1f);
}

// A car without its physics wheels or body says so and stays still instead of driving.
TEST_F(VehicleRulesTest, MissingWheelsOrBodyDisableTheController) {
    testsupport::LogCapture log;
    auto* noWheels = eng::GameObject::Create("NoWheels");
    noWheels->AddComponent<eng::Rigidbody>();
    auto* a = noWheels->AddComponent<CarController>();
    Step();
    EXPECT_FALSE(a->enabled());
    EXPECT_NE(log.Find(eng::LogLevel::Error, "Assign wheel colliders to wheels"), "");

    auto* noBody = eng::GameObject::Create("NoBody");
    noBody->SetActive(false);  // wired before it wakes, as a template is
    auto* wheelObject = eng::GameObject::Create("Wheel", noBody->transform());
    auto* b = noBody->AddComponent<CarController>();
    for (auto* w : {&b->WheelFL, &b->WheelFR, &b->WheelRL, &b->WheelRR})
        w->wheelCollider = wheelObject->AddComponent<eng::WheelCollider>();
    noBody->SetActive(true);
    Step();
    EXPECT_FALSE(b->enabled());
    EXPECT_NE(log.Find(eng::LogLevel::Error, "Assign rigidbody to the car"), "");
}

// After the physics steps the visible wheels sit on the physics wheels and the hubs ride at their
// height, in the air as on the road.
TEST_F(VehicleRulesTest, VisibleWheelsAndHubsFollowThePhysicsWheels) {
    SpawnCar("Hatchback");
    for (bool airborne : {false, true}) {
        SCOPED_TRACE(airborne ? "in the air" : "on the road");
        if (airborne) {
            body->SetVelocity({0, 4, 0});
            Run(0.2f);
        }
        for (auto* w : controller->AllWheels) {
            eng::vec3 position;
            eng::quat rotation;
            w->wheelCollider->GetWorldPose(position, rotation);
            EXPECT_NEAR(glm::length(w->WheelDummy->transform()->position() - position), 0, 1e-4f);
        }
        auto* suspension = carObject->GetComponent<SuspensionController>();
        ASSERT_EQ(suspension->suspensionWheels.size(), 4u);
        for (auto& s : suspension->suspensionWheels) {
            ASSERT_TRUE(s.SuspensionParent);
            eng::vec3 position;
            eng::quat rotation;
            s.wheelCollider->GetWorldPose(position, rotation);
            eng::Transform* hub = s.SuspensionParent->transform();
            EXPECT_NEAR(hub->parent()->InverseTransformPoint(position).y, hub->localPosition().y, 1e-4f);
        }
    }
}

TEST_F(VehicleRulesTest, PictureAt90DegreesSteersMinusFifteen) {
    SpawnCar("Sedan", 0.5f);
    auto wheel = MakeSteeringWheel();
    HoldWheelAt(*wheel, 90);
    Step();
    EXPECT_NEAR(wheel->CalculateSteeringFactor(), -0.5f, 1e-4f);
    EXPECT_NEAR(controller->WheelFL.wheelCollider->steerAngle, -15, 0.01f);
    EXPECT_NEAR(controller->WheelFR.wheelCollider->steerAngle, -15, 0.01f);
    EXPECT_EQ(controller->WheelRL.wheelCollider->steerAngle, 0);
}

// The steering wheel under a real finger: the touch goes through the event system to the area.
class SteeringWheelTest : public drive::test::DriveWorld {
protected:
    SteeringWheelTest() { wheel = MakeSteeringWheel(); }
    // A screen point on a circle round the area's centre at this angle (0 above, counter-clockwise).
    eng::vec2 At(float angle) const {
        const eng::vec2 c = area->rectTransform()->screenRect().center();
        const float a = (angle + 90) / 57.29578f;
        return c + eng::vec2(std::cos(a), std::sin(a)) * 100.0f;
    }
    void Touch(eng::TouchPhase phase, float angle) {
        eng::Input::InjectTouch(3, phase, At(angle));
        Frame();
        wheel->CalculateSteeringFactor();
    }
    std::shared_ptr<SteeringWheel180> wheel;
};

struct TurnCase {
    float picture, fingerFrom, fingerTo, target;
};

TEST_F(SteeringWheelTest, StopsShortOfUpsideDownButNotFromBelowNinety) {
    const TurnCase cases[] = {
        {170, 10, 40, 179},   // further counter-clockwise from 170: stops at 179
        {190, 10, -20, 181},  // further clockwise from 190: stops at 181
        {80, 0, 120, 200},    // a single +120 jump from 80 passes the stop
        {100, 0, 30, 130},    // inside the half turn nothing stops
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        wheel->SetPictureAngle(c.picture);
        Touch(eng::TouchPhase::Began, c.fingerFrom);
        ASSERT_TRUE(wheel->rotating);
        EXPECT_NEAR(wheel->currentTargetWheelAngle, c.picture, 0.01f);
        Touch(eng::TouchPhase::Moved, c.fingerTo);
        EXPECT_NEAR(wheel->currentTargetWheelAngle, c.target, 0.05f);
        // The picture goes half the remaining way each step.
        EXPECT_NEAR(wheel->PictureAngle(), c.picture + eng::DeltaAngle(c.picture, c.target) / 2, 0.05f);
        Touch(eng::TouchPhase::Ended, c.fingerTo);
        Frame();
        EXPECT_FALSE(area->pressed);
        wheel->SetPictureAngle(0);
    }
}

// Released, the wheel eases back to upright the short way round (from 200 up to 360, from 100 down
// to 0) in one second of real time.
TEST_F(SteeringWheelTest, ReturnsToZeroOr360AfterRelease) {
    struct ReturnCase {
        float from;
        bool viaLow;  // turns back clockwise, towards 0
    };
    for (auto c : {ReturnCase{200, false}, ReturnCase{100, true}}) {
        SCOPED_TRACE(c.from);
        wheel->SetPictureAngle(c.from);
        Touch(eng::TouchPhase::Began, 0);
        for (int i = 0; i < 20; ++i) wheel->CalculateSteeringFactor();
        EXPECT_NEAR(wheel->PictureAngle(), c.from, 0.05f);
        Touch(eng::TouchPhase::Ended, 0);
        Frame();
        wheel->CalculateSteeringFactor();  // the release
        const float endTime = wheel->rotationEndTime;
        while (eng::Time::realtimeSinceStartup() < endTime + 0.1f) Frame();
        wheel->CalculateSteeringFactor();
        const float mid = wheel->PictureAngle();
        if (c.viaLow) {
            EXPECT_LT(mid, c.from - 20);
        } else {
            EXPECT_GT(mid, c.from + 20);
            EXPECT_LT(mid, 360);
        }
        while (eng::Time::realtimeSinceStartup() < endTime + 1.05f) Frame();
        EXPECT_NEAR(std::abs(wheel->CalculateSteeringFactor()), 0, 1e-3f) << "upright again";
    }
}

// Sideways drags turn the wheel the way they go wherever they are (right is clockwise, a negative
// turn; from the middle to the rim is full lock); a drag going round near the top of the rim turns it
// by the angle it goes round.
TEST(SteeringDrag, SidewaysAnywhereRoundNearTheTop) {
    struct Case {
        const char* name;
        eng::vec2 from, to;
        bool round;
        float turn;  // degrees, counter-clockwise positive
    };
    const float r = 200, rad = 57.29578f, lock = 180;  // degrees for a sideways travel of r
    const Case cases[] = {
        {"right over the top", {0, 150}, {50, 150}, false, -50 / r * lock},
        {"right over the hub", {-20, 0}, {30, 0}, false, -50 / r * lock},
        {"right over the bottom", {0, -150}, {50, -150}, false, -50 / r * lock},
        {"left over the bottom", {0, -150}, {-50, -150}, false, 50 / r * lock},
        {"down the right side", {180, 0}, {180, -30}, false, -30 / 180.0f * rad},
        {"round the top, counter-clockwise", {0, 150}, {-150, 0}, true, 90},
        {"round, past the bottom", {-150, 0}, {0, -150}, true, 90},
        {"round, across the hub: sideways", {-10, 20}, {20, 20}, true, -30 / r * lock},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SteeringWheel180::DragTurn(c.from, c.to, r, c.round), c.turn, 0.05f) << c.name;
    EXPECT_TRUE(SteeringWheel180::StartsRound({30, 150}, r));
    EXPECT_FALSE(SteeringWheel180::StartsRound({150, 30}, r)) << "the side: sideways";
    EXPECT_FALSE(SteeringWheel180::StartsRound({0, -150}, r)) << "the bottom: sideways";
    EXPECT_FALSE(SteeringWheel180::StartsRound({0, 40}, r)) << "the hub: sideways";
}

// A real finger on the lower half of the wheel dragged to the right turns it clockwise and steers
// right; dragged back past where it began, it steers left.
TEST_F(SteeringWheelTest, ASidewaysDragOnTheLowerHalfSteersTheWayItGoes) {
    const eng::vec2 c = area->rectTransform()->screenRect().center();
    auto touch = [&](eng::TouchPhase phase, float dx) {
        eng::Input::InjectTouch(4, phase, c + eng::vec2(dx, -100));
        Frame();
        return wheel->CalculateSteeringFactor();
    };
    touch(eng::TouchPhase::Began, 0);
    float factor = 0;
    for (int i = 1; i <= 10; ++i) factor = touch(eng::TouchPhase::Moved, 8.0f * i);
    for (int i = 0; i < 10; ++i) factor = wheel->CalculateSteeringFactor();  // the picture catches up
    EXPECT_GT(factor, 0.1f) << "right";
    for (int i = 1; i <= 20; ++i) factor = touch(eng::TouchPhase::Moved, 80 - 8.0f * i);
    for (int i = 0; i < 10; ++i) factor = wheel->CalculateSteeringFactor();
    EXPECT_LT(factor, -0.1f) << "left";
    touch(eng::TouchPhase::Ended, -80);
}

TEST_F(SteeringWheelTest, NoPictureOrAreaGivesZero) {
    SteeringWheel180 bare;
    EXPECT_EQ(bare.CalculateSteeringFactor(), 0);
    bare.steeringWheelArea = area;
    Hold(area, true);
    EXPECT_EQ(bare.CalculateSteeringFactor(), 0);
}

}  // namespace
