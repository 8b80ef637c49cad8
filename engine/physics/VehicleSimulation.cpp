#include "engine/physics/VehicleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// The nearest solid thing under a wheel: not its own body, not a query stand-in, only layers the
// wheel's layer collides with.
struct WheelRay final : btCollisionWorld::ClosestRayResultCallback {
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* self, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), self(self), layers(mask) {
        // GJK places hits on the true surface; the default cast can stop a margin short.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self || obj->getUserIndex() == bullet::KIND_PROXY) return false;
        if ((obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) return false;
        return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layers) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const btCollisionObject* self;
    std::uint32_t layers;
    int child = -1;
};

}  // namespace

Collider* VehicleSimulation::ColliderOf(const btCollisionObject* obj, int child) {
    if (obj == nullptr) return nullptr;
    if (obj->getUserIndex() == bullet::KIND_STATIC) return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() == bullet::KIND_BODY) {
        auto* body = static_cast<Rigidbody*>(obj->getUserPointer());
        for (Collider* c : body->parts)
            if (child >= 0 && c->childIndex == child) return c;
    }
    return nullptr;
}

void VehicleSimulation::Capture() {
    mounts.clear();
    const btTransform inverse = bullet::BodyFrame(*owner.transform(), owner.centerOfMass()).inverse();
    const btMatrix3x3 toBody = inverse.getBasis();
    for (WheelCollider* w : owner.wheels) {
        if (!w->isActiveAndEnabled()) continue;
        const Transform* t = w->transform();
        const quat steered = t->rotation() * AngleAxis(w->steerAngle, VEC_UP);
        Mount m;
        m.wheel = w;
        m.origin = inverse * ToBt(t->TransformPoint(w->center));
        m.down = toBody * ToBt(-t->up());
        m.forward = toBody * ToBt(steered * VEC_FORWARD);
        mounts.push_back(m);
    }
}

void VehicleSimulation::CastWheel(btCollisionWorld& world, Mount& m, const btTransform& frame) {
    WheelCollider& w = *m.wheel;
    const btVector3 from = frame * m.origin;
    const btVector3 down = (frame.getBasis() * m.down).normalized();
    const btScalar length = w.suspensionDistance + w.radius;
    const btVector3 to = from + down * length;
    const std::uint32_t mask = owner.world->collisionMask(owner.gameObject()->layer());
    WheelRay ray(from, to, owner.body.get(), mask);
    world.rayTest(from, to, ray);
    m.ground = nullptr;
    m.compression = 0;
    if (!ray.hasHit()) return;
    const btScalar distance = ray.m_closestHitFraction * length;
    m.ground = ray.m_collisionObject;
    m.contact = ray.m_hitPointWorld;
    m.normal = ray.m_hitNormalWorld.normalized();
    if (m.normal.dot(down) > 0) m.normal = -m.normal;
    m.compression = std::clamp(length - distance, btScalar(0), btScalar(w.suspensionDistance));
    w.groundHit.collider = ColliderOf(ray.m_collisionObject, ray.child);
}

void VehicleSimulation::Solve(Mount& m, const btTransform& frame, btScalar h, int) {
    WheelCollider& w = *m.wheel;
    btRigidBody& chassis = *owner.body;
    const btScalar radius = std::max(w.radius, 0.01f);
    if (m.ground == nullptr) {
        // In the air the wheel spins up under its motor and slows under its brake.
        const btScalar inertia = std::max(0.5f * w.mass * radius * radius, 1e-3f);
        w.spinRate += w.motorTorque / inertia * h;
        const btScalar slow = std::max(w.brakeTorque, 0.0f) / inertia * h;
        w.spinRate = std::abs(w.spinRate) <= slow ? 0 : w.spinRate - std::copysign(slow, w.spinRate);
        return;
    }
    const btVector3 up = -(frame.getBasis() * m.down).normalized();
    const btVector3 rel = m.contact - chassis.getCenterOfMassPosition();
    const btRigidBody* groundBody = btRigidBody::upcast(m.ground);
    auto contactVelocity = [&] {
        btVector3 v = chassis.getVelocityInLocalPoint(rel);
        if (groundBody != nullptr)
            v -= groundBody->getVelocityInLocalPoint(m.contact - groundBody->getCenterOfMassPosition());
        return v;
    };

    // Suspension: spring about the rest point of the travel, damper on the compression speed.
    const JointSpring& spring = w.suspensionSpring;
    const btScalar travel = w.suspensionDistance;
    const btScalar compressionSpeed = -contactVelocity().dot(up);
    const btScalar load =
        std::max<btScalar>(0, spring.spring * (m.compression - spring.targetPosition * travel) +
                                  spring.damper * compressionSpeed);
    chassis.applyImpulse(up * load * h, rel);
    m.compression = std::clamp(m.compression + compressionSpeed * h, btScalar(0), travel);

    // Tyre: along the rolling direction the motor drives and the brake holds, across it the tyre
    // resists sliding; both limited by the grip that the load gives.
    btVector3 forward = frame.getBasis() * m.forward;
    forward -= m.normal * forward.dot(m.normal);
    if (forward.length2() < 1e-8f) return;
    forward.normalize();
    const btVector3 side = m.normal.cross(forward);
    const btVector3 v = contactVelocity();
    const btScalar vForward = v.dot(forward), vSide = v.dot(side);
    const btScalar massForward = 1 / chassis.computeImpulseDenominator(m.contact, forward);
    const btScalar massSide = 1 / chassis.computeImpulseDenominator(m.contact, side);

    const WheelFrictionCurve& fc = w.forwardFriction;
    const WheelFrictionCurve& sc = w.sidewaysFriction;
    const btScalar drive = w.motorTorque / radius * h;
    // Rolling resistance of a tyre on a road: 1.5 % of the load.
    const btScalar brake = (std::max(w.brakeTorque, 0.0f) / radius + 0.015f * load) * h;
    // The brake holds the wheel against the motor and the rolling, but never pushes it backwards.
    btScalar jForward = drive + std::clamp(-(vForward * massForward + drive), -brake, brake);
    btScalar jSide = -vSide * massSide;
    const btScalar gripForward = fc.extremumValue * fc.stiffness * load * h;
    const btScalar gripSide = sc.extremumValue * sc.stiffness * load * h;
    float forwardSlip = 0, sideSlip = 0;
    if (std::abs(jForward) > gripForward) {
        forwardSlip = std::copysign(1.0f, jForward);
        jForward = std::copysign(fc.asymptoteValue * fc.stiffness * load * h, jForward);
    }
    if (std::abs(jSide) > gripSide) {
        sideSlip = std::copysign(1.0f, -jSide);
        jSide = std::copysign(sc.asymptoteValue * sc.stiffness * load * h, jSide);
    }
    const btScalar total = std::sqrt(jForward * jForward + jSide * jSide);
    const btScalar grip = std::max(gripForward, gripSide);
    if (total > grip && total > 0) {
        jForward *= grip / total;
        jSide *= grip / total;
    }
    chassis.applyImpulse(forward * jForward + side * jSide, rel);

    w.spinRate = (vForward + jForward / massForward) / radius;
    w.groundHit.point = FromBt(m.contact);
    w.groundHit.normal = FromBt(m.normal);
    w.groundHit.forwardDir = FromBt(forward);
    w.groundHit.sidewaysDir = FromBt(side);
    m.impulse += load * h;
    w.groundHit.forwardSlip = forwardSlip;
    w.groundHit.sidewaysSlip = sideSlip;
}

void VehicleSimulation::Step(btCollisionWorld& world, btScalar step) {
    if (step <= 0 || !owner.body || mounts.empty()) return;
    btRigidBody& body = *owner.body;
    body.integrateVelocities(step);
    body.clearForces();
    const btTransform& frame = body.getWorldTransform();
    int grounded = 0;
    for (Mount& m : mounts) {
        CastWheel(world, m, frame);
        if (m.ground != nullptr) ++grounded;
    }
    const int substeps = owner.body->getLinearVelocity().length() < speedThreshold ? stepsBelow : stepsAbove;
    const btScalar h = step / static_cast<btScalar>(std::max(substeps, 1));
    for (int s = 0; s < substeps; ++s)
        for (Mount& m : mounts) Solve(m, frame, h, grounded);
    for (Mount& m : mounts) {
        WheelCollider& w = *m.wheel;
        w.grounded = m.ground != nullptr;
        w.compression = m.compression;
        w.groundHit.force = m.impulse / step;  // the mean over the sub-steps
        m.impulse = 0;
        w.spinAngle = std::fmod(w.spinAngle + w.spinRate * step * RAD2DEG, 360.0f);
        if (!w.grounded) w.groundHit = {};
    }
}

}  // namespace eng
