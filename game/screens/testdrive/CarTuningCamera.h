#pragma once
// The chase camera of the test drive: behind and above the car, swinging round after the car's heading
// with a short delay, always looking at it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Gameplay {

class CarTuningCamera final : public eng::Behaviour {
public:
    enum class CameraType { Free = 0, Follow = 1 };

    CameraType cameraType = CameraType::Free;
    eng::Handle<eng::GameObject> m_target, Target;
    float FollowDistance = 5;
    float FollowHeight = 2;
    float RotAngle = 0;  // the smoothed yaw, degrees
    float VelY = 0, VelZ = 0;
    float DistanceCam1 = 0;
    float MaxDistance = 4;

    void ChangeMainTarget(eng::GameObject* target);
    // Switches to following and takes one step at once.
    void DoFollowCamera();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void FollowStep(float deltaTime);
};

// The smooth approach of an angle towards a target angle (the short way round) with a critically
// damped spring of the given smoothing time; `velocity` carries between calls.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace Gameplay
