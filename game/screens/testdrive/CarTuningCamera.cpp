/*
 * Keeps a camera at a set height and distance behind its target, turning with the target's heading
 * through a damped spring. While following, each physics step runs FollowStep, which carries the
 * angle and the spring velocities over to the next; DoFollowCamera takes the first step itself.
 * Without a target nothing moves.
 */
#include "game/screens/testdrive/CarTuningCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Gameplay {

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Unwraps the target to the short way round: from 350 to 10 it becomes 370, so the result can
    // leave the range 0 to 360.
    target = current + eng::DeltaAngle(current, target);
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    // From 0 towards 90, at rest, with a smoothing time of 0.3 and a step of 0.02, e is about
    // 0.875: the first step moves 0.7 degrees and leaves a velocity of 70.
    float result = target + (change + temp) * e;
    // Never past the target.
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

void CarTuningCamera::FollowStep(float deltaTime) {
    auto* target = Target.Get();
    if (target == nullptr) return;
    const eng::vec3 forward = target->transform()->forward();
    const float yaw = std::atan2(forward.x, forward.z) * eng::RAD2DEG;
    RotAngle = SmoothDampAngle(RotAngle, yaw, VelY, 0.3f, deltaTime);
    // The smoothing time of 0 is raised to 0.0001, so the distance reaches FollowDistance
    // practically in one step.
    DistanceCam1 = SmoothDampAngle(DistanceCam1, FollowDistance, VelZ, 0, deltaTime);
    const eng::vec3 at = target->transform()->position();
    transform()->LookAt(at);
    transform()->SetPosition(at + eng::AngleAxis(RotAngle, eng::VEC_UP) *
                                      eng::vec3(0, FollowHeight, -DistanceCam1));
}

}  // namespace Gameplay
