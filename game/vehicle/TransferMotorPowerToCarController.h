#pragma once
// Feeds the car's engine power, summed from its mounted parts, to the car controller as the motor
// torque of each driven wheel.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Gameplay {

class CarForAssembling;
class CarController;

class TransferMotorPowerToCarController final : public eng::Behaviour {
public:
    float Multiplier = 1;
    eng::Handle<CarForAssembling> Car;
    eng::Handle<CarController> carController;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Gameplay
