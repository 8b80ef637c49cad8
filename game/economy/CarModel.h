#pragma once
// A car a customer can bring: its object template and the authored data that jobs and shops read
// without building the car (paint jobs and slots with their variants, fitted variant first).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/economy/CarColorVariation.h"
#include "game/economy/PartGroup.h"

namespace Gameplay {

struct CarModel {
    std::string name;
    eng::TemplatePtr carTemplate;
    std::vector<CarColorVariation> colorVariations;
    std::vector<std::shared_ptr<PartGroup>> partGroups;
    int baseCarMass = 0;
};

}  // namespace Gameplay
