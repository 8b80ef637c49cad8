#pragma once
// Drives a car on the platform's wheel physics: pedals to motor and brake torque (the brake pedal
// reverses once the car stands), the steering wheel to the front wheels' angle, an anti-roll bar and
// air resistance as forces on the body, and the visible wheels placed on the physics wheels.
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/SteeringWheel180.h"
#include "game/vehicle/Wheel.h"

namespace GameUI {
class SimpleRepeatButton;
}

namespace Gameplay {

class CarController final : public eng::Behaviour {
public:
    Wheel WheelFL, WheelFR, WheelRL, WheelRR;
    float BrakeTorque = 1000;
    float SteeringAngle = 30;  // degrees at full wheel turn
    float AntirollBarForce = 1000;
    float AirResistance = 10;
    eng::Handle<eng::GameObject> CenterOfMass;
    float MotorTorque = 0;  // per driven wheel, written by TransferMotorPowerToCarController
    // km/h that the gas pedal drives the car up to; the motor's torque fades out over the last
    // TOP_SPEED_FADE km/h below it. 0: no limit.
    float TopSpeed = 0;
    static constexpr float TOP_SPEED_FADE = 6;
    int Speed = 0;  // km/h, truncated
    bool Driving = false;
    std::shared_ptr<SteeringWheel180> steeringWheel;
    eng::Handle<GameUI::SimpleRepeatButton> gasPedal, brakePedal;

    std::array<Wheel*, 4> AllWheels{};  // FL, FR, RL, RR
    eng::Handle<eng::Rigidbody> rigidBody;
    bool Braking = false;
    float AntirollforceFront = 0, AntirollforceRear = 0;

    // The air-resistance force for a speed in km/h along the car's forward direction.
    eng::vec3 AirResistanceForce(const eng::vec3& forward, int speedKmh) const {
        return -forward * static_cast<float>(speedKmh) * AirResistance;
    }
    // The driven wheels' torque with the gas held at this speed (km/h).
    float GasTorque(int speedKmh) const;
    // Lets go of the pedals and holds the brakes: the drive is over and the car comes to rest.
    void Park();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void DriveStep();
    void SteeringStep();
    void AntirollStep();
    void PoseWheels();
};

}  // namespace Gameplay
