/*
 * Joins a wheel to the current physics world while it is enabled and reads back the state of the
 * last step. The paths that remove it check `registered`, so disabling before destruction does not
 * depend on order.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleSimulation.h"

namespace eng {

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
    if (registered)
        if (auto* w = PhysicsWorld::TryCurrent()) w->Remove(this);
}

void WheelCollider::OnEnable() {
    if (auto* w = PhysicsWorld::TryCurrent()) w->Add(this);
}
void WheelCollider::OnDisable() {
    if (registered)
        if (auto* w = PhysicsWorld::TryCurrent()) w->Remove(this);
}
void WheelCollider::OnDestroy() {
    OnDisable();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded) return false;
    hit = groundHit;
    return true;
}

void WheelCollider::GetWorldPose(vec3& position, quat& rotation) const {
    const Transform* t = transform();
    const vec3 down = -t->up();
    // With 0.3 of travel and a compression of 0.1 the wheel's centre hangs 0.2 below `center`.
    position = t->TransformPoint(center) + down * (suspensionDistance - compression);
    rotation = t->rotation() * AngleAxis(steerAngle, VEC_UP) * AngleAxis(spinAngle, VEC_RIGHT);
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
    // Counts of zero or less become 1. The values stay in this wheel even without a body; with
    // one, the last wheel configured decides for all.
    substeps = {speedThreshold, std::max(1, stepsBelowThreshold), std::max(1, stepsAboveThreshold)};
    if (owner != nullptr && owner->vehicle) {
        owner->vehicle->speedThreshold = substeps.threshold;
        owner->vehicle->stepsBelow = substeps.below;
        owner->vehicle->stepsAbove = substeps.above;
    }
}

}  // namespace eng
