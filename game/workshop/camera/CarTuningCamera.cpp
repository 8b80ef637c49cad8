/*
 * Trails a target from behind on the physics step. FixedUpdate and DoFollowCamera both run
 * FollowStep, which damps RotAngle toward TargetHeading and places the camera from that yaw; VelY
 * carries the damping speed from step to step. In Free mode FixedUpdate leaves the camera where it
 * is.
 */
#include "game/workshop/camera/CarTuningCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Gameplay {

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The target is moved to within half a turn of current: 350 toward 10 becomes 350 toward 370,
    // so the result may pass 360. From rest, with 0.3 s smoothing and a 0.02 s step, it gives
    // about 350.16 and a velocity near 15.6.
    target = current + eng::DeltaAngle(current, target);
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x), staying between 0 and 1 however long the step is.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

void CarTuningCamera::ChangeMainTarget(eng::GameObject* target) {
    m_target = target;
    Target = target;
}

void CarTuningCamera::DoFollowCamera() {
    cameraType = CameraType::Follow;
    FollowStep(eng::Time::fixedDeltaTime());
}

void CarTuningCamera::Start() {
    DistanceCam1 = MaxDistance;
}

void CarTuningCamera::FixedUpdate() {
    if (cameraType == CameraType::Follow) FollowStep(eng::Time::fixedDeltaTime());
}

float CarTuningCamera::TargetHeading() const {
    auto* target = Target.Get();
    if (target == nullptr) return RotAngle;
    // The heading of the target's nose on the ground: unlike the Euler yaw it does not flip half a
    // turn when the car rolls onto its side or roof.
    const eng::vec3 forward = target->transform()->forward();
    // A nose pointing almost straight up or down has no usable heading, so the present yaw is
    // kept.
    if (forward.x * forward.x + forward.z * forward.z < 1e-6f) return RotAngle;
    return std::atan2(forward.x, forward.z) * 57.29578f;
}

void CarTuningCamera::SnapBehindTarget() {
    RotAngle = TargetHeading();
    // Speed left from before the move would swing the camera off again; the zero step then places
    // it without advancing the yaw.
    VelY = 0;
    if (cameraType == CameraType::Follow) FollowStep(0);
}

void CarTuningCamera::FollowStep(float dt) {
    auto* target = Target.Get();
    if (target == nullptr) return;
    eng::Transform* t = target->transform();
    RotAngle = SmoothDampAngle(RotAngle, TargetHeading(), VelY, YAW_SMOOTH_TIME, dt);
    // A smoothing time of zero: the distance is reached at once.
    DistanceCam1 = FollowDistance;
    VelZ = 0;
    eng::Transform* self = transform();
    eng::vec3 toward = t->position() - self->position();
    if (glm::dot(toward, toward) > 1e-12f) self->SetRotation(eng::LookRotation(toward, eng::VEC_UP));
    self->SetPosition(t->position() +
                      eng::AngleAxis(RotAngle, eng::VEC_UP) * eng::vec3(0, FollowHeight, -DistanceCam1));
}

}  // namespace Gameplay
