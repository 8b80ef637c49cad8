/*
 * Looks up the car and its controller on its own object at start, then each frame copies
 * MotorPower times Multiplier into MotorTorque, so power changes reach the wheels without an
 * event.
 */
#include "game/vehicle/TransferMotorPowerToCarController.h"

#include "game/vehicle/CarController.h"
#include "game/workshop/CarForAssembling.h"

namespace Gameplay {

void TransferMotorPowerToCarController::Start() {
    Car = GetComponent<CarForAssembling>();
    carController = GetComponent<CarController>();
}

void TransferMotorPowerToCarController::Update() {
    if (!Car || !carController) return;
    const float torque = Car->MotorPower * Multiplier;
    if (torque != carController->MotorTorque) carController->MotorTorque = torque;
}

}  // namespace Gameplay
