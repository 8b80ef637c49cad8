/*
 * Keeps a body's settings on the component and passes them to its Bullet body by two routes. Mass,
 * centre of mass and the kinematic flag mark the body dirty, leaving the change to the world's
 * next preparation; gravity, constraints and drag go straight to a body that exists. Velocity
 * setters and forces go through Ready first, so they reach an up-to-date body, while the getters
 * never trigger that work.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleSimulation.h"
#include "engine/physics/WheelCollider.h"

namespace eng {

using bullet::FromBt;
using bullet::ToBt;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world != nullptr) world->Remove(this);
}

void Rigidbody::OnEnable() {
    if (auto* w = PhysicsWorld::TryCurrent()) w->Add(this);
}
void Rigidbody::OnDisable() {
    if (world != nullptr) world->Remove(this);
}
void Rigidbody::OnDestroy() {
    if (world != nullptr) world->Remove(this);
}

// Both flags are needed: the body's own makes Ready prepare before the next force, the world's
// records that its structure changed.
void Rigidbody::MarkDirty() {
    dirty = true;
    if (world != nullptr) world->structureDirty = true;
}

void Rigidbody::SetMass(float kilograms) {
    // Keeps the mass above zero, because Bullet treats a body of zero mass as static.
    bodyMass = std::max(kilograms, 1e-7f);
    MarkDirty();
}

void Rigidbody::SetCenterOfMass(const vec3& localPoint) {
    com = localPoint;
    MarkDirty();
}

// Worked out from the transform rather than the Bullet body, so it also answers before that body
// exists.
vec3 Rigidbody::worldCenterOfMass() const {
    return FromBt(bullet::BodyFrame(*transform(), com).getOrigin());
}

void Rigidbody::SetUseGravity(bool value) {
    gravityOn = value;
    ApplyGravity();
}

void Rigidbody::ApplyGravity() {
    if (!body) return;
    body->setGravity(gravityOn && world != nullptr ? ToBt(world->gravity()) : btVector3(0, 0, 0));
    body->activate(true);
}

void Rigidbody::SetIsKinematic(bool value) {
    kinematic = value;
    MarkDirty();
}

void Rigidbody::SetConstraints(std::uint32_t flags) {
    frozen = flags;
    ApplyFactors();
}

void Rigidbody::ApplyFactors() {
    if (!body) return;
    auto factor = [&](std::uint32_t flag) { return (frozen & flag) != 0 ? 0.0f : 1.0f; };
    const btVector3 linear(factor(FreezePositionX), factor(FreezePositionY), factor(FreezePositionZ));
    const btVector3 angular(factor(FreezeRotationX), factor(FreezeRotationY), factor(FreezeRotationZ));
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    // A zero factor only blocks later changes, so speed already held along a frozen axis has to be
    // removed here.
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);
}

void Rigidbody::SetDrag(float value) {
    linearDrag = std::max(0.0f, value);
    // Bullet sets both dampings in one call and takes fractions up to 1, so drag 3 is stored as 3
    // but passed as 1.
    if (body) body->setDamping(std::min(linearDrag, 1.0f), std::min(spinDrag, 1.0f));
}

void Rigidbody::SetAngularDrag(float value) {
    spinDrag = std::max(0.0f, value);
    if (body) body->setDamping(std::min(linearDrag, 1.0f), std::min(spinDrag, 1.0f));
}

btRigidBody* Rigidbody::Ready() {
    // Preparing here lets a force given right after SetMass act on the updated body; without a
    // world the result can be null, which callers check.
    if ((!body || dirty) && world != nullptr) world->Prepare(false);
    return body.get();
}

vec3 Rigidbody::velocity() const {
    return body ? FromBt(body->getLinearVelocity()) : vec3(0);
}

void Rigidbody::SetVelocity(const vec3& v) {
    if (auto* b = Ready()) {
        // The factor keeps frozen axes at zero: (3, 4, 5) with Y frozen becomes (3, 0, 5).
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        b->activate(true);
    }
}

vec3 Rigidbody::angularVelocity() const {
    return body ? FromBt(body->getAngularVelocity()) : vec3(0);
}

void Rigidbody::SetAngularVelocity(const vec3& w) {
    if (auto* b = Ready()) {
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        b->activate(true);
    }
}

vec3 Rigidbody::GetPointVelocity(const vec3& worldPoint) const {
    if (!body) return vec3(0);
    return FromBt(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const vec3& force, ForceMode mode) {
    auto* b = Ready();
    if (b == nullptr || kinematic) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: acceleration 3 on mass 2 is
            // force 6.
            b->applyCentralForce(f * bodyMass);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * bodyMass);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const vec3& force, const vec3& worldPosition, ForceMode mode) {
    auto* b = Ready();
    if (b == nullptr || kinematic) return;
    // The offset gives the push its lever arm, so a force off the centre also turns the body.
    const btVector3 rel = ToBt(worldPosition) - b->getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(f * bodyMass, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f * bodyMass, rel);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const vec3& torque, ForceMode mode) {
    auto* b = Ready();
    if (b == nullptr || kinematic) return;
    const btVector3 t = ToBt(torque);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b->applyTorque(t);
    else
        b->applyTorqueImpulse(t);
    b->activate(true);
}

void Rigidbody::WakeUp() {
    if (body) body->activate(true);
}

}  // namespace eng
