#pragma once
// The wheels of one Rigidbody, solved at the start of each Bullet step (physics module only: pulls
// Bullet in). The body's forces (gravity included) go into its velocity first, so that the wheels hold
// up what pulls on the car this step; then one ray per wheel and the suspension and tyre impulses in
// sub-steps.
#include <vector>

#include "engine/physics/BulletConvert.h"

namespace eng {

class Collider;
class Rigidbody;
class WheelCollider;

class VehicleSimulation final {
public:
    explicit VehicleSimulation(Rigidbody& body) : owner(body) {}

    // Takes the wheels' mounts relative to the body from the scene, before the step.
    void Capture();
    void Step(btCollisionWorld& world, btScalar step);

    float speedThreshold = 5;
    int stepsBelow = 5;
    int stepsAbove = 1;

private:
    struct Mount {
        WheelCollider* wheel = nullptr;
        btVector3 origin, down, forward;  // in the body's centre-of-mass frame
        // This step:
        btVector3 contact, normal;
        btScalar compression = 0;
        btScalar load = 0;     // the spring's force in this sub-step
        btScalar impulse = 0;  // suspension, summed over the sub-steps
        const btCollisionObject* ground = nullptr;
    };
    void CastWheel(btCollisionWorld& world, Mount& m, const btTransform& frame);
    btVector3 ContactVelocity(const Mount& m) const;
    void Suspend(Mount& m, const btTransform& frame, btScalar h);
    void Grip(Mount& m, const btTransform& frame, btScalar h);
    static Collider* ColliderOf(const btCollisionObject* object, int child);

    Rigidbody& owner;
    std::vector<Mount> mounts;
};

}  // namespace eng
