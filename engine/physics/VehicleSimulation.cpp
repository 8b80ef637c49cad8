#include "engine/physics/VehicleSimulation.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Where a ray from `from` to `to` enters a box (half extents `half`, placed at `pose`): the fraction of
// the way and the face's outward normal. A ray that starts inside enters at once, facing back along it.
bool RayEntersBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
    const btTransform inverse = pose.inverse();
    const btVector3 a = inverse * from, d = inverse * to - a;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < SIMD_EPSILON) {
            if (std::abs(a[i]) > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            face = i;
        }
        leave = std::min(leave, t1);
    }
    if (enter > leave || leave < 0 || enter > 1) return false;
    if (enter < 0 || face < 0) {
        fraction = 0;
        normal = -(to - from).normalized();
        return true;
    }
    btVector3 local(0, 0, 0);
    local[face] = d[face] > 0 ? -1 : 1;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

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
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layers) == 0) return false;
        // Bullet's ray against a convex shape is an iterative cast whose error grows with the shape:
        // on a ground box hundreds of metres wide it lands centimetres off or misses now and then,
        // and those kicks kept a standing car shivering. Boxes are met exactly in AddBoxHits.
        if (obj->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            boxes.push_back(obj);
            return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    // After the world's ray test: the boxes it passed over, where they are nearer than its own hit.
    void AddBoxHits() {
        for (const btCollisionObject* obj : boxes) {
            const auto* box = static_cast<const btBoxShape*>(obj->getCollisionShape());
            btScalar fraction = 1;
            btVector3 normal;
            if (!RayEntersBox(obj->getWorldTransform(), box->getHalfExtentsWithMargin(), m_rayFromWorld,
                              m_rayToWorld, fraction, normal) ||
                fraction >= m_closestHitFraction)
                continue;
            m_closestHitFraction = fraction;
            m_collisionObject = obj;
            m_hitNormalWorld = normal;
            m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
            child = -1;
        }
    }
    const btCollisionObject* self;
    std::uint32_t layers;
    int child = -1;
    mutable std::vector<const btCollisionObject*> boxes;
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
    ray.AddBoxHits();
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

btVector3 VehicleSimulation::ContactVelocity(const Mount& m) const {
    const btRigidBody& chassis = *owner.body;
    btVector3 v = chassis.getVelocityInLocalPoint(m.contact - chassis.getCenterOfMassPosition());
    if (const btRigidBody* ground = btRigidBody::upcast(m.ground))
        v -= ground->getVelocityInLocalPoint(m.contact - ground->getCenterOfMassPosition());
    return v;
}

void VehicleSimulation::Suspend(Mount& m, const btTransform& frame, btScalar h) {
    m.load = 0;
    if (m.ground == nullptr) return;
    WheelCollider& w = *m.wheel;
    btRigidBody& chassis = *owner.body;
    // Spring about the rest point of the travel, damper on the compression speed.
    const btVector3 up = -(frame.getBasis() * m.down).normalized();
    const JointSpring& spring = w.suspensionSpring;
    const btScalar travel = w.suspensionDistance;
    const btScalar compressionSpeed = -ContactVelocity(m).dot(up);
    m.load = std::max<btScalar>(0, spring.spring * (m.compression - spring.targetPosition * travel) +
                                       spring.damper * compressionSpeed);
    chassis.applyImpulse(up * m.load * h, m.contact - chassis.getCenterOfMassPosition());
    m.compression = std::clamp(m.compression + compressionSpeed * h, btScalar(0), travel);
    m.impulse += m.load * h;
}

void VehicleSimulation::Grip(Mount& m, const btTransform& frame, btScalar h) {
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
    const btVector3 rel = m.contact - chassis.getCenterOfMassPosition();
    const btScalar load = m.load;

    // Tyre: along the rolling direction the motor drives and the brake holds, across it the tyre
    // resists sliding; both limited by the grip that the load gives.
    btVector3 forward = frame.getBasis() * m.forward;
    forward -= m.normal * forward.dot(m.normal);
    if (forward.length2() < 1e-8f) return;
    forward.normalize();
    const btVector3 side = m.normal.cross(forward);
    const btVector3 v = ContactVelocity(m);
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
    w.groundHit.forwardSlip = forwardSlip;
    w.groundHit.sidewaysSlip = sideSlip;
}

void VehicleSimulation::Step(btCollisionWorld& world, btScalar step) {
    if (step <= 0 || !owner.body || mounts.empty()) return;
    btRigidBody& body = *owner.body;
    body.integrateVelocities(step);
    body.clearForces();
    const btTransform& frame = body.getWorldTransform();
    for (Mount& m : mounts) CastWheel(world, m, frame);
    const int substeps = owner.body->getLinearVelocity().length() < speedThreshold ? stepsBelow : stepsAbove;
    const btScalar h = step / static_cast<btScalar>(std::max(substeps, 1));
    // Every spring pushes before any tyre grips: pushed one after another, each spring's impulse
    // rolled the body for a moment, the next tyre gripped against that roll, and a standing car never
    // came to rest.
    for (int s = 0; s < substeps; ++s) {
        for (Mount& m : mounts) Suspend(m, frame, h);
        for (Mount& m : mounts) Grip(m, frame, h);
    }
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
