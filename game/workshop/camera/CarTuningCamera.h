#pragma once
// The chase camera of the test drive: in follow mode it trails the target at FollowDistance behind and
// FollowHeight above, its yaw smoothed toward the target's over 0.3 s, on every physics step.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Gameplay {

class CarTuningCamera final : public eng::Behaviour {
public:
    enum class CameraType { Free = 0, Follow = 1 };
    static constexpr float YAW_SMOOTH_TIME = 0.3f;

    CameraType cameraType = CameraType::Free;
    eng::Handle<eng::GameObject> m_target;
    eng::Handle<eng::GameObject> Target;
    float FollowDistance = 5;
    float FollowHeight = 2;
    float RotAngle = 0;
    float VelY = 0;
    float VelZ = 0;
    float DistanceCam1 = 0;
    float MaxDistance = 4;

    void ChangeMainTarget(eng::GameObject* target);
    void DoFollowCamera();
    // Straight behind the target at once, without the yaw smoothing (after the car was moved).
    void SnapBehindTarget();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void FollowStep(float dt);
    float TargetHeading() const;
};

// Critically damped approach toward target over about smoothTime seconds; angles take the short way.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace Gameplay
