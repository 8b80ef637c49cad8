#pragma once
// The car that comes apart part by part: its areas, slots, body entry and paint jobs as the car
// template authors them. The template builder fills these fields; the workshop's assembly logic
// (mounting, removing, doors, mass and motor power) works on them.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/economy/CarColorVariation.h"
#include "game/economy/CarPartTypes.h"
#include "game/economy/PartGroup.h"

namespace Gameplay {

class CarForAssembling : public eng::Behaviour {
public:
    enum class Drivetrain { FWD = 0, RWD = 1, AWD = 2 };

    std::vector<CarPartTypes> carPartTypes;
    std::vector<std::shared_ptr<PartGroup>> PartGroups;
    std::shared_ptr<Part> CarBodyPart;
    eng::Handle<eng::GameObject> CarChassis;
    eng::Handle<eng::GameObject> CarCollider;
    std::vector<CarColorVariation> colorVariations;
    int BaseCarMass = 0;
    Drivetrain drivetrain = Drivetrain::FWD;
    float MotorPower = 0;  // summed engine power of the mounted parts; read by the test drive
};

}  // namespace Gameplay
