#pragma once
// One wheel of the Rigidbody above it: a ray-cast suspension (spring and damper) with a tyre whose grip
// is limited by the load on it, driven by motor torque, slowed by brake torque and steered about the
// object's up axis. The suspension hangs down from `center` along the object's down axis.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/WheelHit.h"

namespace eng {

class Rigidbody;
class VehicleSimulation;

struct JointSpring {
    float spring = 35000;         // newtons per metre
    float damper = 4500;          // newtons per metre per second
    float targetPosition = 0.5f;  // rest point of the spring along the travel, 0 extended .. 1 compressed
};

// Grip as a share of the load: up to `extremumValue` while the tyre holds, `asymptoteValue` once it
// slides; `stiffness` scales both.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

class WheelCollider final : public Behaviour {
public:
    WheelCollider();
    ~WheelCollider() override;

    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    float mass = 20;  // kilograms, for the wheel's spin
    vec3 center{0};
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0;  // newton metres, positive drives forward
    float brakeTorque = 0;  // newton metres, never negative
    float steerAngle = 0;   // degrees about the object's up axis, positive to the right

    // Revolutions per minute of the wheel, positive rolling forward.
    float rpm() const { return spinRate * 9.5492966f; }
    bool isGrounded() const { return grounded; }
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel's centre and rotation (steering and roll included) in world space.
    void GetWorldPose(vec3& position, quat& rotation) const;
    Rigidbody* attachedRigidbody() const { return owner; }
    // Below `speedThreshold` (metres per second) the wheels are solved `stepsBelowThreshold` times per
    // physics step, above it `stepsAboveThreshold` times. Applies to every wheel of the body.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class VehicleSimulation;
    Rigidbody* owner = nullptr;
    bool registered = false;
    // State of the last step.
    bool grounded = false;
    WheelHit groundHit;
    float compression = 0;  // metres the suspension is pushed in
    float spinRate = 0;     // radians per second
    float spinAngle = 0;    // degrees rolled
    struct Substeps {
        float threshold = 5;
        int below = 5, above = 1;
    } substeps;
};

}  // namespace eng
