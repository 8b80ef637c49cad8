/*
 * Steps unit crates with rigid bodies and compares their motion with hand-worked values for
 * gravity, frozen axes, impulses, forces and an offset centre of mass. Forces are queued between
 * frames and take effect in the next runtime.Iterate, so each check follows a step.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

namespace {

class RigidbodyTest : public test::PhysicsFixture {
protected:
    Rigidbody* Crate(const vec3& position, float mass = 1) {
        auto* box = Box("crate", position, vec3(1));
        auto* rb = box->gameObject()->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityOnlyWhenGravityIsOn) {
    auto* falling = Crate({0, 20, 0});
    // Five units to the side, so the two crates never touch.
    auto* floating = Crate({5, 20, 0});
    floating->SetUseGravity(false);
    Run(1);
    // One second of semi-implicit Euler in 0.02 s steps: 9.81 * 0.02^2 * (50 * 51 / 2).
    EXPECT_NEAR(falling->transform()->position().y, 20 - 9.81f * 0.0004f * 1275, 0.01f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 20);
    floating->SetUseGravity(true);
    Run(0.5f);
    // 25 steps from rest fall 9.81 * 0.0004 * 325, about 1.28, which ends near 18.7.
    EXPECT_LT(floating->transform()->position().y, 19);
}

TEST_F(RigidbodyTest, FrozenAxesLeaveOnlyVerticalMovement) {
    // The floor's top is at y = 0, so a unit crate rests with its centre at 0.5.
    Box("floor", {0, -0.5f, 0}, {50, 1, 50});
    auto* rb = Crate({0, 5, 0}, 2);
    rb->SetConstraints(FreezePositionX | FreezePositionZ | FreezeRotation);
    rb->SetVelocity({3, 0, -3});
    for (int i = 0; i < 100; ++i) {
        // Pushing off centre would both slide and turn a free crate. The push is repeated each
        // frame because a force lasts a single step.
        rb->AddForceAtPosition({50, 0, 30}, rb->transform()->position() + vec3(0.5f, 0.5f, 0));
        rb->AddTorque({10, 10, 10});
        runtime.Iterate();
    }
    const vec3 p = rb->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_NEAR(p.y, 0.5f, 0.05f);  // came down and rests on the floor
    EXPECT_LT(Angle(rb->transform()->rotation(), quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(RigidbodyTest, ForcesImpulsesAndCentreOfMass) {
    auto* a = Crate({0, 0, 0}, 2);
    a->SetUseGravity(false);
    a->AddForce({10, 0, 0}, ForceMode::Impulse);
    runtime.Iterate();
    EXPECT_NEAR(a->velocity().x, 5, 1e-4f);  // 10 N s on 2 kg
    a->AddForce({0, 0, 4}, ForceMode::Force);
    runtime.Iterate();
    EXPECT_NEAR(a->velocity().z, 4.0f / 2 * 0.02f, 1e-5f);  // a force lasts one step
    runtime.Iterate();
    // No force was added before this step, so the velocity stays at 0.04.
    EXPECT_NEAR(a->velocity().z, 0.04f, 1e-5f);

    // Pushing at the centre of mass moves without turning, wherever that centre lies in the object.
    auto* b = Crate({10, 0, 0});
    b->SetUseGravity(false);
    b->SetCenterOfMass({0, -0.4f, 0});
    EXPECT_NEAR(b->worldCenterOfMass().y, -0.4f, 1e-5f);
    b->AddForceAtPosition({0, 0, 100}, b->worldCenterOfMass());
    runtime.Iterate();
    EXPECT_LT(glm::length(b->angularVelocity()), 1e-4f);
    // The lever arm is 0.4 along y and the force 100 along z, which gives a torque of 40 about x.
    b->AddForceAtPosition({0, 0, 100}, b->transform()->position());  // above the centre: pitches
    runtime.Iterate();
    EXPECT_GT(std::abs(b->angularVelocity().x), 0.1f);

    // Moving the transform moves the body.
    b->transform()->SetPosition({10, 3, 0});
    // Gravity is off for this body, so it should still be at the new height after the step.
    runtime.Iterate();
    EXPECT_NEAR(b->transform()->position().y, 3, 0.05f);
}

}  // namespace
