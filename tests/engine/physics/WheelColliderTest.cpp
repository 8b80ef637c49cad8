#include <cmath>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/physics/TestCar.h"

using namespace eng;

namespace {

class WheelColliderTest : public test::PhysicsFixture {
protected:
    WheelColliderTest() {
        ground = Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
        car = test::TestCar::Build({0, 0.2f, 0});
        Run(1.5f);  // settle on the springs
    }
    float Heading() const {
        const vec3 f = car.root->transform()->forward();
        return std::atan2(f.x, f.z) * RAD2DEG;
    }
    float Speed() const { return glm::length(car.body->velocity()); }

    BoxCollider* ground = nullptr;
    test::TestCar car;
};

TEST_F(WheelColliderTest, RestsOnItsSuspensionWithGroundHits) {
    EXPECT_LT(Speed(), 0.05f);
    for (auto* w : car.wheels) {
        SCOPED_TRACE(w->gameObject()->GetName());
        ASSERT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.point.y, 0, 0.01f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
        EXPECT_EQ(hit.collider, ground);
        EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 150);  // each wheel carries a quarter
        EXPECT_NEAR(w->rpm(), 0, 1);
        // The wheel centre sits one radius above its contact, inside the suspension travel.
        vec3 position;
        quat rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, hit.point.y + w->radius, 0.02f);
        const float mountY = w->transform()->position().y;
        EXPECT_LT(position.y, mountY);
        EXPECT_GT(position.y, mountY - w->suspensionDistance - 1e-3f);
    }
    // The chassis floats above the ground.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(car.root->transform()->position() + vec3(0, 0.3f, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, ground);
}

TEST_F(WheelColliderTest, MotorDrivesBrakeStopsAndRpmFollowsTheRoad) {
    const float startZ = car.root->transform()->position().z;
    car.Drive(400);
    Run(3);
    const float z = car.root->transform()->position().z;
    EXPECT_GT(z - startZ, 4);
    const float v = car.body->velocity().z;
    EXPECT_GT(v, 3);
    EXPECT_NEAR(std::abs(car.body->velocity().x), 0, 0.05f);  // straight ahead
    EXPECT_NEAR(std::abs(Heading()), 0, 0.5f);
    for (auto* w : car.wheels) EXPECT_NEAR(w->rpm(), v / w->radius * 60 / (2 * 3.14159265f), 5);

    // Brakes with the motor still pulling: the brakes win, the car stops and stays.
    car.Drive(400, 1000);
    Run(2);
    EXPECT_LT(Speed(), 0.05f);
    for (auto* w : car.wheels) EXPECT_LT(std::abs(w->rpm()), 1);
    const float stoppedAt = car.root->transform()->position().z;
    EXPECT_LT(stoppedAt - z, v * v / (2 * 3.0f));  // at least 3 m/s2 of braking
    Run(1);
    EXPECT_NEAR(car.root->transform()->position().z, stoppedAt, 0.01f);

    // Negative torque reverses.
    car.Drive(-300);
    Run(2);
    EXPECT_LT(car.body->velocity().z, -1);
    for (auto* w : car.wheels) EXPECT_LT(w->rpm(), -1);
}

TEST_F(WheelColliderTest, SteeringTurnsTheCarTowardTheSteeredSide) {
    struct Case {
        float steer;
        float sign;
    };
    for (const Case c : {Case{20, 1}, Case{-20, -1}}) {
        SCOPED_TRACE(c.steer);
        car.root->transform()->SetPositionAndRotation({0, 0.1f, 0}, quat(1, 0, 0, 0));
        car.body->SetVelocity(vec3(0));
        car.body->SetAngularVelocity(vec3(0));
        car.Drive(0, 2000);
        Run(1);
        car.Drive(400, 0, c.steer);
        Run(4);
        EXPECT_GT(Heading() * c.sign, 20);
        EXPECT_GT(car.root->transform()->position().x * c.sign, 0.5f);
        // The car keeps its wheels on the ground while it turns.
        EXPECT_GT(car.root->transform()->up().y, 0.98f);
        vec3 position;
        quat rotation;
        car.wheels[0]->GetWorldPose(position, rotation);
        // The axle (unchanged by the wheel's roll) is turned by the steering angle.
        const vec3 axle = rotation * VEC_RIGHT;
        EXPECT_NEAR(Angle(axle, car.root->transform()->right()), std::abs(c.steer), 1.0f);
    }
}

TEST_F(WheelColliderTest, WheelsOffTheGroundReportNoHitAndSpinFreely) {
    car.root->transform()->SetPosition({0, 5, 0});
    car.body->SetVelocity(vec3(0));
    car.body->SetUseGravity(false);
    car.Drive(50);
    Run(0.5f);
    for (auto* w : car.wheels) {
        WheelHit hit;
        EXPECT_FALSE(w->isGrounded());
        EXPECT_FALSE(w->GetGroundHit(hit));
    }
    EXPECT_GT(car.wheels[2]->rpm(), 100);          // driven: spins up
    EXPECT_LT(std::abs(car.wheels[0]->rpm()), 1);  // free: keeps what it had
    car.Drive(0, 100);
    Run(0.5f);
    EXPECT_EQ(car.wheels[2]->rpm(), 0);
}

}  // namespace
