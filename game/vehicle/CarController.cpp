/*
 * Finds the wheels and body once, then splits the work between two callbacks: the physics step
 * sets brakes, motor, steering and body forces in that order, while the frame update only moves
 * the visible wheels. The steps pass results through Braking and the wheels' Travel and Grounded
 * fields. If a wheel collider or the body is missing, the component disables itself, because the
 * later methods dereference the colliders without checking them.
 */
#include "game/vehicle/CarController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/widgets/SimpleRepeatButton.h"

namespace Gameplay {

namespace {
bool IsPressed(const eng::Handle<GameUI::SimpleRepeatButton>& button) {
    return button && button->pressed;
}
}  // namespace

void CarController::Awake() {
    AllWheels = {&WheelFL, &WheelFR, &WheelRL, &WheelRR};
    for (auto* wheel : AllWheels) {
        if (!wheel->wheelCollider) {
            eng::Log::Error("Assign wheel colliders to wheels");
            SetEnabled(false);
            return;
        }
        wheel->wheelCollider->ConfigureVehicleSubsteps(50, 50, 50);
    }
    rigidBody = GetComponent<eng::Rigidbody>();
    if (!rigidBody) {
        eng::Log::Error("Assign rigidbody to the car");
        SetEnabled(false);
    }
}

// The torques and forces are set once per physics step, not per rendered frame: forces added on the
// body last for one step, so setting them per frame would push harder whenever two frames share a step.
void CarController::FixedUpdate() {
    if (!rigidBody) return;
    Speed = static_cast<int>(glm::length(rigidBody->velocity()) * 3.6f);
    // Braking is what the previous step's drive step decided.
    for (auto* wheel : AllWheels) wheel->wheelCollider->brakeTorque = Braking ? BrakeTorque : 0.0f;
    // A parked car stops here, after its brakes were set above. DriveStep no longer runs, so the
    // Braking value left by Park stays in force.
    if (!Driving) return;
    DriveStep();
    SteeringStep();
    AntirollStep();
    rigidBody->AddForceAtPosition(AirResistanceForce(transform()->forward(), Speed), transform()->position());
    if (CenterOfMass) {
        eng::vec3 local = CenterOfMass->transform()->localPosition();
        if (rigidBody->centerOfMass() != local) rigidBody->SetCenterOfMass(local);
    }
}

void CarController::Update() {
    PoseWheels();
}

void CarController::DriveStep() {
    const bool brake = IsPressed(brakePedal);
    const bool gas = IsPressed(gasPedal);
    // The pedal's state stands if no wheel is driven; otherwise each driven wheel overwrites it
    // below, and the last one in AllWheels order decides.
    Braking = brake;
    for (auto* wheel : AllWheels) {
        if (!wheel->Driving) continue;
        auto& collider = *wheel->wheelCollider;
        if (brake) {
            // Standing or already rolling backwards: the brake pedal reverses.
            if (collider.rpm() < 1) {
                // Reverse uses a fifth of the motor torque, so 500 gives -100. Braking has to be
                // cleared too, or the next physics step would brake against it.
                collider.motorTorque = -0.2f * MotorTorque;
                Braking = false;
            } else {
                Braking = true;
            }
        } else {
            collider.motorTorque = gas ? GasTorque(Speed) : 0.0f;
        }
    }
}

float CarController::GasTorque(int speedKmh) const {
    if (TopSpeed <= 0) return MotorTorque;
    // With TopSpeed 100, 94 km/h still gets full torque, 97 gets (100 - 97) / 6 = half, and from
    // 100 on the clamp gives zero rather than a negative torque.
    const float left = (TopSpeed - static_cast<float>(speedKmh)) / TOP_SPEED_FADE;
    return MotorTorque * std::clamp(left, 0.0f, 1.0f);
}

void CarController::Park() {
    Driving = false;
    Braking = true;
    gasPedal.Reset();
    brakePedal.Reset();
    steeringWheel.reset();
    for (auto* wheel : AllWheels)
        if (wheel->wheelCollider) wheel->wheelCollider->motorTorque = 0;
}

void CarController::SteeringStep() {
    // The call also advances the wheel picture, so it belongs here once per step. A factor of -0.5
    // with SteeringAngle 30 gives -15 degrees.
    const float factor = steeringWheel ? steeringWheel->CalculateSteeringFactor() : 0.0f;
    WheelFL.wheelCollider->steerAngle = factor * SteeringAngle;
    WheelFR.wheelCollider->steerAngle = factor * SteeringAngle;
}

void CarController::AntirollStep() {
    for (auto* wheel : AllWheels) {
        auto& collider = *wheel->wheelCollider;
        wheel->Grounded = collider.GetGroundHit(wheel->wheelHit);
        if (wheel->Grounded) {
            const float h = collider.transform()->InverseTransformPoint(wheel->wheelHit.point).y;
            // The contact point lies below the collider's origin, so h is negative: h = -0.45,
            // radius 0.35 and distance 0.2 give about 0.5. Zero is fully compressed, one fully
            // extended.
            wheel->Travel = (-h - collider.radius) / collider.suspensionDistance;
        }
    }
    AntirollforceFront = (WheelFL.Travel - WheelFR.Travel) * AntirollBarForce;
    AntirollforceRear = (WheelRL.Travel - WheelRR.Travel) * AntirollBarForce;
    // Same order as AllWheels. Travel 0.25 left and 0.75 right gives a front force of -500, which
    // pushes the compressed left side up by 500 and pulls the right side down equally.
    const float signs[4] = {-AntirollforceFront, AntirollforceFront, -AntirollforceRear, AntirollforceRear};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!AllWheels[i]->Grounded) continue;
        eng::Transform* t = AllWheels[i]->wheelCollider->transform();
        rigidBody->AddForceAtPosition(t->up() * signs[i], t->position());
    }
}

void CarController::PoseWheels() {
    for (auto* wheel : AllWheels) {
        if (!wheel->WheelDummy) continue;
        eng::vec3 position;
        eng::quat rotation;
        wheel->wheelCollider->GetWorldPose(position, rotation);
        wheel->WheelDummy->transform()->SetRotation(rotation);
        wheel->WheelDummy->transform()->SetPosition(position);
    }
}

}  // namespace Gameplay
