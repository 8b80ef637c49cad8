#pragma once
// One slot of the car: exactly one of several alternative variants is fitted there. Slots form a
// forest through Dependency, the slot each one is mounted on.
#include <memory>
#include <string>
#include <vector>

#include "game/economy/Part.h"

namespace Gameplay {

struct PartGroup {
    std::string GroupName;
    std::vector<std::shared_ptr<Part>> Parts;
    bool Necessary = false;
    std::string Dependency;  // empty: mounted straight on the car body
    Part::PartType partType = Part::PartType::None;
    float priceMultiplier = 1;
    float deliveryMultiplier = 1;  // factor on the delivery time of this slot's parts
};

}  // namespace Gameplay
